#pragma once
// The game scene's background picture: one picture per block of 20 levels.

#include <memory>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Sprite.h"

class Background : public engine::Behaviour {
public:
    /// Picture for levels 1-20, 21-40, and so on.
    std::vector<std::shared_ptr<const engine::Sprite>> pictures;

    /// Shows the current level's picture on this object's image (else on its sprite).
    void OnEnable() override;

    /// Index into `pictures` for a level (1-20 -> 0, 21-40 -> 1, ...).
    static int PictureIndex(int level);
};
