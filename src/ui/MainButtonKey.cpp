/*
 * Turns a key press into a click on the most important button on screen. Update decides whether a
 * key counts, MainButton searches the drawn graphics and their parents inside the frontmost
 * window, and Rank orders the candidates by name. The click is raised through the button's own
 * onClick event.
 */
#include "ui/MainButtonKey.h"

#include <array>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/UiButton.h"
#include "platform/UiDrawList.h"
#include "platform/UiGraphic.h"
#include "platform/World.h"
#include "rules/GameEvent.h"
#include "ui/BackButton.h"

namespace {

// The position is the rank, so moving a name changes which button wins when several are shown.
constexpr std::array<const char*, 7> kMainNames = {"Resume", "Play", "Ok", "Next", "Retry", "Buy", "Yes"};

bool Within(const engine::Transform& t, const engine::GameObject* window) {
    for (const engine::Transform* at = &t; at; at = at->parent())
        if (&at->gameObject() == window) return true;
    // No object matches a null window, so the climb ends here and everything counts as inside.
    return window == nullptr;
}

bool Pressable(const engine::GameObject& object) {
    auto* button = object.GetComponent<engine::UiButton>();
    return button && button->interactable() && button->isActiveAndEnabled();
}

} // namespace

int MainButtonKey::Rank(const std::string& name) {
    for (size_t i = 0; i < kMainNames.size(); ++i)
        if (name == kMainNames[i]) return static_cast<int>(i);
    return -1;
}

engine::GameObject* MainButtonKey::MainButton(engine::World& world) {
    engine::GameObject* window = BackButton::FrontmostWindow(world);
    engine::GameObject* best = nullptr;
    int bestRank = static_cast<int>(kMainNames.size());
    // The draw list holds only what is shown; a button is the graphic or one of its parents.
    for (const engine::UiDrawItem& item : engine::UiDrawList::Collect(world))
        for (engine::Transform* t = &item.graphic->transform(); t && Within(*t, window); t = t->parent()) {
            int rank = Rank(t->gameObject().name());
            // Strictly smaller, so the first button found keeps its place among equals. The
            // starting rank of 7 lets any listed name win.
            if (rank >= 0 && rank < bestRank && Pressable(t->gameObject())) {
                best = &t->gameObject();
                bestRank = rank;
            }
        }
    return best;
}

void MainButtonKey::Update() {
    engine::Input& input = world().input();
    bool playing =
        GameEvent::Status() == GameState::Playing || GameEvent::Status() == GameState::WaitForTarget2;
    bool pressed =
        input.GetKeyDown(engine::KeyCode::Return) || (!playing && input.GetKeyDown(engine::KeyCode::Space));
    if (!pressed) return;
    // MainButton returns only objects that passed Pressable, so the button component is there to
    // use.
    if (engine::GameObject* button = MainButton(world()))
        button->GetComponent<engine::UiButton>()->onClick.Raise();
}
