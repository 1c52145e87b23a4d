// The win sequence played through the real game scene: the shot that frees the last cub, the
// bonus bubbles of the moves left, and what the store holds at each moment.

#include "shooting/ShotFixture.h"

#include <filesystem>
#include <map>

#include "progress/InitScript.h"
#include "progress/SettingsStoreMapProgressManager.h"
#include "shooting/ColorManager.h"

using namespace gameworld;
namespace fs = std::filesystem;

namespace {

// Two red rows with a red cub at the end: one red shot pops them all and frees the cub.
std::string RedRowsAndCub(int moves) {
    return Level(2, 2, Rows(1, kRed) + "3 3 3 3 3 3 3 3 3 3 7\n", moves);
}

fs::path StoreFile() {
    return fs::temp_directory_path() / ("bubblecub-win-" + std::to_string(::getpid())) / "settings.db";
}

engine::WorldConfig WithStoreFile() {
    fs::remove_all(StoreFile().parent_path());
    fs::create_directories(StoreFile().parent_path());
    engine::WorldConfig config;
    config.storeFile = StoreFile();
    return config;
}

class WinSequenceTest : public ShotWorld {
protected:
    WinSequenceTest() : ShotWorld(WithStoreFile()) {}
    ~WinSequenceTest() override { fs::remove_all(StoreFile().parent_path()); }

    /// Opens the level and shoots one red bubble into the red row.
    void ShootTheWinningShot(int moves) {
        Play(RedRowsAndCub(moves));
        Loaded()->GetComponent<ColorManager>()->SetColor(ItemColor::RED);
        Shoot(Cell(0, 5).transform().position().xy());
    }
    /// What a player who quits now finds on the next start: only what was committed.
    int Saved(const std::string& key) {
        engine::SettingsStore saved(StoreFile());
        return saved.GetInt(key);
    }
    int SavedStars() { return Saved(SettingsStoreMapProgressManager::GetLevelKey(42)); }
};

TEST_F(WinSequenceTest, TheWinIsInTheStoreTheFrameItIsDecidedAndTheBonusPaysOnlyTheDifference) {
    ShootTheWinningShot(100);
    int gems = InitScript::Gems;
    ASSERT_TRUE(world.RunUntil([this] { return Status() == GameState::WinProccess; }, 600));
    EXPECT_GE(SavedStars(), 1) << "a player who quits now keeps the win";
    int savedScore = Saved("Score42");
    EXPECT_GT(savedScore, 0);
    EXPECT_LE(savedScore, mainscript::score);
    EXPECT_EQ(Saved("Gems"), gems + GameEvent::GemReward(savedScore));
    ASSERT_GE(GameEvent::GemReward(savedScore), 1) << "the fixture must pay at the decision already";

    ASSERT_TRUE(world.RunUntil([this] { return Status() == GameState::WinMenu; }, 3000));
    ASSERT_GT(GameEvent::GemReward(mainscript::score), GameEvent::GemReward(savedScore))
        << "the fixture's bonus must raise the reward";
    EXPECT_EQ(Saved("Score42"), mainscript::score);
    EXPECT_EQ(SavedStars(), Controller().stars);
    EXPECT_EQ(mainscript::reward, GameEvent::GemReward(mainscript::score));
    EXPECT_EQ(Saved("Gems"), gems + mainscript::reward) << "the reward is paid once, not once per save";
    EXPECT_EQ(InitScript::Gems, gems + mainscript::reward);
}

TEST_F(WinSequenceTest, EachMoveLeftFliesUpAsABonusBubblePopsAndPaysTen) {
    ShootTheWinningShot(8);
    ASSERT_TRUE(world.RunUntil([this] { return Status() == GameState::WinProccess; }, 600));
    int movesLeft = static_cast<int>(LevelData::LimitAmount());
    ASSERT_GT(movesLeft, 0);

    struct Bonus {
        engine::Ref<Ball> ball;
        float sentAt = 0, highest = -100;
        int paid = 0;
    };
    std::map<std::uint64_t, Bonus> bonus;
    auto paid = Ball::OnScored.Add([&](const Ball& ball, int points) {
        if (auto it = bonus.find(ball.gameObject().id()); it != bonus.end()) it->second.paid += points;
    });
    Square& second = Slot("boxSecond");
    Ball* waiting = second.Busy();
    for (int frame = 0; frame < 3000 && Status() == GameState::WinProccess; ++frame) {
        float moves = LevelData::LimitAmount();
        world.Frame();
        // A move fired off takes the bubble that waited in the next slot.
        if (LevelData::LimitAmount() < moves && waiting && second.Busy() != waiting)
            bonus[waiting->gameObject().id()] = {waiting, waiting->transform().position().y};
        waiting = second.Busy();
        for (auto& [id, b] : bonus)
            if (b.ball) b.highest = std::max(b.highest, b.ball->transform().position().y);
    }
    Ball::OnScored.Remove(paid);

    EXPECT_EQ(static_cast<int>(bonus.size()), movesLeft);
    for (const auto& [id, b] : bonus) {
        EXPECT_GT(b.highest, b.sentAt + 1) << "a bonus bubble flies up";
        EXPECT_EQ(b.paid, 10) << "and pops for ten points";
        EXPECT_FALSE(b.ball) << "and is gone";
    }
}

TEST_F(WinSequenceTest, MovesBeyondWhatAFloatCountsStillEndTheWinSequence) {
    ByHand();
    ShootTheWinningShot(8);
    // More moves than a float can count down one by one.
    LevelData::SetLimitAmount(33554432.0f);
    ASSERT_TRUE(world.RunUntil([this] { return Status() == GameState::WinProccess; }, 600));
    EXPECT_TRUE(world.RunUntil([this] { return Status() == GameState::WinMenu; }, 20000));
    EXPECT_EQ(LevelData::LimitAmount(), 0);
}

} // namespace
