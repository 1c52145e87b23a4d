#pragma once
// The logical screen the scenes lay out in, for a window of a given shape. Every scene is made
// for a 9:16 portrait screen: a window wider than that gets a 9:16 screen of its height,
// letterboxed inside it with bars at the sides; a taller window keeps its own shape, and the
// scenes stretch their layout to fill it.

namespace engine {

struct ScreenSize {
    int width = 0;
    int height = 0;
    bool operator==(const ScreenSize&) const = default;
};

/// The logical screen for a window of this size (pixels or points alike).
ScreenSize PlayArea(int windowWidth, int windowHeight);

} // namespace engine
