#pragma once
// The rules a level must meet as a whole before it is played, once every line of its file
// has read: the lines it must have, room for the shots, a goal that cannot be reached without
// playing, and bubbles the launcher can load. The game and `levels check` apply the same rules
// through LevelData's full parse.

#include <vector>

#include "board/LevelData.h"

class LevelEditorBase;

class LevelDataCheck {
public:
    /// What a full parse saw of the file, besides the values it stored in LevelData.
    struct Scan {
        // Line of each keyword, 0 when the file has none.
        int modeLine = 0, sizeLine = 0, limitLine = 0, colorLimitLine = 0, starsLine = 0, powerupsLine = 0;
        int boardRows = 0;
        int cubs = 0;
        int centres = 0;
        /// Bubbles that are not a centre.
        int bubbles = 0;
        /// Top-row cells that hold a bubble, and those of them that can be cleared (not a rock,
        /// not a centre).
        int topRowBubbles = 0, topRowClearable = 0;
    };

    /// The problems of a level whose lines all read, in the order a designer fixes them: missing
    /// lines first. Empty when the level can be played. Reads the values LevelData holds.
    static std::vector<LevelData::ParseError> Problems(const Scan& scan, const LevelEditorBase& catalogue);
};
