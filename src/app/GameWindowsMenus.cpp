/*
 * Fills empty window objects with panels, labels and buttons from windowkit, and adds the
 * components that run them. Button actions hold an engine::Ref or go through OnWindow, so a press
 * does nothing once its target is gone. Settings, credits and the reset question find each other
 * by name while they are being built, so those window objects must already hang under one parent
 * before their builders run; the components on them may come later. The help window is built
 * separately, from a registered template.
 */
#include "app/GameWindowsMenus.h"

#include <array>
#include <functional>
#include <string>

#include "app/BoostWindows.h"
#include "app/GameWindowsKit.h"
#include "app/TimedEvent.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "platform/UiButton.h"
#include "platform/UiImage.h"
#include "platform/UiRectTransform.h"
#include "platform/UiText.h"
#include "platform/World.h"
#include "progress/Reset.h"
#include "text/ScrollText.h"
#include "ui/AnimationManager.h"
#include "ui/AudioSettingsUI.h"
#include "ui/ColourBlindSwitch.h"
#include "ui/Credits.h"
#include "ui/Help.h"
#include "ui/HelpCreator.h"
#include "ui/MenuManager.h"
#include "ui/MenuPlay.h"
#include "ui/Offlineleadboard.h"
#include "ui/RewardIcon.h"

using namespace windowkit;

namespace {

// Wide enough for the longest caption of every language on one line.
constexpr Vector2 kWideButton{400, 84};
// Children are placed from the row's centre, so the row's edges lie at -185 and 185.
constexpr float kRowWidth = 370;

// A window next to `window` under the same "CanvasMenu", by name.
GameObject* Sibling(GameObject& window, const std::string& name) {
    // The result is nullptr for a window without a parent as well as for an unknown name; On
    // accepts that and yields an action that does nothing.
    engine::Transform* parent = window.transform().parent();
    return parent ? Child(parent->gameObject(), name) : nullptr;
}

// Calls `operation` on the component T of `object` when pressed, if both still exist.
template <class T> std::function<void()> On(GameObject* object, void (T::*operation)()) {
    // The component is looked up at the press, not here, so a button can be wired to a window
    // whose builder has not yet added T.
    return [ref = engine::Ref<GameObject>(object), operation] {
        if (!ref) return;
        if (T* component = ref->GetComponent<T>()) (component->*operation)();
    };
}

engine::UiText& LeftLabel(GameObject& parent, const std::string& name, const std::string& text, int size,
                          Vector2 position, Vector2 box) {
    // `position` stays the centre of the box; only the text inside moves to the left edge. A box
    // 170 wide at x -20 starts its text at -105.
    engine::UiText& label = Label(parent, name, text, size, position, box);
    label.alignment = engine::TextAnchor::MiddleLeft;
    return label;
}

// One switch row: the icon and the name of the setting on the left, the switch on the right, whose
// first child, the off face, shows while the setting is off; a tap hands that face to `toggle`, when
// given. Returns the switch.
GameObject& SwitchRow(GameObject& panel, const std::string& name, const std::string& icon,
                      const std::string& textId, float y, std::function<void(GameObject&)> toggle) {
    GameObject& row = Element(panel, name + "Row", {0, y}, {kRowWidth, 70});
    // Across the row, the icon spans -183 to -127, the name -105 to 65 and the switch 65 to 181.
    // The name's box ends exactly where the switch begins, so widening one means moving the other.
    Glyph(row, "Icon", icon, {-kRowWidth / 2 + 30, 0}, 56);
    // The name stops short of the switch and shrinks to fit there in every language.
    engine::UiText& label = LeftLabel(row, "Text", Text(textId), 36, {-20, 0}, {170, 60});
    label.resizeTextForBestFit = true;
    label.resizeTextMinSize = 20;
    label.resizeTextMaxSize = 36;
    // The button gets no action of its own; listeners are added to onClick below or by the caller.
    GameObject& button = Button(row, name, "toggle_on", {kRowWidth / 2 - 62, 0}, {116, 58}, {});
    GameObject& offFace = Picture(button, "Off", "toggle_off", {0, 0}, {116, 58}).gameObject();
    // Without a toggle the caller must add its own listener, as ColourBlindRow does.
    if (!toggle) return button;
    button.GetComponent<engine::UiButton>()->onClick.Add(
        [face = engine::Ref<GameObject>(&offFace), toggle = std::move(toggle)] {
            if (face) toggle(*face);
        });
    return button;
}

// Adds a row whose tap calls `toggle` on the window's manager with the off face as argument.
// Manage creates the manager here if need be, so the row can be built before the builder's own
// call to Manage.
void AudioSwitch(GameObject& window, GameObject& panel, const std::string& name, const std::string& icon,
                 const std::string& textId, float y, void (AnimationManager::*toggle)(GameObject&)) {
    GameObject& button =
        SwitchRow(panel, name, icon, textId, y,
                  [manager = engine::Ref<AnimationManager>(Manage(window)), toggle](GameObject& face) {
                      if (manager) (manager.Get()->*toggle)(face);
                  });
    // The off face follows the stored setting whenever the switch is shown.
    button.AddComponent<AudioSettingsUI>();
}

void ColourBlindRow(GameObject& panel, float y) {
    // The empty toggle leaves the tap to ColourBlindSwitch, which can only be added once the
    // button exists.
    GameObject& button = SwitchRow(panel, "ColourBlindOn", "symbol_green", "TID_COLOUR_BLIND", y, {});
    auto& colourBlind = button.AddComponent<ColourBlindSwitch>();
    button.GetComponent<engine::UiButton>()->onClick.Add([ref = engine::Ref<ColourBlindSwitch>(colourBlind)] {
        if (ref) ref->Toggle();
    });
}

// A question: its picture, the question, and yes and no below it, on a plain panel.
void Question(GameObject& window, const std::string& icon, const std::string& questionId,
              std::function<void()> yes, std::function<void()> no) {
    // The question may take four lines at its full size.
    GameObject& panel = Panel(window, {440, 460});
    // On the 460 high panel the icon covers 97 to 193, the question -65 to 95 and the buttons -200
    // to -110. The two buttons, each 190 wide, leave a gap of 10 between them.
    Glyph(panel, "Icon", icon, {0, 145}, 96);
    Label(panel, "Question", Text(questionId), 34, {0, 15}, {390, 160});
    TextButton(panel, "Yes", "button_red", "TID_YES", "", {-100, -155}, std::move(yes), kHalfButton);
    TextButton(panel, "No", "button_green", "TID_NO", "", {100, -155}, std::move(no), kHalfButton);
    // Both answers of the quit and leave questions act through this manager.
    Manage(window);
}

} // namespace

