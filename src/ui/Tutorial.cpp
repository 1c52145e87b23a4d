/*
 * Awake looks up the entry for the controller's current level and has Show fill the window. With
 * no entry or no controller, it calls RequestPlay instead and deactivates its own object.
 */
#include "ui/Tutorial.h"

#include <utility>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "rules/GameEvent.h"
#include "shooting/mainscript.h"

std::optional<std::size_t> Tutorial::EntryFor(int level) {
    // Levels 1 to 8 map to entries 0 to 7 and the table carries on from 8, so level 11 gives entry
    // 8 while level 9 gives none.
    if (level >= 1 && level <= 8) return static_cast<std::size_t>(level - 1);
    constexpr std::pair<int, std::size_t> kLaterLevels[] = {{11, 8}, {15, 9}, {17, 10}, {26, 11}, {41, 12}};
    for (const auto& [later, entry] : kLaterLevels)
        if (level == later) return entry;
    return std::nullopt;
}

void Tutorial::Awake() {
    mainscript* controller = mainscript::Instance();
    std::optional<std::size_t> entry = controller ? EntryFor(controller->currentLevel) : std::nullopt;
    if (entry) {
        Show(*entry);
        return;
    }
    if (GameEvent* events = GameEvent::Instance()) events->RequestPlay();
    gameObject().SetActive(false);
}

void Tutorial::Show(std::size_t entry) {
    if (label && entry < labels.size()) label->text = labels[entry];
    if (picture && entry < pictures.size()) picture->sprite = pictures[entry];
    if (entry >= labels.size() || entry >= pictures.size())
        engine::Log::Warning("Tutorial window has no entry " + std::to_string(entry));
}
