/*
 * Fills the label once, on Awake, with the number in its marker's object name. The marker is taken
 * from two levels up, so the label has to stay a grandchild of it.
 */
#include "progress/MapLevelNumber.h"

#include <charconv>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UiText.h"

int MapLevelNumber::NumberFromName(const std::string& name) {
    std::string digits = name;
    if (auto at = digits.find("Level"); at != std::string::npos) digits.erase(at, 5);
    int number = 0;
    // Parsing stops at the first non-digit: "Level12b" gives 12, while "Level" leaves nothing to
    // parse and ends as 0.
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    (void)end;
    return error == std::errc{} ? number : 0;
}

void MapLevelNumber::Awake() {
    engine::Transform* parent = transform().parent();
    engine::Transform* marker = parent ? parent->parent() : nullptr;
    if (!marker) {
        engine::Log::Error("MapLevelNumber " + gameObject().name() + " is not inside a marker");
        return;
    }
    int number = NumberFromName(marker->gameObject().name());
    if (auto* label = GetComponent<engine::UiText>()) label->text = std::to_string(number);
}
