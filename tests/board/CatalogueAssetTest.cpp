// The designer catalogue in assets/: level files name its entries by index, so the indices
// listed here must not move.

#include <gtest/gtest.h>

#include "board/LevelEditorBase.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace {

// One expected catalogue entry. The index is its position in items, the number a level file
// writes, so reordering the asset would change the boards of existing levels.
struct Entry {
    int index;
    ItemTypes type;
    ItemColor color;
    Powerups powerUp;
    const char* sprite;
    // Index of the entry that replaces this one when it is destroyed, 0 for none: 19 (wood_2)
    // becomes 20 (wood_1), and 21 (frozen) becomes 7.
    int next;
};

using enum ItemTypes;
using enum ItemColor;
using enum Powerups;

// clang-format off
const Entry kEntries[] = {
    {1,  Simple,    BLUE,        NONE,   "ball_blue",      0},
    {2,  Simple,    GREEN,       NONE,   "ball_green",     0},
    {3,  Simple,    RED,         NONE,   "ball_red",       0},
    {4,  Simple,    VIOLET,      NONE,   "ball_violet",    0},
    {5,  Simple,    YELLOW,      NONE,   "ball_yellow",    0},
    {6,  Simple,    ORANGE,      NONE,   "ball_orange",    0},
    {7,  Simple,    random,      NONE,   "ball_blue",      0},
    {8,  Cub,       BLUE,        NONE,   "cub_blue",       0},
    {9,  Cub,       GREEN,       NONE,   "cub_green",      0},
    {10, Cub,       RED,         NONE,   "cub_red",        0},
    {11, Cub,       VIOLET,      NONE,   "cub_violet",     0},
    {12, Cub,       YELLOW,      NONE,   "cub_yellow",     0},
    {13, Cub,       ORANGE,      NONE,   "cub_orange",     0},
    {14, Cub,       random,      NONE,   "cub_blue",       0},
    {15, Extra,     RED,         FIRE,   "powerup_fire",   0},
    {16, Extra,     GREEN,       GROW,   "powerup_grow",   0},
    {17, Extra,     BLUE,        WATER,  "powerup_water",  0},
    {18, Extra,     YELLOW,      TRIPLE, "powerup_triple", 0},
    {19, Breakable, ORANGE,      NONE,   "wood_2",         20},
    {20, Breakable, ORANGE,      NONE,   "wood_1",         0},
    {21, Breakable, BLUE,        NONE,   "frozen",         7},
    {22, Simple,    Unbreakable, NONE,   "rock",           0},
    {23, Rotation,  Unbreakable, NONE,   "center",         0},
};
// clang-format on

class CatalogueAsset : public ::testing::Test {
protected:
    // The component lives in the world, so world has to be declared before base: members are
    // initialised in declaration order. GoogleTest builds a new fixture for each test, which is
    // why each one loads the catalogue again.
    CatalogueAsset() : base(world.CreateGameObject("LevelEditorBase").AddComponent<LevelEditorBase>()) {}
    engine::World world;
    LevelEditorBase& base;
};

} // namespace

TEST_F(CatalogueAsset, LoadsWithTheDesignerSettings) {
    engine::LogCapture capture;
    ASSERT_TRUE(base.LoadCatalogue(world.assets()));
    EXPECT_TRUE(base.showPopupScores) << "the points of every bubble rise from it";
    EXPECT_EQ(base.CostIfRefill, 12);
    EXPECT_EQ(base.FirstGems, 20);
    // Of the four numbers, only this one differs from the value a fresh component holds (0), so it
    // shows that the settings were read and not just left alone.
    EXPECT_EQ(base.FailedCost, 10);
    EXPECT_EQ(base.ExtraFailedMoves, 5);
}

TEST_F(CatalogueAsset, IndicesStayWhereLevelFilesExpectThem) {
    ASSERT_TRUE(base.LoadCatalogue(world.assets()));
    // The table leaves out entry 0, hence 23 + 1 = 24. An entry appended to the asset fails here
    // until it is listed, and the check also keeps the indexing below in range.
    ASSERT_EQ(base.items.size(), std::size(kEntries) + 1);
    EXPECT_TRUE(base.items[0].spriteName.empty()) << "entry 0 is the empty cell";
    for (const Entry& e : kEntries) {
        const ItemKind& kind = base.items[static_cast<size_t>(e.index)];
        EXPECT_EQ(kind.itemType, e.type) << e.index;
        EXPECT_EQ(kind.color, e.color) << e.index;
        EXPECT_EQ(kind.powerUp, e.powerUp) << e.index;
        EXPECT_EQ(kind.spriteName, e.sprite) << e.index;
        EXPECT_EQ(kind.appearBallAfterDestroyNum, e.next) << e.index;
    }
}

TEST_F(CatalogueAsset, BreakableChainsEndInABubbleThatPops) {
    ASSERT_TRUE(base.LoadCatalogue(world.assets()));
    for (size_t i = 0; i < base.items.size(); ++i) {
        // Points into items instead of copying, because the last check compares addresses to tell
        // the starting entry from one reached through the chain. That lets rock and center be
        // Unbreakable themselves, while no chain may lead to them.
        const ItemKind* kind = &base.items[i];
        for (int cracks = 0; kind->itemType == ItemTypes::Breakable && kind->appearBallAfterDestroyNum > 0;
             ++cracks) {
            // Five steps are allowed and a sixth fails, so a chain that returns to itself cannot
            // run forever.
            ASSERT_LT(cracks, 5) << "chain from " << i << " loops";
            kind = kind->GetNextBallAfterDestroy();
            // The lookup gives null for an index outside the catalogue, and the loop condition
            // would dereference it.
            ASSERT_TRUE(kind);
        }
        // A bubble that only a forced destruction removes would stall a chain.
        EXPECT_TRUE(kind->color != ItemColor::Unbreakable || kind == &base.items[i]) << i;
    }
}
