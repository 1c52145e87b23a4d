/*
 * Collects paint recipes from the art classes; nothing is drawn here, as a recipe just stores its
 * draw function for later. Everything hands one catalog to each class in turn, so the call order
 * sets the order of Recipes.
 */
#include "SpriteCatalog.h"

#include <utility>

#include "AppIconArt.h"
#include "BackgroundArt.h"
#include "BoostArt.h"
#include "BubbleArt.h"
#include "EffectArt.h"
#include "IconArt.h"
#include "LooksArt.h"
#include "MapArt.h"
#include "MapLifeArt.h"
#include "MenuArt.h"
#include "PropArt.h"
#include "SymbolArt.h"
#include "TutorialArt.h"
#include "UiArt.h"

SpriteCatalog SpriteCatalog::Everything() {
    SpriteCatalog catalog;
    BubbleArt::AddTo(catalog);
    PropArt::AddTo(catalog);
    UiArt::AddTo(catalog);
    IconArt::AddTo(catalog);
    MenuArt::AddTo(catalog);
    TutorialArt::AddTo(catalog);
    MapArt::AddTo(catalog);
    BackgroundArt::AddTo(catalog);
    EffectArt::AddTo(catalog);
    LooksArt::AddTo(catalog);
    MapLifeArt::AddTo(catalog);
    BoostArt::AddTo(catalog);
    SymbolArt::AddTo(catalog);
    AppIconArt::AddTo(catalog);
    return catalog;
}

void SpriteCatalog::Add(std::string name, int width, int height, float pixelsPerUnit,
                        std::function<void(Canvas&)> draw, int supersample) {
    // Follows the field order of SpriteRecipe, where supersample comes before draw, unlike the
    // parameters. Names are stored without a check for duplicates.
    recipes_.push_back({std::move(name), width, height, pixelsPerUnit, supersample, std::move(draw)});
}
