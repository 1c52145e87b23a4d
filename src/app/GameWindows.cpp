/*
 * Builds the contents of the menu windows, banners and pause button in code, on objects that the
 * scene already holds and that are matched by name. BuildGameWindows runs the whole job: banners
 * first, then BuildWindowsOf, which fills, stacks and equips the children of the menu, then the
 * pause button. The builders put their parts together from the windowkit helpers, and handlers
 * made by OnWindow look up the window's AnimationManager only when they run. OpenWindowByName
 * works on finished windows, so it has to come after the building.
 */
#include "app/GameWindows.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "app/BoostWindows.h"
#include "app/GameWindowsKit.h"
#include "app/GameWindowsMenus.h"
#include "app/TimedEvent.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "platform/UiRectTransform.h"
#include "platform/UiText.h"
#include "platform/World.h"
#include "progress/InitScript.h"
#include "progress/Reset.h"
#include "rules/GameEvent.h"
#include "rules/MenuComplete.h"
#include "rules/TargetIcon.h"
#include "shooting/mainscript.h"
#include "text/TextFormat.h"
#include "ui/AnimationManager.h"
#include "ui/Credits.h"
#include "ui/GoalText.h"
#include "ui/HelpCreator.h"
#include "ui/MenuManager.h"
#include "ui/MenuPause.h"

using namespace windowkit;

