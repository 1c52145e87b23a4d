#pragma once
// Every sprite the game uses: its name, pixel size, world scale and how to paint it.

#include <functional>
#include <string>
#include <vector>

#include "Canvas.h"

struct SpriteRecipe {
    std::string name;
    int width;
    int height;
    float pixelsPerUnit;
    int supersample;
    std::function<void(Canvas&)> draw;
};

class SpriteCatalog {
public:
    /// Pixels per world unit that makes a 96-pixel sprite one bubble (0.68 units) across.
    static constexpr float kBubbleScale = 96.0f / 0.68f;
    /// Screen-space sprites (menus, HUD).
    static constexpr float kUiScale = 100.0f;

    /// The full set, in a fixed order.
    static SpriteCatalog Everything();

    /// Adds one recipe; names must be unique.
    void Add(std::string name, int width, int height, float pixelsPerUnit, std::function<void(Canvas&)> draw,
             int supersample = 2);

    const std::vector<SpriteRecipe>& Recipes() const { return recipes_; }

private:
    std::vector<SpriteRecipe> recipes_;
};
