#pragma once
// The help window: pages shown one at a time with previous and next buttons. Closing it (also
// by the back key) returns to the window help was opened from, and the window is destroyed.

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace engine {
class GameObject;
}

class Help : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> previousButton, nextButton;
    /// The pages in order.
    std::vector<engine::Ref<engine::GameObject>> windows;
    /// The page shown.
    int curId = 0;

    void OnEnable() override;
    void Update() override;

    void Next();
    void Previous();
    void Close();

private:
    /// Shows page `page` alone.
    void ShowPage(int page);
    void UpdateButtons();
    void Turn(int step);
    int PageCount() const { return static_cast<int>(windows.size()); }
};
