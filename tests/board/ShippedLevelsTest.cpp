// The shipped levels as a player meets them: at least sixty, every goal kind, and each bubble kind,
// power-up, goal kind and lamp first met on the level whose tutorial introduces it, never before.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "ShippedLevels.h"
#include "board/LevelData.h"
#include "board/LevelEditorBase.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace fs = std::filesystem;

namespace {

// What one level holds.
struct Contents {
    // These defaults stand for a board where nothing was counted; Read fills them from the parsed
    // level.
    TargetType goal = TargetType::RescuePets;
    std::map<Powerups, int> powerUps;
    int rocks = 0, wood = 0, frozen = 0, cubs = 0, centres = 0;
    std::array<std::int32_t, 4> lamps{};
};

// Building the fixture reads the whole set of levels, so each test starts with `levels` complete.
// LevelData is static and outlives a fixture, hence the Reset at both ends.
class ShippedLevels : public ::testing::Test {
protected:
    ShippedLevels() : catalogue(world.CreateGameObject("LevelEditorBase").AddComponent<LevelEditorBase>()) {
        LevelData::Reset();
        // The catalogue has to be loaded before the first Read, which looks up each board cell in
        // its items.
        EXPECT_TRUE(catalogue.LoadCatalogue(world.assets()));
        // Counting stops at the first number without a file, so a gap in the numbering would hide
        // the levels after it. Level n lands at index n - 1.
        for (int n = 1; fs::exists(ShippedLevelFile(n)); ++n)
            levels.push_back(Read(n));
    }
    ~ShippedLevels() override { LevelData::Reset(); }

    Contents Read(int n) {
        std::ifstream in(ShippedLevelFile(n), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // The level is parsed into static state, so Reset comes first and the results are copied
        // into `c` before the next Read replaces them.
        LevelData::Reset();
        engine::LogCapture quiet;
        EXPECT_TRUE(LevelData::ProcessGameDataFromString(world, text.str())) << "level " << n;
        Contents c;
        c.goal = LevelData::GetTarget();
        c.lamps = LevelData::powerups;
        for (std::int32_t v : LevelData::map) {
            // Only positive cells are item numbers, and they index the catalogue directly.
            if (v <= 0) continue;
            const ItemKind& kind = catalogue.items[static_cast<size_t>(v)];
            if (kind.itemType == ItemTypes::Extra) ++c.powerUps[kind.powerUp];
            if (kind.itemType == ItemTypes::Cub) ++c.cubs;
            if (kind.itemType == ItemTypes::Rotation) ++c.centres;
            // A rock needs both the Unbreakable colour and the Simple type; the colour alone does
            // not count.
            if (kind.color == ItemColor::Unbreakable && kind.itemType == ItemTypes::Simple) ++c.rocks;
            // The conditional picks a counter and ++ raises it. Any Breakable whose sprite is not
            // "frozen" counts as wood.
            if (kind.itemType == ItemTypes::Breakable) ++(kind.spriteName == "frozen" ? c.frozen : c.wood);
        }
        return c;
    }

    // The first level (1-based) on which `has` holds, or 0.
    int FirstWith(const std::function<bool(const Contents&)>& has) const {
        for (size_t i = 0; i < levels.size(); ++i)
            if (has(levels[i])) return static_cast<int>(i) + 1;
        // Levels count from 1, so 0 cannot be mistaken for one, and a kind that is never met fails
        // the comparison with its expected level.
        return 0;
    }

    // Must stay above `catalogue`: members are initialised in this order, and the catalogue
    // component is created in this world.
    engine::World world;
    LevelEditorBase& catalogue;
    std::vector<Contents> levels;
};

// Lamp switches in the order of the POWERUPS line.
constexpr Powerups kLampOrder[] = {Powerups::FIRE, Powerups::GROW, Powerups::WATER, Powerups::TRIPLE};

} // namespace

TEST_F(ShippedLevels, EachKindIsFirstMetOnTheLevelOfItsTutorial) {
    ASSERT_GE(levels.size(), 60u);
    struct FirstMeeting {
        const char* what;
        int level;
        std::function<bool(const Contents&)> has;
    };
    // Equality catches a kind that comes too early as well as too late: for the triple bubble,
    // levels 1 to 10 must have none and level 11 at least one.
    const FirstMeeting meetings[] = {
        {"a Top goal", 7, [](const Contents& c) { return c.goal == TargetType::Top; }},
        {"a fire bubble", 8, [](const Contents& c) { return c.powerUps.count(Powerups::FIRE) > 0; }},
        {"a triple bubble", 11, [](const Contents& c) { return c.powerUps.count(Powerups::TRIPLE) > 0; }},
        {"a rock", 13, [](const Contents& c) { return c.rocks > 0; }},
        {"a lamp", 15,
         [](const Contents& c) {
             return std::any_of(c.lamps.begin(), c.lamps.end(), [](int on) { return on; });
         }},
        {"a Round goal", 17, [](const Contents& c) { return c.goal == TargetType::Round; }},
        {"a grow bubble", 20, [](const Contents& c) { return c.powerUps.count(Powerups::GROW) > 0; }},
        {"a frozen bubble", 21, [](const Contents& c) { return c.frozen > 0; }},
        {"a water bubble", 26, [](const Contents& c) { return c.powerUps.count(Powerups::WATER) > 0; }},
        {"a wooden bubble", 31, [](const Contents& c) { return c.wood > 0; }},
    };
    for (const FirstMeeting& m : meetings)
        EXPECT_EQ(FirstWith(m.has), m.level) << m.what;
}

TEST_F(ShippedLevels, ALampOnlyHandsOutAPowerUpThePlayerHasMetOnTheBoard) {
    // Maps a power-up to the first level whose board holds it. Entries are never removed, so a
    // meeting counts for all later levels.
    std::map<Powerups, int> met;
    for (size_t i = 0; i < levels.size(); ++i) {
        // The board is noted before the lamps are checked, so a lamp may hand out a power-up that
        // first appears on the same level.
        for (const auto& [power, count] : levels[i].powerUps)
            if (!met.count(power)) met[power] = static_cast<int>(i) + 1;
        for (size_t lamp = 0; lamp < std::size(kLampOrder); ++lamp) {
            // Lamp i belongs to kLampOrder[i]; a switch of 0 is off and asks for nothing.
            if (!levels[i].lamps[lamp]) continue;
            EXPECT_TRUE(met.count(kLampOrder[lamp]))
                << "level " << i + 1 << " lamp " << ToString(kLampOrder[lamp]);
        }
    }
}

TEST_F(ShippedLevels, EveryGoalKindIsPlayedAndEachLevelHasWhatItsGoalNeeds) {
    std::map<TargetType, int> goals;
    for (size_t i = 0; i < levels.size(); ++i) {
        const Contents& c = levels[i];
        ++goals[c.goal];
        const std::string level = "level " + std::to_string(i + 1);
        if (c.goal == TargetType::RescuePets) {
            EXPECT_GT(c.cubs, 0) << level;
        }
        // Checked both ways: a Round level has exactly one centre, and a level with another goal
        // has none.
        EXPECT_EQ(c.centres, c.goal == TargetType::Round ? 1 : 0)
            << level << ": a centre belongs to a round board";
    }
    // A goal that no level uses reads as 0 from the map and so fails its minimum.
    EXPECT_GE(goals[TargetType::RescuePets], 20);
    EXPECT_GE(goals[TargetType::Top], 5);
    EXPECT_GE(goals[TargetType::Round], 5);
}
