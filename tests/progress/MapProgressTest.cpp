// The map as the player meets it coming back from levels: a marker for every level file laid out
// clear of trees and edges, the walk to a newly opened level with its stars and its lock, the
// note a locked marker gives, and the small life of the meadow.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "ShippedLevels.h"
#include "app/MapLayout.h"
#include "app/Scenes.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiText.h"
#include "platform/World.h"
#include "progress/LevelsMap.h"
#include "progress/MapCamera.h"
#include "progress/MapProgressAnimator.h"
#include "progress/SettingsStoreMapProgressManager.h"
#include "text/LanguagePack.h"

namespace fs = std::filesystem;
using engine::Vector2;

namespace {

// A test writes progress into the store first, then calls Open, and then reads the map through the
// helpers. Marker, Character, Pivot and News look the map up again on every call, so they still
// work after a second Open in the same test.
class MapProgressTest : public ::testing::Test {
protected:
    MapProgressTest() {
        // The language pack is static and shared by the whole test run, so it is reset before use.
        // English is fixed because one test looks for an English phrase in the locked note.
        QuillonGames::LanguagePack::Reset();
        QuillonGames::LanguagePack::SetDeviceLanguage("English");
        QuillonGames::LanguagePack::SetAssets(&world.assets());
        RegisterScenes(world);
        // Both events are static and outlive the fixture, while the handlers capture this. The
        // returned ids are kept so that the destructor can take the handlers off again.
        reached_ = LevelsMap::LevelReached.Add(
            [this](LevelsMap*, const LevelReachedEventArgs& args) { arrivals.push_back(args.Number()); });
        selected_ =
            LevelsMap::LevelSelected.Add([this](LevelsMap*, const LevelReachedEventArgs&) { ++selected; });
    }
    // The handlers are removed here because the members they write to are destroyed right after
    // this body. A handler left behind would write into a dead fixture when a later test opens a
    // map.
    ~MapProgressTest() override {
        QuillonGames::LanguagePack::Reset();
        LevelsMap::LevelReached.Remove(reached_);
        LevelsMap::LevelSelected.Remove(selected_);
    }

    // Call this before Open, so that the loading map already finds the stars in the store.
    void Stars(int level, int stars) {
        world.store().SetInt(SettingsStoreMapProgressManager::GetLevelKey(level), stars);
    }
    // What the map showed when it was last open.
    void LastShown(int highestOpen, const std::string& stars) {
        // The stars string holds one digit for each completed level, from level 1 up. A highest
        // open level of 2 with "3" means that level 1 was shown with three stars.
        world.store().SetInt(MapProgressAnimator::kShownLevelKey, highestOpen);
        world.store().SetString(MapProgressAnimator::kShownStarsKey, stars);
    }
    LevelsMap& Open() {
        world.LoadSceneNow("map");
        world.RunFrames(2);
        return *LevelsMap::Instance();
    }
    MapLevel& Marker(int number) { return *LevelsMap::Instance()->GetLevel(number); }
    Vector2 Character() { return LevelsMap::Instance()->WaypointsMover->transform().position().xy(); }
    Vector2 Pivot(int number) { return Marker(number).PathPivot->transform().position().xy(); }
    MapProgressAnimator& News() { return *world.FindObjectOfType<MapProgressAnimator>(); }
    // The point is given in world units and turned into screen pixels through the current camera.
    // Press and release fall in different frames, so the game sees a press that begins and then
    // ends.
    void Tap(Vector2 worldPoint) {
        Vector2 screen = world.mainCamera()->WorldToScreenPoint(engine::Vector3(worldPoint)).xy();
        world.input().MouseMove(screen);
        world.RunFrames(1);
        world.input().MouseDown(screen);
        world.RunFrames(1);
        world.input().MouseUp(screen);
        world.RunFrames(3);
    }
    // Scales of the stars in a marker's picture of `count` stars.
    std::vector<float> StarScales(int level, int count) {
        // The array is indexed by the star count, so count must lie between 0 and 3. The pictures
        // are separate objects, one for each count.
        MapLevel::Part* groups[] = {&Marker(level).SolidStars0, &Marker(level).SolidStars1,
                                    &Marker(level).SolidStars2, &Marker(level).SolidStars3};
        std::vector<float> scales;
        for (engine::Transform* star : (*groups[count])->transform().children())
            scales.push_back(star->localScale().x);
        return scales;
    }