namespace {

// The HelpCreator added here has a second use: OpenWindowByName finds the window that offers help
// by searching the menu's children for that component.
void BuildPause(GameObject& window) {
    GameObject& panel = Frame(window, "TID_PAUSE", {440, 620});
    CloseButton(window, panel);
    AudioSwitches(window, panel, 200);
    TextButton(panel, "Resume", "button_green", "TID_RESUME", "", {0, 30},
               OnWindow(window, &AnimationManager::CloseMenu), {300, 90});
    // Help opens over the pause window, which stays up: hiding it would resume the level.
    auto& help = window.AddComponent<HelpCreator>();
    // Help is given the object above this window as its target, or null when the window has no
    // parent.
    help.targetCanvasForHelp =
        window.transform().parent() ? &window.transform().parent()->gameObject() : nullptr;
    TextButton(panel, "Help", "button_blue", "TID_HELP", "icon_help", {0, -80},
               [ref = engine::Ref<HelpCreator>(help)] {
                   // The handler holds a Ref and tests it on each tap, in case the component is
                   // gone by then.
                   if (ref) ref->CreateHelp();
               },
               {300, 90});
    TextButton(panel, "Map", "button_blue", "TID_MAP", "", {0, -190},
               OnWindow(window, &AnimationManager::GoToMap), {300, 90});
    Manage(window);
    window.AddComponent<MenuPause>();
}

// Decides by trying to load the next level's text, so adding a level file is enough to extend the
// game; no level count is kept here.
bool NextLevelExists(engine::World& world) {
    mainscript* controller = mainscript::Instance();
    // With a controller on level 7 this gives 8 and the lookup is "Levels/8". Without a controller
    // the stored "OpenLevel" stands in, and with nothing stored the result is 2.
    int next = (controller ? controller->currentLevel : world.store().GetInt("OpenLevel", 1)) + 1;
    return world.assets().LoadText("Levels/" + std::to_string(next)).has_value();
}

// Does not check that the next level exists. The win window covers that by hiding its Next button
// when NextLevelExists says no, so another caller would need the same check.
void OpenNextLevel(engine::World& world) {
    mainscript* controller = mainscript::Instance();
    // The current level is found the same way as in NextLevelExists. Change both together, or the
    // level opened may not be the one that was looked for.
    int level = controller ? controller->currentLevel : world.store().GetInt("OpenLevel", 1);
    // The new number goes into the store before the scene load is requested, so it is already
    // there for whatever the load sets off.
    world.store().SetInt("OpenLevel", level + 1);
    // Without a MenuManager only the loading screen is skipped; the scene is loaded all the same.
    if (MenuManager* menus = MenuManager::Instance()) menus->ShowLoading();
    world.LoadScene("game");
}

void BuildWin(GameObject& window) {
    engine::World& world = window.world();
    GameObject& panel = Frame(window, "TID_LEVEL_COMPLETE");
    CloseButton(window, panel);
    auto& complete = window.AddComponent<MenuComplete>();
    for (int i = 0; i < 3; ++i) {
        // The three stars stand 120 apart around the centre, the middle one larger and higher: i =
        // 0 gives x = -120, y = 125, size 110; i = 1 gives 0, 150, 130; i = 2 gives 120, 125, 110.
        float x = (i - 1) * 120.0f;
        float y = i == 1 ? 150.0f : 125.0f;
        float size = i == 1 ? 130.0f : 110.0f;
        Picture(panel, "StarSlot" + std::to_string(i + 1), "star_empty", {x, y}, {size, size});
        // The full star is made after its empty slot at the same place and size, so it draws over
        // the slot.
        GameObject& star =
            Picture(panel, "Star" + std::to_string(i + 1), "star", {x, y}, {size, size}).gameObject();
        // MenuComplete gets the full stars in order from left to right; the slots are not handed
        // over.
        complete.stars[static_cast<size_t>(i)] = &star;
    }
    complete.score = &Label(panel, "Score", QuillonGames::TextFormat::LabelValue("TID_SCORE", "0"), 40,
                            {0, 10}, {400, 60});
    complete.reward = &Label(panel, "Reward", QuillonGames::TextFormat::LabelValue("TID_REWARD", "0"), 36,
                             {0, -60}, {330, 56}, kGold);
    CentreTogether(Picture(panel, "RewardIcon", "icon_gem", {0, -60}, {52, 52}), *complete.reward, 14, 0);
    // The handler captures the world by reference, so the world must outlive this button. The
    // button is kept as a variable because the timed action below switches it on or off.
    GameObject& next = TextButton(
        panel, "Next", "button_green", "TID_NEXT", "", {100, -185}, [&world] { OpenNextLevel(world); },
        kHalfButton);
    TextButton(panel, "Map", "button_blue", "TID_MAP", "", {-100, -185},
               OnWindow(window, &AnimationManager::GoToMap), kHalfButton);
    Manage(window);
    // There is no opening animation: the count-ups start as soon as the window is up.
    auto& opened = window.AddComponent<TimedEvent>();
    opened.seconds = 0;
    // The next level is looked up when this action runs, not at build time, so the answer fits the
    // level being played then. OnFinished is called by hand because no animation is there to end
    // and call it.
    opened.action = [ref = engine::Ref<GameObject>(&next)](GameObject& shown) {
        if (ref) ref->SetActive(NextLevelExists(shown.world()));
        if (auto* manager = shown.GetComponent<AnimationManager>()) manager->OnFinished();
    };
}

void BuildFailed(GameObject& window) {
    GameObject& panel = Frame(window, "TID_LEVEL_FAILED", {440, 480});
    CloseButton(window, panel);
    Glyph(panel, "Icon", "icon_moves", {0, 105}, 100);
    Label(panel, "Reason", Text("TID_OUT_OF_MOVES"), 36, {0, 20}, {380, 60});
    TextButton(panel, "Retry", "button_green", "TID_RETRY", "", {0, -75},
               OnWindow(window, &AnimationManager::RestartLevel));
    TextButton(panel, "Map", "button_blue", "TID_MAP", "", {0, -180},
               OnWindow(window, &AnimationManager::GoToMap));
    Manage(window);
}

void BuildNotEnoughGems(GameObject& window) {
    // Room for the advice on three lines: translations run longer than the English.
    GameObject& panel = Frame(window, "TID_NOT_ENOUGH_GEMS", {460, 440});
    CloseButton(window, panel);
    Picture(panel, "Icon", "icon_gem", {0, 100}, {96, 96});
    Label(panel, "Text", Text("TID_GET_MORE_GEMS"), 30, {0, -15}, {390, 110});
    TextButton(panel, "Ok", "button_orange", "TID_OK", "", {0, -150},
               OnWindow(window, &AnimationManager::CloseMenu));
    Manage(window);
}

void BuildLoading(GameObject& window) {
    // The cover is added before the label, since later children draw over earlier ones; swapped,
    // the nearly opaque cover would hide the text.
    Rect(window).Stretch();
    Dim(window, {0.05f, 0.08f, 0.2f, 0.92f});
    Label(window, "Text", Text("TID_LOADING"), 52, {0, 0}, {480, 90});
    Manage(window);
}

// A banner across the middle of the screen: a ribbon with a big line of text, and an icon
// beside the text when given, the two centred together.
void BuildBanner(GameObject& banner, const std::string& textId, const std::string& icon) {
    Rect(banner).Stretch();
    // The text box is narrower with an icon: 330 for the text, 14 for the gap and 76 for the
    // picture make 420 of the ribbon's 540. Without an icon the text alone may take 400.
    GameObject& ribbon = Element(banner, "Ribbon", {0, 60}, {540, 150});
    Picture(ribbon, "panel_header").preserveAspect = false;
    engine::UiText& text =
        Label(ribbon, "Text", Text(textId), 60, {0, 8}, {icon.empty() ? 400.0f : 330.0f, 100}, kGold);
    PreferOneLine(text);
    if (!icon.empty()) CentreTogether(Picture(ribbon, "Icon", icon, {0, 6}, {76, 76}), text, 14, 0);
}

// The banner before play: the level's goal, its picture beside its words.
void BuildGoalBanner(GameObject& banner) {
    Rect(banner).Stretch();
    GameObject& ribbon = Element(banner, "Ribbon", {0, 60}, {540, 150});
    Picture(ribbon, "panel_header").preserveAspect = false;
    // The label starts empty and the picture below starts without a sprite; GoalText and
    // TargetIcon are the components attached to supply them.
    engine::UiText& text = Label(ribbon, "Text", "", 44, {0, 8}, {330, 84}, kGold);
    text.gameObject().AddComponent<GoalText>();
    engine::UiImage& icon = Picture(ribbon, "Icon", "", {0, 6}, {76, 76});
    auto& goal = icon.gameObject().AddComponent<TargetIcon>();
    // The order of this list is the order of the entries in targets: index 0 is goal_top, 1 is
    // goal_round and 2 is goal_rescue.
    for (const char* sprite : {"goal_top", "goal_round", "goal_rescue"})
        goal.targets.push_back(banner.world().assets().LoadSprite(std::string("Sprites/") + sprite));
    CentreTogether(icon, text, 14, 0);
}

void BuildPauseButton(engine::World& world) {
    GameObject& canvas = world.CreateGameObject("PauseCanvas");
    GiveCanvas(canvas, kPauseCanvasOrder);
    GameObject& button = world.CreateGameObject("PauseButton", &canvas.transform());
    // The button stays inactive until its last part is on, so PlayOnEnable is already false when
    // the manager is first enabled.
    button.SetActive(false);
    engine::UiRectTransform& rect = Rect(button);
    // Both anchors sit in the top right corner of the canvas, so the negative offsets below move
    // the button inwards and it keeps its distance from the corner on every screen size.
    rect.setAnchors({1, 1}, {1, 1});
    rect.setSizeDelta({72, 72});
    rect.setAnchoredPosition({-42, -44});
    Picture(button, "button_round");
    Picture(button, "Icon", "icon_pause", {0, 2}, {38, 38});
    // Its manager also pauses the level when the app loses focus.
    Manage(button).PlayOnEnable = false;
    // Taps count only while the level is being played; in any other state, such as an open pause
    // or win window, they do nothing. The manager is used without a null check because Manage has
    // just put it on this object.
    button.AddComponent<engine::UiButton>().onClick.Add([ref = engine::Ref<GameObject>(&button)] {
        GameEvent* events = GameEvent::Instance();
        if (!ref || !events || events->GameStatus() != GameState::Playing) return;
        ref->GetComponent<AnimationManager>()->Pause();
    });
    button.SetActive(true);
}

using Builder = void (*)(GameObject&);

// Every window the game builds, by object name. Both scenes make the windows they need as
// hidden children of their "CanvasMenu"; the builders below fill them.
const std::pair<const char*, Builder> kBuilders[] = {
    {"MenuPause", BuildPause},
    {"MenuWin", BuildWin},
    {"MenuFailed", BuildFailed},
    {"BoostShop", BuildBoostShopWindow},
    {"Purchased", BuildPurchasedWindow},
    {"Not enough coins", BuildNotEnoughGems},
    {"Loading", BuildLoading},
    {"MenuPlay", BuildLevelStart},
    {"MenuSettings", BuildSettings},
    {"Credits", BuildCredits},
    {"BeAwareOfReseting", BuildResetQuestion},
    {"BeAwareOfQuitting", BuildQuitQuestion},
    {"BeAwareOfQuitingToMenu", BuildLeaveQuestion},
    {"Congratulation", BuildCongratulations},
    {"PrePlayBanner", BuildGoalBanner},
};

// How the windows stack, from the lowest of these to the top: each opens over the ones it is
// opened from (the boost windows over the level-start window, a question over its window, the
// loading screen over all). Windows not named stay beneath them all (the tutorials, the banners).
const char* const kStacking[] = {"MenuPlay",
                                 "MenuPause",
                                 "MenuWin",
                                 "MenuFailed",
                                 "PreFailedBanner",
                                 "MenuSettings",
                                 "Credits",
                                 "BeAwareOfReseting",
                                 "Congratulation",
                                 "BoostShop",
                                 "Purchased",
                                 "Not enough coins",
                                 "BeAwareOfQuitting",
                                 "BeAwareOfQuitingToMenu",
                                 "Loading"};

// Windows the back key does not close: the loading screen, the banners that end by themselves,
// the pause window (there the back key asks whether to leave the level) and the title screen
// (there it asks whether to quit).
bool StaysOnBackKey(const std::string& name) {
    // Names are compared whole and with their case, so a renamed window silently starts to close
    // by the back key. Names without a builder belong here too, because BuildWindowsOf asks about
    // each child of the menu.
    static const char* const kStay[] = {"Loading", "MenuPause", "PrePlayBanner", "PreWinBanner", "PlayMain"};
    return std::any_of(std::begin(kStay), std::end(kStay), [&](const char* stay) { return name == stay; });
}

void BuildBanners(GameObject& canvas) {
    // These two banners lie under "Canvas" and not under the menu, so the builder table does not
    // reach them. Child logs an error for a missing one, and the other is still built.
    if (GameObject* cleared = Child(canvas, "LevelCleared")) BuildBanner(*cleared, "TID_LEVEL_CLEARED", "");
    if (GameObject* out = Child(canvas, "OutOfMoves")) BuildBanner(*out, "TID_OUT_OF_MOVES", "icon_moves");
}

} // namespace

