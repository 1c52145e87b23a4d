#include "app/TutorialWindows.h"

#include <string>

#include "app/GameWindows.h"
#include "platform/Assets.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/SettingsStore.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "platform/World.h"
#include "text/LanguagePack.h"
#include "ui/AnimationManager.h"
#include "ui/Tutorial.h"

namespace {

using engine::GameObject;

// One picture per tutorial line, in the order of the lines.
constexpr const char* kPictures[] = {
    "ball_red",     "ball_blue", "cub_red",       "ball_green", "powerup_fire", "powerup_triple", "rock",
    "powerup_grow", "frozen",    "powerup_water", "wood_2",     "lamp_fire",    "icon_swap"};

void FillTutorial(Tutorial& tutorial, engine::World& world) {
    for (size_t i = 0; i < std::size(kPictures); ++i) {
        tutorial.labels.push_back(
            QuillonGames::LanguagePack::GetTranslatedString("TID_TUTORIAL_" + std::to_string(i + 1)));
        tutorial.pictures.push_back(world.assets().LoadSprite(std::string("Sprites/") + kPictures[i]));
    }
}

// Hands play back and closes the window.
void Ok(const engine::Ref<GameObject>& window) {
    if (!window) return;
    if (auto* manager = window->GetComponent<AnimationManager>()) manager->PlayTutorial();
    window->SetActive(false);
}

void BuildTutorial(GameObject& window) {
    engine::World& world = window.world();
    GameObject& panel = WindowFrame(window, "TID_LEVEL", {460, 520});
    if (engine::Transform* title = panel.transform().Find("Header/Title"))
        if (auto* text = title->gameObject().GetComponent<engine::UiText>())
            text->text += " " + std::to_string(world.store().GetInt("OpenLevel", 1));
    if (!window.GetComponent<AnimationManager>()) window.AddComponent<AnimationManager>();
    auto& tutorial = window.AddComponent<Tutorial>();
    tutorial.picture = &WindowPicture(panel, "Picture", "", {0, 90}, {150, 150});
    tutorial.label = &WindowLabel(panel, "Text", "", 34, {0, -55}, {400, 130});
    FillTutorial(tutorial, world);
    WindowTextButton(panel, "Ok", "button_orange", "TID_OK", {0, -180},
                     [ref = engine::Ref<GameObject>(&window)] { Ok(ref); });
}

} // namespace

void BuildTutorialWindows(engine::World& world) {
    GameObject* menu = world.Find("CanvasMenu");
    engine::Transform* window = menu ? menu->transform().Find("MenuTutorial") : nullptr;
    if (!window) {
        engine::Log::Error("The game scene has no tutorial window \"MenuTutorial\" to fill");
        return;
    }
    BuildTutorial(window->gameObject());
}