    engine::World world;
    std::vector<int> arrivals;
    int selected = 0;

private:
    int reached_ = 0, selected_ = 0;
};

} // namespace

TEST_F(MapProgressTest, EveryLevelFileHasAMarkerClearOfTheEdgesAndTheTreesAndTheMapHasAnEnd) {
    Open();
    const int levels = ShippedLevelCount();
    ASSERT_GE(levels, 10);
    // This has to hold before the loop below, which asks for the marker of each number up to
    // levels and uses it without a null check.
    ASSERT_EQ(static_cast<int>(LevelsMap::Instance()->GetMapLevels().size()), levels);
    engine::Camera& camera = *world.mainCamera();
    const float halfView = camera.HalfWidth();
    std::vector<Vector2> markers;
    for (int n = 1; n <= levels; ++n) {
        Vector2 at = Marker(n).transform().position().xy();
        markers.push_back(at);
        // The marker, its stars and the character beside it stay on the screen.
        EXPECT_LT(at.x + 0.5f, halfView) << n;
        // The left limit is measured from the character's place beside the marker, not from the
        // marker itself, with 0.35 units left for the figure's own width.
        EXPECT_GT(at.x + MapLayout::kCharacterOffset.x - 0.35f, -halfView) << n;
        if (n > 1) {
            // The current marker is already in the list at n - 1, so n - 2 is the one before it.
            // For n = 3 the third marker is compared with markers[1], the second.
            EXPECT_GT(at.y, markers[static_cast<size_t>(n - 2)].y) << "the path climbs the map";
        }
    }
    // The path is worked out from the marker positions found in the scene, so the trees are
    // checked against the map as it was really built.
    std::vector<Vector2> path = MapLayout::PathPoints(markers, 0.2f);
    engine::GameObject* trees = world.Find("Trees");
    ASSERT_NE(trees, nullptr);
    // Having more trees than levels also keeps the loop below from passing on an empty meadow.
    ASSERT_GT(trees->transform().children().size(), static_cast<size_t>(levels));
    for (engine::Transform* tree : trees->transform().children()) {
        // The crown is the picture's upper part; its middle stands a little above the centre.
        Vector2 crown = tree->position().xy() + Vector2{0, -0.13f};
        for (Vector2 marker : markers)
            EXPECT_GT(Vector2::Distance(crown, marker), 0.9f) << "a tree over a marker at " << marker.y;
        // ASSERT ends the test at the first tree found on the path. The path has many points, and
        // one badly placed tree could otherwise fill the output.
        for (Vector2 point : path)
            ASSERT_GT(Vector2::Distance(crown, point), 0.45f) << "a tree on the path at " << point.y;
        EXPECT_GT(MapLayout::RiverDistance(crown), 0.5f) << "a tree in the river at " << crown.y;
    }
    engine::GameObject* end = world.Find("MapEnd");
    ASSERT_NE(end, nullptr);
    EXPECT_GT(end->transform().position().y, markers.back().y + 1.5f);
    // The camera can show the end of the map.
    auto* mapCamera = world.FindObjectOfType<MapCamera>();
    // The end stands more than 1.5 units above the last marker, and the bounds must reach another
    // unit above the end, so the picture can come fully into view.
    EXPECT_GT(mapCamera->Bounds.max.y, end->transform().position().y + 1.0f);
}

