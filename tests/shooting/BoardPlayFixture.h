#pragma once
// A small board in play: place a settled shot in a cell and watch what pops, falls and scores.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/GameWorldFixture.h"
#include "platform/Audio.h"
#include "ui/SoundBase.h"

namespace boardplay {

using namespace gameworld;

// The fixture's catalogue plus a two-crack breakable (kWood2 -> kWood1 -> blue) and a rock.
constexpr int kWood2 = kCatalogueSize, kWood1 = kCatalogueSize + 1, kRock = kCatalogueSize + 2;

/// The fixture's catalogue with the obstacles appended after its own entries.
inline std::string CatalogueWithObstacles() {
    nlohmann::json catalogue = nlohmann::json::parse(kCatalogue);
    catalogue["items"].push_back({{"sprite", "wood_2"},
                                  {"color", "BLUE"},
                                  {"itemType", "Breakable"},
                                  {"appearBallAfterDestroyNum", kWood1}});
    catalogue["items"].push_back({{"sprite", "wood_1"},
                                  {"color", "BLUE"},
                                  {"itemType", "Breakable"},
                                  {"appearBallAfterDestroyNum", kBlue}});
    catalogue["items"].push_back({{"sprite", "rock"}, {"color", "Unbreakable"}, {"itemType", "Simple"}});
    return catalogue.dump();
}

/// One row of eleven cells from a compact text such as "1 1 2 0 ...".
inline std::string Row(const std::string& cells) {
    return cells + "\n";
}

class BoardPlay : public GameWorld {
protected:
    BoardPlay() {
        auto error = LevelEditorBase::THIS->LoadFromJson(CatalogueWithObstacles());
        EXPECT_FALSE(error) << *error;
    }

    /// Opens the level and runs until the board stands still and play has begun.
    void Play(const std::string& board, int mode = 2, int moves = 30) {
        int rows = static_cast<int>(std::count(board.begin(), board.end(), '\n'));
        Open(Level(mode, rows, board, moves));
        RunUntilBoardStill();
        ASSERT_TRUE(world.RunUntil([this] { return Status() == GameState::Playing; }, 600));
        mainscript::score = 0;
        log.Clear();
    }

    mainscript& Controller() { return *mainscript::Instance(); }
    const ItemKind& Kind(int index) { return LevelEditorBase::THIS->items.at(static_cast<size_t>(index)); }

    /// A bubble of catalogue entry `index` resting in the free cell (row, col), as a shot leaves it.
    Ball& Place(int row, int col, int index) {
        Square& cell = Cell(row, col);
        Ball* ball =
            Builder().createBall(cell.transform().position(), Kind(index).color, false, row, &Kind(index));
        cell.setBusy(ball);
        return *ball;
    }

    /// The two matching runs an ordinary settled shot makes.
    void Settle(Ball& shot) {
        shot.DestroyMatchColors();
        shot.DestroyMatchColors();
    }

    /// Runs until `ball` is gone (or `frames` have run).
    bool RunUntilGone(const engine::Ref<Ball>& ball, int frames = 300) {
        return world.RunUntil([&] { return !ball; }, frames);
    }

    /// Replaces the combo list with clips named combo0..combo4.
    void NameComboClips() {
        SoundBase& sound = *SoundBase::Instance();
        sound.combo.clear();
        for (int i = 0; i < 5; ++i) {
            auto clip = std::make_shared<engine::AudioClip>();
            clip->name = "combo" + std::to_string(i);
            sound.combo.push_back(clip);
        }
    }
    std::vector<std::string> PlayedComboClips() {
        std::vector<std::string> out;
        for (const std::string& name : world.audio().recording()->Names())
            if (name.starts_with("combo")) out.push_back(name);
        return out;
    }
    void ForgetPlayedClips() { world.audio().recording()->played.clear(); }
};

} // namespace boardplay
