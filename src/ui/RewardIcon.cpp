/*
 * Swaps a reward's sprite and caption by index, each only when its target and entry exist.
 */
#include "ui/RewardIcon.h"

#include "platform/UiImage.h"
#include "platform/UiText.h"

void RewardIcon::SetIconSprite(int i) {
    if (i < 0) return;
    auto index = static_cast<size_t>(i);
    if (icon && index < sprites.size()) icon->sprite = sprites[index];
    if (text && index < strings.size()) text->text = strings[index];
}