// Call this once for each menu. The builders add new children every time, so a second call would
// leave windows with doubled panels and buttons.
void BuildWindowsOf(GameObject& menu) {
    // The names must match the scene's objects letter for letter, odd spellings included. A name
    // the menu does not have is skipped without a message, which lets both scenes share one table.
    for (const auto& [name, build] : kBuilders)
        if (engine::Transform* window = menu.transform().Find(name)) build(window->gameObject());
    // Later children draw over earlier ones.
    for (const char* name : kStacking)
        if (engine::Transform* window = menu.transform().Find(name)) BringToFront(window->gameObject(), menu);
    // This pass runs after the stacking because moving windows would change the list being walked;
    // nothing in the loop may add or remove children of the menu. It also covers windows without a
    // builder. Manage returns the manager a builder has already added, so none gets two.
    for (engine::Transform* child : menu.transform().children()) {
        GameObject& window = child->gameObject();
        Rect(window).Stretch();
        Manage(window);
        if (!StaysOnBackKey(window.name())) CloseByBackKey(window);
    }
}

void BuildGameWindows(engine::World& world) {
    GameObject* canvas = world.Find("Canvas");
    GameObject* menu = world.Find("CanvasMenu");
    // Both objects are required before anything is built, so a failure leaves no half-made set of
    // windows and no pause button.
    if (!canvas || !menu) {
        engine::Log::Error("The game scene has no \"Canvas\" or \"CanvasMenu\" for its windows");
        return;
    }
    GiveCanvas(*canvas, kBannerCanvasOrder);
    BuildBanners(*canvas);
    GiveCanvas(*menu, kWindowCanvasOrder);
    BuildWindowsOf(*menu);
    BuildPauseButton(world);
}

