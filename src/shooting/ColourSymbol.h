#pragma once
// The colour-blind mode's mark: with the setting on, a bubble, a lamp or the aim line's end also
// shows the symbol of its colour ("symbol_blue", ...), one plain shape per colour. The mark sits on
// a child of what it marks (the aim end's on an object of its own) and follows it every frame, so
// the setting takes effect at once and nothing else needs to know about it.

#include <cstdint>
#include <memory>

#include "board/ItemKind.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/SpriteRenderer.h"

namespace engine {
class GameObject;
class Sprite;
class UiImage;
class World;
} // namespace engine

class ColourSymbol : public engine::Behaviour {
public:
    /// The profile's switch of the colour-blind mode (1 on).
    static constexpr const char* kSetting = "ColourBlind";
    enum class Marks { Bubble, Lamp, AimEnd };

    Marks marks = Marks::Bubble;

    static bool On(engine::World& world);
    /// The symbol of a bubble colour; nullptr for what has none (power-ups, rocks, the centre).
    static std::shared_ptr<const engine::Sprite> SpriteFor(engine::World& world, ItemColor colour);
    /// Adds the mark to a bubble (a sprite) or a lamp (a user-interface image of `size`).
    static ColourSymbol& AddToBubble(engine::GameObject& bubble);
    static ColourSymbol& AddToLamp(engine::GameObject& lamp, float size);
    /// The object that marks the aim line's end.
    static ColourSymbol& AddAimEnd(engine::World& world);

    void LateUpdate() override;

private:
    void FollowBubble(bool on);
    void FollowLamp(bool on);
    void FollowAimEnd(bool on);
    /// Shows `colour`'s symbol on the mark's picture, or hides it.
    void Show(bool visible, ItemColor colour);
    /// The mark's sprite renderer (nullptr on a lamp, whose mark is an image), found once.
    engine::SpriteRenderer* OwnPicture() {
        if (!picturesLookedUp_) LookUpPictures();
        return picture_.Get();
    }
    void LookUpPictures();
    /// The mark's sprite is switched off and has no picture: hiding it again changes nothing.
    bool SpriteHidden() {
        engine::SpriteRenderer* picture = OwnPicture();
        return picture && !picture->enabled() && !picture->sprite;
    }
    /// On(), read again only when the store changed (every bubble asks every frame).
    bool OnNow();

    std::uint64_t storeChangesSeen_ = ~std::uint64_t{0};
    bool on_ = false;
    /// The mark's own picture (a sprite, or a lamp's image), found once.
    engine::Ref<engine::SpriteRenderer> picture_;
    engine::Ref<engine::UiImage> image_;
    bool picturesLookedUp_ = false;
};
