#pragma once
// A reward's picture and caption, chosen from matching lists.

#include <memory>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace engine {
class Sprite;
class UiImage;
class UiText;
} // namespace engine

class RewardIcon : public engine::Behaviour {
public:
    std::vector<std::shared_ptr<const engine::Sprite>> sprites;
    /// Captions, one per picture.
    std::vector<std::string> strings;
    engine::Ref<engine::UiImage> icon;
    engine::Ref<engine::UiText> text;

    /// Shows picture and caption `i`; an index past either list leaves that part alone.
    void SetIconSprite(int i);
};
