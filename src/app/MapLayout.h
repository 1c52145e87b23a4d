#pragma once
// Where everything on the level map goes, for any number of levels: the markers winding up the
// meadow clear of the river and of the screen's edges, the trophy that ends the map, the trees
// kept clear of markers and path, the glints on the river and the clouds. World units, x = 0 in
// the middle of the map, y = 0 at its bottom. The same count gives the same map: nothing here
// draws from the game's random source.

#include <vector>

#include "platform/Math.h"

struct MapLayout {
    /// The map picture's width and the height of one of its tiles, in world units.
    static constexpr float kWidth = 5.4f;
    static constexpr float kTileHeight = 19.2f;
    /// Marker centres keep this far from the sides: the character stands left of its marker.
    static constexpr float kMarkerMinX = -1.6f;
    static constexpr float kMarkerMaxX = 1.8f;
    /// Where the character stands relative to its marker's centre.
    static constexpr engine::Vector2 kCharacterOffset{-0.62f, 0.42f};

    struct Tree {
        /// Where the trunk meets the ground; the crown rises above it.
        engine::Vector2 foot;
        int kind = 0;
    };

    std::vector<engine::Vector2> markers;
    /// The trophy at the end of the path.
    engine::Vector2 end;
    /// Background tiles stacked from y = 0, and the height the camera may show.
    int tiles = 1;
    float height = kTileHeight;
    std::vector<Tree> trees;
    std::vector<engine::Vector2> glints;
    std::vector<engine::Vector2> clouds;

    /// The map for `levels` markers (at least one).
    static MapLayout For(int levels);
    /// x of the river's centre at height y.
    static float RiverX(float y);
    /// Distance across the current from a point to the river's centre line.
    static float RiverDistance(engine::Vector2 point);
    /// Points along the curve the path takes through the markers, `spacing` apart at most.
    static std::vector<engine::Vector2> PathPoints(const std::vector<engine::Vector2>& markers,
                                                   float spacing);
    /// A stable value in [0, 1) for an index and a salt.
    static float Hash(int index, int salt);
};