void AudioSwitches(GameObject& window, GameObject& panel, float y) {
    // Rows are 70 high and 80 apart. BuildSettings passes 285, which puts music at 285 and sound
    // at 205, and its colour-blind row continues the step at 125.
    AudioSwitch(window, panel, "MusicOn", "icon_music", "TID_MUSIC", y, &AnimationManager::MusicOff);
    AudioSwitch(window, panel, "SoundOn", "icon_sound", "TID_SOUND", y - 80, &AnimationManager::SoundOff);
}

void BuildLevelStart(GameObject& window) {
    // The title stays empty here; its label is handed to MenuPlay below.
    GameObject& panel = Frame(window, "", {460, 540});
    // Raised, to leave room for the boost tray under it.
    Rect(panel).setAnchoredPosition({0, 20});
    CloseButton(window, panel);
    auto& menu = window.AddComponent<MenuPlay>();
    menu.title = Title(panel);
    const std::array<Vector2, 3> places = {{{-120, 125}, {0, 147}, {120, 125}}};
    for (size_t i = 0; i < places.size(); ++i) {
        GameObject& slot =
            Picture(panel, "Slot" + std::to_string(i + 1), "star_empty", places[i], {104, 104}).gameObject();
        // MenuPlay gets the full star, not its slot. Both have the same size and place, so hiding
        // the star uncovers the empty one beneath it.
        menu.stars[i] =
            &Picture(slot, "Star" + std::to_string(i + 1), "star", {0, 0}, {104, 104}).gameObject();
    }
    // The caption over the score.
    GameObject& board = Element(panel, "Leadboard", {0, 0}, {kRowWidth, 100});
    GameObject& slot = Element(board, "Slot", {0, 0}, {kRowWidth, 100});
    Label(slot, "Caption", Text("TID_BEST_SCORE"), 30, {0, 24}, {kRowWidth, 46});
    // Left empty at building; the caption above it covers 1 to 47 and the score -49 to 1, so the
    // two lines do not overlap.
    Label(slot, "Score", "", 40, {0, -24}, {kRowWidth, 50}, kGold);
    board.AddComponent<Offlineleadboard>();
    TextButton(panel, "Play", "button_green", "TID_PLAY", "", {0, -180},
               OnWindow(window, &AnimationManager::Play), {300, 100});
    Manage(window);
    AddLevelStartBoosts(window);
}