bool OpenWindowByName(engine::World& world, const std::string& name) {
    MenuManager* menus = MenuManager::Instance();
    GameEvent* events = GameEvent::Instance();
    if (!menus) return false;
    // These three are opened by setting the game state. Without a GameEvent the name falls through
    // to the general lookup further down.
    const std::pair<const char*, GameState> byState[] = {{"MenuPause", GameState::Pause},
                                                         {"MenuWin", GameState::WinMenu},
                                                         {"MenuFailed", GameState::GameOver}};
    for (const auto& [window, state] : byState)
        if (name == window && events) {
            events->SetGameStatus(state);
            return true;
        }
    if (name == "Help") {
        // Help opens from the window that carries its button, which must be up first.
        for (engine::Transform* child : menus->transform().children())
            if (auto* creator = child->gameObject().GetComponent<HelpCreator>()) {
                // The call goes one level deep: the carrier is opened by its own name, so
                // "MenuPause" goes through the Pause state, and then help is created on it. The
                // search ends at the first child that has a HelpCreator.
                if (!child->gameObject().activeSelf()) OpenWindowByName(world, child->gameObject().name());
                return creator->CreateHelp() != nullptr;
            }
        return false;
    }
    engine::Transform* found = menus->transform().Find(name);
    if (!found) {
        // The banners across a level show by themselves.
        GameObject* canvas = world.Find("Canvas");
        // The banner is just switched on, without an AnimationManager; the result is false when
        // neither canvas has the name.
        engine::Transform* banner = canvas ? canvas->transform().Find(name) : nullptr;
        if (banner) banner->gameObject().SetActive(true);
        return banner != nullptr;
    }
    // Windows are opened as their buttons open them, so they fill themselves as they would.
    GameObject& window = found->gameObject();
    // The first match wins. "MenuPlay" is opened as if level 1 had been clicked; without an
    // InitScript it goes on to the boost check and from there to plain ShowMenu.
    if (auto* credits = window.GetComponent<Credits>())
        credits->ShowCredits();
    else if (auto* reset = window.GetComponent<Reset>())
        reset->ShowWindow();
    else if (name == "MenuPlay" && InitScript::Instance())
        InitScript::Instance()->OnLevelClicked(LevelReachedEventArgs(1));
    else if (!OpenBoostWindow(world, window))
        Manage(window).ShowMenu(window);
    // True means that the window was found and asked to open, not that it is known to be showing.
    return true;
}