TEST_F(MapProgressTest, AfterAWinTheNewStarsPopInAndTheCharacterWalksToTheOpenedLevelWhoseLockSpringsOff) {
    // The store says that level 1 has three stars and level 2 was the highest open level when the
    // map was last seen. Two stars on level 2 are therefore new, and they open level 3.
    Stars(1, 3);
    LastShown(2, "3");
    Stars(2, 2);
    LevelsMap& map = Open();
    // At first the character still stands on the level it won, and the new level keeps its lock.
    EXPECT_EQ(map.CharacterLevel->Number, 2);
    EXPECT_EQ(Character(), Pivot(2));
    // The lock picture and the lock itself differ on purpose here: level 3 is already open by the
    // rules, but its picture stays until the character has arrived.
    EXPECT_TRUE(Marker(3).Lock->activeSelf());
    EXPECT_FALSE(Marker(3).IsLocked);
    // The stars of level 1 were shown before and don't animate, so their scales serve as the full
    // size to compare with.
    std::vector<float> fullSize = StarScales(1, 3);
    EXPECT_EQ(StarScales(2, 2)[0], 0.0f) << "the stars of level 2 wait to pop in";
    bool walked = false, followed = true;
    float biggest = 0;
    // The limit of 300 frames, five seconds, keeps a sequence that doesn't end from hanging the
    // test. The check on Playing after the loop then reports it.
    for (int frame = 0; frame < 300 && News().Playing(); ++frame) {
        world.RunFrames(1);
        biggest = std::max(biggest, StarScales(2, 2)[1]);
        // The star size is taken on each frame, but the camera only has to follow during the walk
        // itself.
        if (!News().Walking()) continue;
        walked = true;
        Vector2 view = world.mainCamera()->transform().position().xy();
        // The character may stand nearer to the map's edge than the middle of the view can go, so
        // the camera is compared with the bounded position and not with the character's own.
        Vector2 wanted = world.FindObjectOfType<MapCamera>()->ApplyBounds(Character());
        followed = followed && Vector2::Distance(view, wanted) < 0.05f;
    }
    EXPECT_FALSE(News().Playing());
    EXPECT_TRUE(walked);
    EXPECT_TRUE(followed) << "the camera keeps the walking character in view";
    EXPECT_GT(biggest, fullSize[1]) << "a star pops past its size before it settles";
    // The two-star picture has three children as well, so all three scales of level 1 are
    // compared.
    EXPECT_EQ(StarScales(2, 2), (std::vector<float>{fullSize[0], fullSize[1], fullSize[2]}));
    EXPECT_EQ(arrivals, std::vector<int>{3});
    EXPECT_EQ(map.CharacterLevel->Number, 3);
    EXPECT_EQ(Character(), Pivot(3));
    EXPECT_FALSE(Marker(3).Lock->activeSelf());
    EXPECT_EQ(Marker(3).transform().localScale().x, 1.0f) << "the marker's bounce ends at its size";

    // Shown once: the next visit has nothing new to tell.
    Open();
    EXPECT_FALSE(News().Playing());
    EXPECT_EQ(Character(), Pivot(3));
}

// Stars on levels 1 to n open level n + 1. The cases go from nothing shown to level 4, from level
// 1 to level 7, and back from level 6 to level 2, and none of them may play a walk.
TEST_F(MapProgressTest, AFirstVisitAFarJumpOrAResetPlacesTheCharacterQuietly) {
    struct Case {
        const char* what;
        int shownLevel;
        const char* shownStars;
        int starredUpTo;
    };
    const Case cases[] = {
        {"the first map ever shown", 0, "", 3},
        {"a profile that opened many levels at once", 1, "", 6},
        {"progress that was cleared", 6, "33333", 1},
    };
    for (const Case& c : cases) {
        // Stars left by the case before would open too many levels: the second case stars six,
        // while the third needs just one.
        world.store().DeleteAll();
        LastShown(c.shownLevel, c.shownStars);
        for (int level = 1; level <= c.starredUpTo; ++level)
            Stars(level, 1);
        arrivals.clear();
        LevelsMap& map = Open();
        EXPECT_GT(StarScales(1, 1)[0], 0.0f) << c.what << ": the stars show at once";
        // Two seconds give a delayed walk time to start. The empty arrivals list below also
        // catches a walk that has already ended by then.
        world.RunFrames(120);
        EXPECT_FALSE(News().Walking()) << c.what;
        EXPECT_EQ(map.CharacterLevel->Number, c.starredUpTo + 1) << c.what;
        EXPECT_TRUE(arrivals.empty()) << c.what;
        // The quiet placement must save the new state too, or the next visit would compare with
        // old values again.
        EXPECT_EQ(world.store().GetInt(MapProgressAnimator::kShownLevelKey), c.starredUpTo + 1) << c.what;
    }
}

