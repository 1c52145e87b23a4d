#pragma once
// The level tutorial window: shows the one line and picture that belong to the level being
// played, or gets out of the way when the level has none.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace engine {
class Sprite;
class UiImage;
class UiText;
} // namespace engine

class Tutorial : public engine::Behaviour {
public:
    engine::Ref<engine::UiText> label;
    engine::Ref<engine::UiImage> picture;
    std::vector<std::string> labels;
    std::vector<std::shared_ptr<const engine::Sprite>> pictures;

    /// The entry of `labels` and `pictures` that level `level` shows, if it has one.
    static std::optional<std::size_t> EntryFor(int level);

    void Awake() override;

private:
    void Show(std::size_t entry);
};
