#pragma once
// Re-colours a bubble, and removes it once it has fallen out of the scene.

#include "board/ItemKind.h"
#include "platform/Behaviour.h"
#include "platform/Ref.h"

class ColorManager : public engine::Behaviour {
public:
    /// The most recently created one.
    static ColorManager* THIS() { return this_.Get(); }

    ItemColor BallType = ItemColor::BLUE;

    void Awake() override;
    void Update() override;

    /// Makes the bubble a plain bubble of `color`.
    void SetColor(ItemColor color);
    /// Makes the bubble a plain bubble of a random palette colour.
    void ChangeRandomColor();

private:
    static engine::Ref<ColorManager> this_;
};