void BuildSettings(GameObject& window) {
    GameObject& panel = Frame(window, "TID_SETTINGS", {460, 820});
    CloseButton(window, panel);
    AudioSwitches(window, panel, 285);
    ColourBlindRow(panel, 125);
    auto& help = window.AddComponent<HelpCreator>();
    // The help canvas is the object that holds this window and its siblings, or nullptr for a
    // window without a parent.
    help.targetCanvasForHelp =
        window.transform().parent() ? &window.transform().parent()->gameObject() : nullptr;
    help.root = &window;
    // The four wide buttons step down by 102 from y 10; at 84 high that leaves 18 between them.
    TextButton(
        panel, "Help", "button_blue", "TID_HELP", "", {0, 10},
        [ref = engine::Ref<HelpCreator>(help)] {
            if (ref) ref->CreateHelp();
        },
        kWideButton);
    // The Credits window must exist by now, but its Credits component is only needed at the press.
    // The same holds for Reset below.
    TextButton(panel, "Credits", "button_blue", "TID_CREDITS", "", {0, -92},
               On(Sibling(window, "Credits"), &Credits::ShowCredits), kWideButton);
    TextButton(panel, "Reset", "button_red", "TID_RESET_PROGRESS", "", {0, -194},
               On(Sibling(window, "BeAwareOfReseting"), &Reset::ShowWindow), kWideButton);
    GameObject& quit = TextButton(panel, "Quit", "button_orange", "TID_QUIT", "", {0, -296},
                                  OnWindow(window, &AnimationManager::Quit), kWideButton);
    Manage(window);
    // Where the game cannot end itself (a web page), there is nothing to quit to.
    auto& opened = window.AddComponent<TimedEvent>();
    opened.seconds = 0;
    // SetActive receives the answer either way, so running the action again can bring the button
    // back as well as hide it.
    opened.action = [quit = engine::Ref<GameObject>(&quit)](GameObject& shown) {
        if (quit) quit->SetActive(shown.world().application().CanQuit());
    };
}

void BuildCredits(GameObject& window) {
    GameObject& panel = Frame(window, "TID_CREDITS", {460, 740});
    CloseButton(window, panel);
    // The box reaches from -330 to 270 on a panel whose top is at 370, which keeps the text clear
    // of the title ribbon.
    GameObject& box = Element(panel, "Scroll", {0, -30}, {390, 600});
    engine::UiText& text = Label(box, "Text", "", 30, {0, 0}, {390, 600});
    text.alignment = engine::TextAnchor::UpperCenter;
    // The text may be taller than its box, so it has to run on past the lower edge; the upper
    // alignment keeps its first line at the top.
    text.verticalOverflow = engine::VerticalWrapMode::Overflow;
    auto& scroll = box.AddComponent<QuillonGames::ScrollText>();
    scroll.speed = 40;
    auto& credits = window.AddComponent<Credits>();
    credits.creditsScTxt = scroll;
    credits.creditsText = text;
    credits.creditsWindow = &window;
    // BuildSettings looks up "Credits" in the same way, so both window objects must exist before
    // either is filled.
    credits.settingsWindow = Sibling(window, "MenuSettings");
    Manage(window);
}

void BuildResetQuestion(GameObject& window) {
    auto& reset = window.AddComponent<Reset>();
    reset.windowWithQuestion = &window;
    reset.winSettings = Sibling(window, "MenuSettings");
    // Reset hides its window first, then the manager closes the question. Each reference is
    // checked separately, so one being gone does not stop the other step.
    auto no = [reset = engine::Ref<Reset>(reset), window = engine::Ref<GameObject>(&window)] {
        if (reset) reset->HideWindow();
        if (window) Manage(*window).CloseQuestion();
    };
    Question(window, "icon_reset", "TID_RESET_QUESTION", On(&window, &Reset::ResetPlayerData), no);
}

void BuildQuitQuestion(GameObject& window) {
    // The settings window's Quit button calls the same operation on its own manager, so a change
    // to AnimationManager::Quit affects both places.
    Question(window, "icon_quit", "TID_QUIT_QUESTION", OnWindow(window, &AnimationManager::Quit),
             OnWindow(window, &AnimationManager::CloseMenu));
}

void BuildLeaveQuestion(GameObject& window) {
    Question(window, "icon_quit", "TID_QUIT_TO_MAP_QUESTION", OnWindow(window, &AnimationManager::GoToMap),
             OnWindow(window, &AnimationManager::CloseMenu));
}

