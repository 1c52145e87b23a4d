#pragma once
// Where the map reads and writes the stars earned on each level; replaceable (tests, other stores).

class IMapProgressManager {
public:
    virtual ~IMapProgressManager() = default;
    /// Stored stars of a level, 0 when none.
    virtual int LoadLevelStarsCount(int level) = 0;
    /// Stores the stars of a level.
    virtual void SaveLevelStarsCount(int level, int starsCount) = 0;
    /// Forgets the stars of a level.
    virtual void ClearLevelProgress(int level) = 0;
};
