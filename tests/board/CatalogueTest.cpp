/*
 * Checks how LevelEditorBase reads its item catalogue and settings, and how entries are found
 * afterwards. LoadFromJson returns an optional message, where no value means success, while
 * LoadCatalogue fetches the asset, logs what went wrong and returns a bool. A refused text must
 * leave the earlier content as it was. Entries look up their successor through the static
 * LevelEditorBase::THIS, which is shared by all worlds, so the order in which components are
 * created and destroyed matters to several tests.
 */
#include <gtest/gtest.h>

#include "board/LevelEditorBase.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/World.h"

namespace {

// Replaces the list of asset roots instead of adding to it, so a world made from this looks for
// assets under the given directory only.
engine::WorldConfig WithRoot(std::filesystem::path root) {
    engine::WorldConfig config;
    config.assetRoots = {std::move(root)};
    return config;
}

// The world owns the component, so the reference is good only while that world lives. Adding it
// also makes it LevelEditorBase::THIS.
LevelEditorBase& MakeBase(engine::World& world) {
    return world.CreateGameObject("LevelEditorBase").AddComponent<LevelEditorBase>();
}

// The settings all differ from the defaults, so one that is skipped shows up. Entry 0 is empty but
// for a comment, entry 1 names each field, and entry 2 relies on defaults for what it leaves out.
const char* kThreeEntries = R"({
  "_comment": "designer notes are ignored",
  "showPopupScores": true, "CostIfRefill": 7, "FirstGems": 3, "FailedCost": 9, "ExtraFailedMoves": 4,
  "items": [
    {"_comment": "unused"},
    {"sprite": "wood", "color": "ORANGE", "itemType": "Breakable", "powerUp": "NONE",
     "prefab": "Prefabs/Crack", "applyingPrefab": "Behind", "onDestroyEffect": "Particles/Chips",
     "appearBallAfterDestroyNum": 0},
    {"sprite": "ball_red", "color": "RED"}
  ]
})";

} // namespace

TEST(Catalogue, FreshObjectHoldsTheDefaults) {
    engine::World world;
    const auto& base = MakeBase(world);
    EXPECT_FALSE(base.showPopupScores);
    EXPECT_EQ(base.CostIfRefill, 12);
    EXPECT_EQ(base.FirstGems, 20);
    EXPECT_EQ(base.FailedCost, 0);
    EXPECT_EQ(base.ExtraFailedMoves, 5);
    EXPECT_TRUE(base.items.empty());
}

TEST(Catalogue, ReadsSettingsAndEveryEntryField) {
    engine::World world;
    auto& base = MakeBase(world);
    // A returned value is the error, so false means that the text was accepted.
    ASSERT_FALSE(base.LoadFromJson(kThreeEntries));
    EXPECT_TRUE(base.showPopupScores);
    EXPECT_EQ(base.CostIfRefill, 7);
    EXPECT_EQ(base.FirstGems, 3);
    EXPECT_EQ(base.FailedCost, 9);
    EXPECT_EQ(base.ExtraFailedMoves, 4);
    ASSERT_EQ(base.items.size(), 3u);
    const ItemKind& wood = base.items[1];
    EXPECT_EQ(wood.spriteName, "wood");
    EXPECT_EQ(wood.color, ItemColor::ORANGE);
    EXPECT_EQ(wood.itemType, ItemTypes::Breakable);
    EXPECT_EQ(wood.powerUp, Powerups::NONE);
    EXPECT_EQ(wood.prefab, "Prefabs/Crack");
    EXPECT_EQ(wood.applyingPrefab, ApplyingPrefabTypes::Behind);
    EXPECT_EQ(wood.onDestroyEffect, "Particles/Chips");
    EXPECT_EQ(wood.appearBallAfterDestroyNum, 0);
    // Entry 0 has no sprite but still gets an empty name, which keeps positions in the list equal
    // to catalogue indices.
    EXPECT_EQ(base.GetItemsName(), (std::vector<std::string>{"", "wood", "ball_red"}));
    EXPECT_EQ(base.IndexRange(), "0..2");
}

TEST(Catalogue, MissingSettingsKeepTheirValues) {
    engine::World world;
    auto& base = MakeBase(world);
    // Items is the one key that cannot be left out; settings and entry fields fall back to what
    // the component or a new entry already holds.
    ASSERT_FALSE(base.LoadFromJson(R"({"items": [{}, {"color": "RED"}]})"));
    EXPECT_EQ(base.CostIfRefill, 12);
    EXPECT_EQ(base.items[1].itemType, ItemTypes::Simple);
    EXPECT_TRUE(base.items[1].prefab.empty());
}