TEST_F(MapProgressTest, ATapOnALockedMarkerSaysWhyAndOpensNothing) {
    engine::LogCapture log;
    Open();
    world.RunFrames(60);
    engine::GameObject* note = world.Find("MapNotes");
    ASSERT_NE(note, nullptr);
    // The panel starts switched off, and this search by name through the parent still finds it.
    engine::Transform* panel = note->transform().Find("LockedNote");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    // No stars are stored, so level 2 is locked. Its place is kept to compare with after the
    // shake.
    Vector2 home = Marker(2).transform().position().xy();
    Tap(home);
    EXPECT_EQ(selected, 0);
    ASSERT_TRUE(panel->gameObject().activeSelf());
    auto* text = panel->Find("Text")->gameObject().GetComponent<engine::UiText>();
    world.RunFrames(2);
    EXPECT_EQ(text->text, QuillonGames::LanguagePack::GetTranslatedString("TID_LEVEL_LOCKED"));
    // The check above would accept whatever the pack returns for the key. This one makes sure that
    // the text really gives the reason.
    EXPECT_NE(text->text.find("previous level"), std::string::npos) << text->text;
    world.RunFrames(30);
    EXPECT_EQ(Marker(2).transform().position().xy(), home) << "the shake ends where the marker was";
    // Together with the frames above, this is about three seconds after the tap.
    world.RunFrames(150);
    EXPECT_FALSE(panel->gameObject().activeSelf()) << "the note goes after a while";
    // An open marker opens its window instead.
    Tap(Marker(1).transform().position().xy());
    EXPECT_EQ(selected, 1);
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(MapProgressTest, TheMeadowLivesWhileNobodyTouchesIt) {
    Open();
    engine::GameObject* clouds = world.Find("Clouds");
    engine::GameObject* glints = world.Find("Glints");
    ASSERT_TRUE(clouds && glints);
    engine::Transform* cloud = clouds->transform().children().front();
    Vector2 cloudAt = cloud->position().xy();
    engine::Transform* lidsAt = world.Find("Character")->transform().Find("Figure/Lids");
    ASSERT_NE(lidsAt, nullptr);
    engine::GameObject* lids = &lidsAt->gameObject();
    // The set keeps the different scales seen. A glint that was just switched on and off would
    // give two values, so more than ten means that it grows and shrinks gradually.
    std::set<float> glintScales;
    int blinks = 0;
    bool closed = false;
    for (int frame = 0; frame < 600; ++frame) {
        world.RunFrames(1);
        glintScales.insert(glints->transform().children().front()->localScale().x);
        // A blink counts only on the frame where the lids appear. Lids that stay closed for
        // several frames still make one blink.
        if (lids->activeSelf() && !closed) ++blinks;
        closed = lids->activeSelf();
    }
    EXPECT_GT(glintScales.size(), 10u) << "the glint flashes";
    EXPECT_GT(Vector2::Distance(cloud->position().xy(), cloudAt), 0.5f) << "the cloud drifts";
    EXPECT_GE(blinks, 2) << "the cub blinks in ten seconds";
    EXPECT_LE(blinks, 5);
}
