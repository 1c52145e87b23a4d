/*
 * Gives board tests a world with one catalogue component, loads the JSON catalogue below into it
 * and offers shortcuts for parsing a level text and reading the palette. LevelData keeps its state
 * in static members that outlive a test object, so both constructor and destructor reset it. A
 * test builds its text from Header plus board rows, calls Parse, then reads the results from
 * LevelData.
 */
#pragma once
// A world with a tiny catalogue, and LevelData reset around every test.

#include <gtest/gtest.h>

#include "board/LevelData.h"
#include "board/LevelEditorBase.h"
#include "platform/GameObject.h"
#include "platform/World.h"

// Indices of the fixture catalogue.
namespace fixture {
// Each value is a position in the "items" array of kFixtureCatalogue, counted from the empty entry
// 0, so the two must change together.
constexpr int kBlue = 1, kGreen = 2, kRed = 3, kViolet = 4, kCubBlue = 5, kCubRed = 6, kRandom = 7, kFire = 8,
              kCentre = 9, kCrack = 10, kCubRandom = 11, kRock = 12, kYellow = 13, kCubOrange = 14;
constexpr int kCatalogueSize = 15;

/// The lines every level needs, for a board of at most `rows` - 12 rows.
inline std::string Header(int mode = 2, int rows = 14) {
    return "MODE " + std::to_string(mode) + "\nSIZE 11/" + std::to_string(rows) +
           "\nLIMIT 0/30\nSTARS 10/20/30\n";
}
} // namespace fixture

inline const char* kFixtureCatalogue = R"({
  "items": [
    {},
    {"sprite": "b", "color": "BLUE", "itemType": "Simple"},
    {"sprite": "g", "color": "GREEN", "itemType": "Simple"},
    {"sprite": "r", "color": "RED", "itemType": "Simple"},
    {"sprite": "v", "color": "VIOLET", "itemType": "Simple"},
    {"sprite": "cb", "color": "BLUE", "itemType": "Cub"},
    {"sprite": "cr", "color": "RED", "itemType": "Cub"},
    {"sprite": "any", "color": "random", "itemType": "Simple"},
    {"sprite": "fire", "color": "YELLOW", "itemType": "Extra", "powerUp": "FIRE"},
    {"sprite": "centre", "color": "ORANGE", "itemType": "Rotation"},
    {"sprite": "crack", "color": "GREEN", "itemType": "Breakable", "appearBallAfterDestroyNum": 0},
    {"sprite": "cany", "color": "random", "itemType": "Cub"},
    {"sprite": "rock", "color": "Unbreakable", "itemType": "Simple"},
    {"sprite": "y", "color": "YELLOW", "itemType": "Simple"},
    {"sprite": "co", "color": "ORANGE", "itemType": "Cub"}
  ]
})";

class LevelDataTest : public ::testing::Test {
protected:
    LevelDataTest() : catalogue(world.CreateGameObject("LevelEditorBase").AddComponent<LevelEditorBase>()) {
        LevelData::Reset();
        auto error = catalogue.LoadFromJson(kFixtureCatalogue);
        EXPECT_FALSE(error) << *error;
    }
    ~LevelDataTest() override { LevelData::Reset(); }

    bool Parse(const std::string& text) { return LevelData::ProcessGameDataFromString(world, text); }

    // The keys must be gapless from 0, so a position in the result equals the palette key.
    std::vector<ItemColor> Palette() const {
        std::vector<ItemColor> out;
        int expectedKey = 0;
        for (const auto& [key, color] : LevelData::colorsDict) {
            EXPECT_EQ(key, expectedKey++) << "palette keys run 0, 1, 2, ...";
            out.push_back(color);
        }
        return out;
    }

    // Must stay declared before catalogue, whose initialiser creates its object in this world.
    engine::World world;
    LevelEditorBase& catalogue;
};
