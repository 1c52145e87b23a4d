/*
 * Instantiates the help template under the given canvas, or without a parent when none is set, and
 * stretches it.
 */
#include "ui/HelpCreator.h"

#include "platform/GameObject.h"
#include "platform/UiRectTransform.h"
#include "platform/World.h"
#include "ui/SoundBase.h"

engine::GameObject* HelpCreator::CreateHelp() {
    if (SoundBase* sound = SoundBase::Instance()) {
        sound->PlaySound(sound->click);
        sound->PlaySound(SoundBase::At(sound->swish, 0));
    }
    engine::Transform* parent = targetCanvasForHelp ? &targetCanvasForHelp->transform() : nullptr;
    engine::GameObject* help = world().Instantiate(kTemplate, {}, 0, parent);
    if (!help) return nullptr;
    help->setName("Help");
    // Over the whole canvas, wherever the template left its root.
    if (auto* rect = help->GetComponent<engine::UiRectTransform>()) rect->Stretch();
    // Done only once the help window exists, so a failed creation leaves the player on the window
    // they pressed.
    if (root) root->SetActive(false);
    return help;
}
