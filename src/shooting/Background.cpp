#include "shooting/Background.h"

#include "platform/GameObject.h"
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
    auto* image = GetComponent<engine::UiImage>();
    if (!image || index < 0 || index >= static_cast<int>(pictures.size())) return;
    image->sprite = pictures[index];
}
