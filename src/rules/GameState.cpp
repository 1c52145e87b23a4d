/*
 * Turns a state into its log name through a table indexed by the enum's number, so the order of
 * names must follow the enum.
 */
#include "rules/GameState.h"

#include <array>

const char* ToString(GameState state) {
    static constexpr std::array<const char*, 18> names = {
        "Loading",    "Map",           "PlayMenu",       "Playing",        "Highscore",
        "OutOfMoves", "GameOver",      "PreFailed",      "Pause",          "WinProccess",
        "WinBanner",  "WinMenu",       "WaitForPopup",   "WaitAfterClose", "BlockedGame",
        "Tutorial",   "PrePlayBanner", "WaitForTarget2",
    };
    auto index = static_cast<std::size_t>(state);
    // A negative state wraps to a huge index in the cast, so it gives "Unknown" too.
    return index < names.size() ? names[index] : "Unknown";
}
