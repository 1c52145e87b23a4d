#include "app/TutorialWindows.h"

#include <string>

#include "app/GameWindowsKit.h"
#include "platform/Assets.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/SettingsStore.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiRectTransform.h"
#include "platform/UiText.h"
#include "platform/World.h"
#include "rules/GameEvent.h"
#include "ui/AnimationManager.h"
#include "ui/Tutorial.h"

using namespace windowkit;

namespace {

struct Lesson {
    const char* textId;
    const char* picture;
};

// The level tutorial's lines, in the order of its entries (levels 1-8, 11, 15, 17, 26, 41).
constexpr Lesson kLevelLessons[] = {
    {"TID_TUTORIAL_1", "tutorial_aim"},    {"TID_TUTORIAL_2", "tutorial_match"},
    {"TID_TUTORIAL_3", "tutorial_cage"},   {"TID_TUTORIAL_4", "tutorial_fall"},
    {"TID_TUTORIAL_13", "tutorial_swap"},  {"TID_TUTORIAL_14", "tutorial_bank"},
    {"TID_TUTORIAL_15", "tutorial_top"},   {"TID_TUTORIAL_5", "powerup_fire"},
    {"TID_TUTORIAL_6", "powerup_triple"},  {"TID_TUTORIAL_12", "tutorial_lamps"},
    {"TID_TUTORIAL_16", "tutorial_round"}, {"TID_TUTORIAL_10", "powerup_water"},
    {"TID_TUTORIAL_17", "tutorial_boosts"}};

struct FeatureWindow {
    const char* name;
    Lesson lesson;
    /// Opened by the level (play waits for its OK), or by a button during play.
    bool byLevel;
};

constexpr FeatureWindow kFeatureWindows[] = {
    {"MenuFireTutorial", {"TID_TUTORIAL_5", "powerup_fire"}, true},
    {"MenuTripleTutorial", {"TID_TUTORIAL_6", "powerup_triple"}, true},
    {"MenuRockTutorial", {"TID_TUTORIAL_7", "rock"}, true},
    {"MenuGrowTutorial", {"TID_TUTORIAL_8", "powerup_grow"}, true},
    {"MenuFrozenTutorial", {"TID_TUTORIAL_9", "frozen"}, true},
    {"MenuWaterTutorial", {"TID_TUTORIAL_10", "powerup_water"}, true},
    {"MenuWoodTutorial", {"TID_TUTORIAL_11", "wood_1"}, true},
    {"MenuFireBallTutorial", {"TID_TUTORIAL_18", "lamp_fire"}, false},
    {"MenuGrowBallTutorial", {"TID_TUTORIAL_19", "lamp_grow"}, false},
    {"MenuWaterBallTutorial", {"TID_TUTORIAL_20", "lamp_water"}, false},
};

// Where a lamp's info button sits, in lamp sizes from the lamp's centre: outside the block of
// lamps, which stand too close together for a button between them, and on the screen (the
// right column stands at its edge).
constexpr Vector2 kAboveLamp{-0.23f, 0.84f};
constexpr Vector2 kLeftOfLamp{-0.84f, 0.23f};

// The lamps that explain themselves, with the game state operation that opens their window.
struct LampLesson {
    const char* lamp;
    void (GameEvent::*show)();
    Vector2 info;
};
constexpr LampLesson kLampLessons[] = {{"LampFIRE", &GameEvent::ShowFireBallTutorial, kAboveLamp},
                                       {"LampGROW", &GameEvent::ShowGrowBallTutorial, kAboveLamp},
                                       {"LampWATER", &GameEvent::ShowWaterBallTutorial, kLeftOfLamp}};

// Hands play back and closes the window.
void Ok(const engine::Ref<GameObject>& window) {
    if (!window) return;
    if (auto* manager = window->GetComponent<AnimationManager>()) manager->PlayTutorial();
    window->SetActive(false);
}

struct LessonParts {
    engine::UiImage* picture;
    engine::UiText* label;
};

// Panel, picture, line and OK: the same for every tutorial window.
LessonParts BuildLessonWindow(GameObject& window, const std::string& titleId, bool byLevel) {
    GameObject& panel = Frame(window, titleId, {460, 580});
    if (byLevel)
        if (engine::UiText* title = Title(panel))
            title->text += " " + std::to_string(window.world().store().GetInt("OpenLevel", 1));
    Manage(window);
    LessonParts parts;
    parts.picture = &Picture(panel, "Picture", "", {0, 115}, {240, 170});
    parts.label = &Label(panel, "Text", "", 34, {0, -55}, {400, 140});
    std::function<void()> ok = [ref = engine::Ref<GameObject>(&window)] { Ok(ref); };
    if (!byLevel) ok = OnWindow(window, &AnimationManager::CloseMenu);
    TextButton(panel, "Ok", "button_orange", "TID_OK", "", {0, -205}, std::move(ok));
    return parts;
}

void BuildLevelTutorial(GameObject& window) {
    LessonParts parts = BuildLessonWindow(window, "TID_LEVEL", true);
    auto& tutorial = window.AddComponent<Tutorial>();
    tutorial.picture = parts.picture;
    tutorial.label = parts.label;
    for (const Lesson& lesson : kLevelLessons) {
        tutorial.labels.push_back(Text(lesson.textId));
        tutorial.pictures.push_back(
            window.world().assets().LoadSprite(std::string("Sprites/") + lesson.picture));
    }
}

void BuildFeatureWindow(GameObject& window, const FeatureWindow& feature) {
    LessonParts parts =
        BuildLessonWindow(window, feature.byLevel ? "TID_LEVEL" : "TID_HELP", feature.byLevel);
    parts.label->text = Text(feature.lesson.textId);
    parts.picture->sprite =
        window.world().assets().LoadSprite(std::string("Sprites/") + feature.lesson.picture);
}

// A small info button on the lamp opens the lamp's window, while the player may aim.
void AddLampInfo(GameObject& lamp, const LampLesson& lesson) {
    const Vector2 size = Rect(lamp).sizeDelta();
    RoundButton(lamp, "Info", "icon_info", {size.x * lesson.info.x, size.y * lesson.info.y}, 40,
                [show = lesson.show] {
                    GameEvent* events = GameEvent::Instance();
                    if (events && events->GameStatus() == GameState::Playing) (events->*show)();
                });
}

} // namespace

void BuildTutorialWindows(engine::World& world) {
    GameObject* menu = world.Find("CanvasMenu");
    if (!menu) {
        engine::Log::Error("The game scene has no \"CanvasMenu\" for its tutorial windows");
        return;
    }
    if (GameObject* window = Child(*menu, "MenuTutorial")) BuildLevelTutorial(*window);
    for (const FeatureWindow& feature : kFeatureWindows)
        if (GameObject* window = Child(*menu, feature.name)) BuildFeatureWindow(*window, feature);
    for (const LampLesson& lesson : kLampLessons)
        if (GameObject* lamp = world.Find(lesson.lamp)) AddLampInfo(*lamp, lesson);
}