TEST(Catalogue, BrokenCatalogueIsReportedAndChangesNothing) {
    struct Case {
        const char* json;
        const char* message;
    };
    // The messages are compared in full, including the path to the faulty spot. Some cases also
    // fix which fault is named first: "Items" is reported as an unknown field and not as a missing
    // list, and a wrong setting is reported although the single empty entry beside it could not be
    // shot either.
    const std::vector<Case> cases = {
        {"{ \"items\": [", "catalogue is not valid JSON"},
        {"[1, 2]", "catalogue: expected an object at the top"},
        {R"({"FirstGems": 1})", "catalogue: items: expected a list of entries"},
        {R"({"items": []})", "catalogue: items: the catalogue needs at least entry 0"},
        {R"({"items": [{}, {"color": "PINK"}]})", "catalogue: items[1].color: unknown name \"PINK\""},
        {R"({"items": [{}, {"colour": "RED"}]})", "catalogue: items[1].colour: unknown field"},
        {R"({"items": [{"itemType": 2}]})", "catalogue: items[0].itemType: expected a text"},
        {R"({"items": [7]})", "catalogue: items[0]: expected an object"},
        {R"({"CostIfRefill": "12", "items": [{}]})", "catalogue: CostIfRefill: expected a whole number"},
        {R"({"FailedCost": 1.5, "items": [{}]})", "catalogue: FailedCost: expected a whole number"},
        {R"({"showPopupScores": 1, "items": [{}]})", "catalogue: showPopupScores: expected true or false"},
        {R"({"items": [{}, {"appearBallAfterDestroyNum": 2}]})",
         "catalogue: items[1].appearBallAfterDestroyNum: 2 is outside the catalogue (0..1)"},
        {R"({"Items": [{}]})", "catalogue: Items: unknown field"},
        // Entry 0 is never placed, and random, rock and cub entries are never loaded into the launcher.
        {R"({"items": [{}, {"color": "random"}, {"color": "Unbreakable"}, {"color": "RED", "itemType": "Cub"}]})",
         "catalogue: items: no entry can be shot: the launcher needs a Simple entry of a colour"},
    };
    engine::World world;
    auto& base = MakeBase(world);
    // Loads good content first, because 3 entries and a cost of 7 differ from a fresh component (0
    // and 12). The same component serves all cases, so a partial change would be noticed.
    ASSERT_FALSE(base.LoadFromJson(kThreeEntries));
    for (const auto& c : cases) {
        auto error = base.LoadFromJson(c.json);
        // Has to stop the test on success, since the next line dereferences the optional.
        ASSERT_TRUE(error) << c.json;
        EXPECT_EQ(*error, c.message);
        EXPECT_EQ(base.items.size(), 3u) << c.json;
        EXPECT_EQ(base.CostIfRefill, 7) << c.json;
    }
}

TEST(Catalogue, LoadCatalogueLogsAMissingOrBrokenAsset) {
    const auto dir = std::filesystem::path(BUBBLECUB_TEST_DATA) / "levels" / "broken-catalogue";
    engine::World world(WithRoot(dir));
    auto& base = MakeBase(world);
    // One capture covers both halves: a catalogue that exists but is broken, then a root without
    // any.
    engine::LogCapture capture;
    EXPECT_FALSE(base.LoadCatalogue(world.assets()));
    EXPECT_TRUE(capture.HasFragment("items[2].itemType: unknown name \"Cubb\""));
    EXPECT_TRUE(base.items.empty());

    engine::World empty(WithRoot(dir / "nothing-here"));
    auto& other = MakeBase(empty);
    EXPECT_FALSE(other.LoadCatalogue(empty.assets()));
    EXPECT_TRUE(capture.Has(engine::LogLevel::Error, "Item catalogue not found: LevelEditorBase.json"));
}

TEST(Catalogue, TheMostRecentInstanceIsTHIS) {
    engine::World world;
    // The object is kept for destroying it, the component pointer for comparing it with THIS.
    auto& first = world.CreateGameObject("a");
    auto* firstBase = &first.AddComponent<LevelEditorBase>();
    EXPECT_EQ(LevelEditorBase::THIS, firstBase);
    auto& second = world.CreateGameObject("b");
    auto* secondBase = &second.AddComponent<LevelEditorBase>();
    EXPECT_EQ(LevelEditorBase::THIS, secondBase);
    // The older component must not clear THIS as it goes, for by now it points to the newer one.
    // Destroying the one it does point to resets it to null, so it never dangles.
    world.DestroyImmediate(first);
    EXPECT_EQ(LevelEditorBase::THIS, secondBase) << "destroying an older copy leaves THIS alone";
    world.DestroyImmediate(second);
    EXPECT_EQ(LevelEditorBase::THIS, nullptr);
}

