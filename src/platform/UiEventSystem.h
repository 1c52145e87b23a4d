#pragma once
// Routes the pointer to the user interface every frame: enter and exit, down, up and click, and
// drags, each to the frontmost control under the pointer (the nearest object at or above the hit
// graphic that handles it). Touches are used when there are any, else the mouse. It also answers
// Input's "is the pointer over a control".

#include <cstdint>
#include <map>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/UiDrawList.h"
#include "platform/UiPointerHandler.h"

namespace engine {

class UiEventSystem : public Behaviour {
public:
    /// Screen pixels a pressed pointer must move before it drags.
    float dragThreshold = 10.0f;

    /// True when a graphic that catches the pointer lies under the screen point, or when a
    /// control took a click there this frame (its window may have closed on it).
    bool IsOverUI(Vector2 screen);
    /// The frontmost graphic catching the pointer at a screen point; nullptr when none.
    UiGraphic* Raycast(Vector2 screen);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    struct Pointer {
        Ref<GameObject> hovered;
        Ref<GameObject> pressed;
        Ref<GameObject> dragTarget;
        Vector2 pressPosition;
        Vector2 last;
        bool down = false;
        bool dragging = false;
        /// The list change the last hover test saw; with an unmoved pointer nothing changes
        /// until the list does.
        std::uint64_t seenChange = 0;
        bool tracked = false;
    };

    GameObject* HandlerAt(Vector2 screen, bool forDrag);
    void Move(int id, Pointer& p, Vector2 position);
    void Down(int id, Pointer& p, Vector2 position);
    void Up(int id, Pointer& p, Vector2 position);
    void ProcessTouches();
    void ProcessMouse();

    std::map<int, Pointer> pointers_;
    bool providing_ = false;
    /// Where and in which frame a control last took a click.
    Vector2 clickPosition_;
    std::int64_t clickFrame_ = -1;
};

} // namespace engine