// This and the functions below only forward to the kit, so callers need not include its header.
// Behaviour is changed there, not here.
GameObject& WindowElement(GameObject& parent, const std::string& name, Vector2 position, Vector2 size) {
    return Element(parent, name, position, size);
}

GameObject& WindowCloseButton(GameObject& window, GameObject& panel) {
    return CloseButton(window, panel);
}

GameObject& WindowFrame(GameObject& window, const std::string& titleId, Vector2 panelSize) {
    return Frame(window, titleId, panelSize);
}

engine::UiText& WindowLabel(GameObject& parent, const std::string& name, const std::string& text, int size,
                            Vector2 position, Vector2 box) {
    return Label(parent, name, text, size, position, box);
}

engine::UiImage& WindowPicture(GameObject& parent, const std::string& name, const std::string& sprite,
                               Vector2 position, Vector2 size) {
    return Picture(parent, name, sprite, position, size);
}

// The kit takes the icon right after the text id, while here it comes last so that it can be left
// out. Both are strings, so a mix-up would still compile. No size is passed, so the kit's default
// applies.
GameObject& WindowTextButton(GameObject& parent, const std::string& name, const std::string& sprite,
                             const std::string& textId, Vector2 position, std::function<void()> action,
                             const std::string& icon) {
    return TextButton(parent, name, sprite, textId, icon, position, std::move(action));
}