void BuildCongratulations(GameObject& window) {
    GameObject& panel = Frame(window, "TID_PERFECT_3", {460, 580});
    engine::World& world = window.world();
    for (int i = 0; i < 3; ++i)
        Picture(panel, "Star" + std::to_string(i + 1), "star", {(i - 1) * 130.0f, i == 1 ? 200.0f : 180.0f},
                {90, 90});
    auto& reward = window.AddComponent<RewardIcon>();
    // Sprites and strings each hold one entry, the one at index 0 that the action below selects.
    reward.sprites = {world.assets().LoadSprite("Sprites/cub_figure")};
    reward.strings = {Text("TID_CONGRATULATIONS")};
    // The picture starts without a sprite; SetIconSprite is called for it when the timed action
    // runs.
    reward.icon = &Picture(panel, "Icon", "", {0, 55}, {170, 170});
    reward.text = &Label(panel, "Text", "", 34, {0, -95}, {400, 100});
    TextButton(panel, "Ok", "button_orange", "TID_OK", "", {0, -205},
               OnWindow(window, &AnimationManager::CloseMenu));
    Manage(window);
    auto& opened = window.AddComponent<TimedEvent>();
    opened.seconds = 0;
    opened.action = [](GameObject& shown) {
        if (auto* icon = shown.GetComponent<RewardIcon>()) icon->SetIconSprite(0);
    };
}

// ----- help ----------------------------------------------------------------------------------

namespace {

// One help page: the text id of its caption and a function that adds its pictures. A plain
// function pointer means the lambdas in the table cannot capture anything.
struct HelpPage {
    const char* textId;
    void (*picture)(GameObject& page);
};

void Pictures(GameObject& page, std::initializer_list<std::pair<const char*, Vector2>> sprites, float size) {
    int n = 0;
    for (const auto& [sprite, at] : sprites)
        Picture(page, "Picture" + std::to_string(++n), sprite, at, {size, size});
}

// Table order is page order. The caption covers -180 to -10 on each page, so pictures have to stay
// above that: the gem on the last page, 70 high at y 35, ends at 0.
const HelpPage kHelpPages[] = {
    {"TID_HELP_1",
     [](GameObject& page) {
         Pictures(page, {{"ball_red", {-90, 90}}, {"ball_red", {0, 90}}, {"ball_red", {90, 90}}}, 86);
     }},
    {"TID_HELP_2",
     [](GameObject& page) {
         Pictures(page, {{"ball_blue", {-70, 160}}, {"ball_green", {10, 110}}, {"ball_yellow", {80, 60}}},
                  76);
     }},
    {"TID_HELP_3",
     [](GameObject& page) {
         GameObject& badge = Picture(page, "Badge", "button_round", {0, 85}, {150, 150}).gameObject();
         Label(badge, "Moves", "30", 60, {0, 5}, {110, 80});
     }},
    {"TID_HELP_4",
     [](GameObject& page) {
         Pictures(page, {{"star", {-110, 100}}, {"star", {0, 125}}, {"star", {110, 100}}}, 90);
         Picture(page, "Gem", "icon_gem", {0, 35}, {70, 70});
     }},
};

void BuildHelp(GameObject& root) {
    GameObject& panel = Frame(root, "TID_HELP", {460, 700});
    auto& help = root.AddComponent<Help>();
    engine::Ref<Help> ref(help);
    // Closing goes through Help, not through a window manager, hence no CloseButton here. The
    // centre is (230, 350) - (18, 18) = (212, 332), so the button juts 20 past the panel's corner.
    RoundButton(panel, "Close", "icon_close", Rect(panel).sizeDelta() * 0.5f - Vector2{18, 18}, 76, [ref] {
        if (ref) ref->Close();
    });
    int number = 0;
    for (const HelpPage& entry : kHelpPages) {
        // All pages lie on the same spot and none is hidden here; Help receives them in order
        // through `windows`.
        GameObject& page = Element(panel, "Page" + std::to_string(++number), {0, 0}, {420, 560});
        entry.picture(page);
        Label(page, "Text", Text(entry.textId), 34, {0, -95}, {390, 170});
        help.windows.emplace_back(&page);
    }
    help.previousButton = &RoundButton(panel, "Previous", "icon_previous", {-150, -270}, 84, [ref] {
        if (ref) ref->Previous();
    });
    help.nextButton = &RoundButton(panel, "Next", "icon_next", {150, -270}, 84, [ref] {
        if (ref) ref->Next();
    });
}

} // namespace

void RegisterHelpTemplate(engine::World& world) {
    // Only the builder is registered; no help window is made yet. Taking the name from HelpCreator
    // keeps it in one place.
    world.templates().Register(HelpCreator::kTemplate, BuildHelp);
}
