#pragma once
// The real game scene on a small level text and a small catalogue of its own.

#include <gtest/gtest.h>

#include <string>

#include "app/Scenes.h"
#include "board/LevelData.h"
#include "board/LevelEditorBase.h"
#include "board/Square.h"
#include "board/creatorBall.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "rules/GameEvent.h"
#include "shooting/Ball.h"
#include "shooting/mainscript.h"

namespace gameworld {

// Indices of the catalogue below.
constexpr int kBlue = 1, kGreen = 2, kRed = 3, kYellow = 4, kAnySimple = 5, kAnyFire = 6, kCub = 7,
              kCentre = 8;
constexpr int kCatalogueSize = 9;

inline const char* kCatalogue = R"({
  "FirstGems": 20,
  "items": [
    {},
    {"sprite": "ball_blue", "color": "BLUE", "itemType": "Simple"},
    {"sprite": "ball_green", "color": "GREEN", "itemType": "Simple"},
    {"sprite": "ball_red", "color": "RED", "itemType": "Simple"},
    {"sprite": "ball_yellow", "color": "YELLOW", "itemType": "Simple"},
    {"sprite": "ball_any", "color": "random", "itemType": "Simple"},
    {"sprite": "fire_any", "color": "random", "itemType": "Extra", "powerUp": "FIRE"},
    {"sprite": "cub_red", "color": "RED", "itemType": "Cub"},
    {"sprite": "center", "color": "Unbreakable", "itemType": "Rotation"}
  ]
})";

/// A level text: goal, size, moves, colours, then the board rows. `rows` counts the board's rows;
/// SIZE adds the play rows below them that every level keeps free for its shots.
inline std::string Level(int mode, int rows, const std::string& board, int moves = 30, int colors = 3) {
    return "MODE " + std::to_string(mode) + "\nSIZE 11/" + std::to_string(rows + LevelData::kPlayRows) +
           "\nLIMIT 0/" + std::to_string(moves) + "\nCOLOR LIMIT " + std::to_string(colors) +
           "\nSTARS 100/200/300\n" + board;
}

/// `count` rows of eleven bubbles of one index.
inline std::string Rows(int count, int index) {
    std::string out;
    for (int r = 0; r < count; ++r) {
        for (int c = 0; c < 11; ++c)
            out += std::to_string(index) + (c < 10 ? " " : "\n");
    }
    return out;
}

/// A round board: `count` rows of eleven bubbles of one index, the centre amid them.
inline std::string RoundBoard(int count, int index) {
    const std::string row = Rows(1, index);
    std::string middle = row;
    const std::string cell = std::to_string(index);
    middle.replace(5 * (cell.size() + 1), cell.size(), std::to_string(kCentre));
    std::string board;
    for (int r = 0; r < count; ++r)
        board += r == count / 2 ? middle : row;
    return board;
}

class GameWorld : public ::testing::Test {
protected:
    GameWorld() : GameWorld(engine::WorldConfig{}) {}
    /// A world of that configuration (a store file, another seed).
    explicit GameWorld(engine::WorldConfig config) : world(std::move(config)) {
        LevelData::Reset();
        RegisterScenes(world);
        engine::GameObject& holder = world.CreateGameObject("LevelEditorBase");
        world.DontDestroyOnLoad(holder);
        auto error = holder.AddComponent<LevelEditorBase>().LoadFromJson(kCatalogue);
        EXPECT_FALSE(error) << *error;
    }
    ~GameWorld() override { LevelData::Reset(); }

    /// Loads the game scene on `levelText` and runs its first frame (the board is built then).
    void Open(const std::string& levelText, int level = 42) {
        world.assets().AddText("Levels/" + std::to_string(level), levelText);
        world.store().SetInt("OpenLevel", level);
        world.LoadSceneNow("game");
        world.Frame();
        ASSERT_TRUE(LevelData::lastError().empty()) << LevelData::lastError();
    }

    creatorBall& Builder() { return *creatorBall::Instance(); }
    Square& Cell(int row, int col) { return *Builder().squares.at(static_cast<size_t>(col + 11 * row)); }
    GameState Status() const { return GameEvent::Instance()->GameStatus(); }
    float TopBorderY() { return world.Find("TopBorder")->transform().position().y; }
    /// Runs frames until the board stands still (at most ~5 s).
    void RunUntilBoardStill() {
        world.RunFrames(8);
        world.RunUntil([this] { return !Builder().levelMoving; }, 300);
    }
    std::vector<Ball*> Bubbles() {
        std::vector<Ball*> out;
        for (engine::Transform* child : world.Find("-Ball")->transform().children())
            if (Ball* b = child->gameObject().GetComponent<Ball>()) out.push_back(b);
        return out;
    }

    engine::LogCapture log;
    engine::World world;
};

} // namespace gameworld
