#pragma once
// What the map's level events carry: the level number.

class LevelReachedEventArgs {
public:
    explicit LevelReachedEventArgs(int number) : number_(number) {}
    /// The level, 1-based.
    int Number() const { return number_; }

private:
    int number_;
};