TEST(Catalogue, TemplateBuildsALoadedCatalogue) {
    engine::World world;
    // The template has to be registered before Instantiate can build an object by that name.
    LevelEditorBase::RegisterTemplate(world);
    engine::LogCapture quiet; // the art is drawn elsewhere; missing sprites only warn
    engine::GameObject* object = world.Instantiate(LevelEditorBase::kAssetName, {0, 0, 0});
    ASSERT_TRUE(object);
    auto* base = object->GetComponent<LevelEditorBase>();
    ASSERT_TRUE(base);
    EXPECT_EQ(LevelEditorBase::THIS, base);
    EXPECT_GT(base->items.size(), 1u);
    // Both a missing asset and a refused text log a message containing this word, so its absence
    // shows that loading raised no complaint, while warnings about sprites are let through.
    EXPECT_FALSE(quiet.HasFragment("catalogue"));
}

TEST(Catalogue, ResolveSpritesLoadsTheNamedPictures) {
    engine::World world;
    auto& base = MakeBase(world);
    ASSERT_FALSE(base.LoadFromJson(R"({"items": [{}, {"sprite": "ball_test"}, {"sprite": "nowhere"}]})"));
    auto sprite = std::make_shared<engine::Sprite>("ball_test", 1, 1, std::vector<std::uint32_t>{0});
    // The entry says "ball_test" and the picture is stored under "Sprites/ball_test"; the prefix
    // is added when sprites are resolved.
    world.assets().AddSprite("Sprites/ball_test", sprite);
    engine::LogCapture quiet;
    base.ResolveSprites(world.assets());
    EXPECT_FALSE(base.items[0].sprite);
    EXPECT_EQ(base.items[1].sprite, sprite);
    // A name without a picture leaves the sprite empty and does not stop the others from
    // resolving.
    EXPECT_FALSE(base.items[2].sprite);
}

TEST(Catalogue, NextBallAfterDestroyLooksUpTheCatalogue) {
    engine::World world;
    // Belongs to no catalogue. Its index is looked up in whichever one THIS points to, so no
    // LevelEditorBase may be alive at this point.
    ItemKind orphan;
    orphan.appearBallAfterDestroyNum = 1;
    {
        engine::LogCapture capture;
        EXPECT_EQ(orphan.GetNextBallAfterDestroy(), nullptr);
        EXPECT_TRUE(capture.HasFragment("no item catalogue"));
    }
    auto& base = MakeBase(world);
    ASSERT_FALSE(base.LoadFromJson(kThreeEntries));
    EXPECT_EQ(orphan.GetNextBallAfterDestroy(), &base.items[1]);
    // One past the last index, 2.
    orphan.appearBallAfterDestroyNum = 3;
    engine::LogCapture capture;
    EXPECT_EQ(orphan.GetNextBallAfterDestroy(), nullptr);
    EXPECT_TRUE(capture.HasFragment("index 3 is outside the catalogue (0..2)"));
}

TEST(Catalogue, EnumNamesRoundTrip) {
    // The bounds are written out, so a new enumerator is tested only once they are raised. Colours
    // are walked from 1, the other enums from 0.
    for (int v = 1; v <= 8; ++v) {
        auto color = static_cast<ItemColor>(v);
        EXPECT_EQ(ItemColorFromString(ToString(color)), color);
    }
    for (int v = 0; v <= 4; ++v) {
        EXPECT_EQ(ItemTypesFromString(ToString(static_cast<ItemTypes>(v))), static_cast<ItemTypes>(v));
        EXPECT_EQ(PowerupsFromString(ToString(static_cast<Powerups>(v))), static_cast<Powerups>(v));
    }
    for (int v = 0; v <= 2; ++v) {
        EXPECT_EQ(ApplyingPrefabTypesFromString(ToString(static_cast<ApplyingPrefabTypes>(v))),
                  static_cast<ApplyingPrefabTypes>(v));
    }
    EXPECT_STREQ(ToString(TargetType::RescuePets), "RescuePets");
    EXPECT_FALSE(ItemColorFromString("blue")) << "names are case-sensitive";
}
