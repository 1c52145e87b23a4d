#include "shooting/Background.h"

#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiImage.h"
#include "shooting/mainscript.h"

int Background::PictureIndex(int level) {
    // The small bias puts level 20 (and 40, ...) still into the block before.
    return static_cast<int>(level / 20.0f - 0.01f);
}

void Background::OnEnable() {
    mainscript* game = mainscript::Instance();
    if (!game) return;
    int index = PictureIndex(game->currentLevel);
    if (index < 0 || index >= static_cast<int>(pictures.size())) return;
    // The game scene draws its background as a sprite behind the board, not as an interface image.
    if (auto* image = GetComponent<engine::UiImage>())
        image->sprite = pictures[index];
    else if (auto* sprite = GetComponent<engine::SpriteRenderer>())
        sprite->sprite = pictures[index];
}
