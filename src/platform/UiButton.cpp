/*
 * Drops clicks while the button is inactive or not interactable.
 */
#include "platform/UiButton.h"

namespace engine {

void UiButton::OnPointerClick(const UiPointerEvent&) {
    if (interactable() && isActiveAndEnabled()) onClick.Raise();
}

} // namespace engine
