/*
 * Checks how a bubble looks and moves on a settled board: the extra visual its kind attaches,
 * drawing order, hiding, the wobble after a hit, the idle animation and the flame's side. Most
 * tests open a board, pick bubbles by cell, and give them a kind whose visual and destroy effect
 * are the small templates registered in SetUp. They then read the bubble's children, its
 * prefabList or its position, running frames first where the effect takes time. The wobble tests
 * also share a table of bubbles already set in motion.
 */
#include "board/GameWorldFixture.h"
#include "platform/Animation.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteRenderer.h"
#include "rules/fire.h"
#include "shooting/DisableOnField.h"

using namespace gameworld;

namespace {

class BallLooksTest : public GameWorld {
protected:
    void SetUp() override {
        // The visual gets a renderer because the tests read its sorting order and enabled flag.
        // The puff builds nothing and only counts how often it is spawned.
        world.templates().Register(
            "TestVisual", [](engine::GameObject& root) { root.AddComponent<engine::SpriteRenderer>(); });
        world.templates().Register("TestPuff", [this](engine::GameObject&) { ++puffs; });
    }
    /// A board of `rows` blue rows over a caged cub (so the level is not won at once), in play.
    void Board(int rows) {
        // The cub takes a row of its own, hence rows + 1; the blue rows keep their indices 0 to
        // rows - 1.
        Open(Level(2, rows + 1, Rows(rows, kBlue) + std::to_string(kCub) + "\n"));
        RunUntilBoardStill();
        world.RunUntil([this] { return Status() == GameState::Playing; }, 600);
    }
    // The cell must hold a bubble; an empty one would be dereferenced as null.
    Ball& At(int row, int col) { return *Cell(row, col).Busy(); }
    static ItemKind Kind(ApplyingPrefabTypes applying) {
        ItemKind kind(nullptr, ItemColor::RED, ItemTypes::Simple);
        kind.prefab = "TestVisual";
        kind.applyingPrefab = applying;
        kind.onDestroyEffect = "TestPuff";
        return kind;
    }
    // A visual already marked for destruction can still be among the children, so it is left out;
    // otherwise a replaced visual would be counted beside its successor.
    static int Visuals(const Ball& ball) {
        int count = 0;
        for (engine::Transform* child : ball.transform().children())
            if (child->gameObject().name() == "TestVisual" && !child->gameObject().destroying()) ++count;
        return count;
    }
    // Reads the first entry, so the list must not be empty and the visual under test has to be at
    // its front.
    static int VisualOrder(const Ball& ball) {
        return ball.prefabList.front()->GetComponent<engine::SpriteRenderer>()->sortingOrder;
    }

    int puffs = 0;
};

TEST_F(BallLooksTest, TakingTheSameKindAgainShowsItsDestroyEffectOnceAndKeepsOneVisual) {
    Board(2);
    Ball& ball = At(1, 3);
    ItemKind kind = Kind(ApplyingPrefabTypes::Apply);
    ball.setItemKind(&kind);
    EXPECT_EQ(puffs, 0) << "the kind before had no destroy effect";
    // Taking the kind again counts as leaving it: the old visual goes with one puff and a new one
    // takes its place.
    ball.setItemKind(&kind);
    EXPECT_EQ(puffs, 1);
    EXPECT_EQ(Visuals(ball), 1);
    // Clearing the kind is silent, so the count stays at 1 although the kind names an effect.
    ball.setItemKind(nullptr);
    EXPECT_EQ(puffs, 1);
}

TEST_F(BallLooksTest, AReplacingVisualHidesThePictureAlsoWhenShownAgain) {
    Board(2);
    Ball& ball = At(1, 3);
    ItemKind kind = Kind(ApplyingPrefabTypes::Replace);
    ball.setItemKind(&kind);
    EXPECT_FALSE(ball.renderer()->enabled());
    // Hiding and showing the bubble would normally switch its picture back on; with a replacing
    // visual it has to remain off.
    ball.setDestroyed(true);
    ball.setDestroyed(false);
    EXPECT_FALSE(ball.renderer()->enabled());
    EXPECT_FALSE(ball.Destroyed());
}

TEST_F(BallLooksTest, VisualsSitBelowOrAboveWhenAttachedAndAboveOncePlaced) {
    Board(2);
    struct Case {
        ApplyingPrefabTypes applying;
        bool notSorting;
        int attached, placed;
    };
    for (const Case& c : {Case{ApplyingPrefabTypes::Behind, false, -20, 20},
                          Case{ApplyingPrefabTypes::Behind, true, -20, -20},
                          Case{ApplyingPrefabTypes::Apply, false, 20, 20}}) {
        Ball& ball = At(1, 3);
        ball.DestroyPrefabs();
        // The same bubble serves all three cases. The list is emptied so that its front is the
        // visual attached in this case and not the destroyed one from the case before.
        ball.prefabList.clear();
        ball.NotSorting = c.notSorting;
        ItemKind kind = Kind(c.applying);
        ball.setItemKind(&kind);
        // Read once and used for both checks. With an own order of 0, a visual behind starts at
        // -20 and moves to 20 when the cell takes the bubble, unless NotSorting keeps it at -20.
        int own = ball.renderer()->sortingOrder;
        EXPECT_EQ(VisualOrder(ball), own + c.attached) << ToString(c.applying);
        Cell(1, 3).setBusy(&ball);
        EXPECT_EQ(VisualOrder(ball), own + c.placed) << ToString(c.applying) << c.notSorting;
    }
}

TEST_F(BallLooksTest, HidingABubbleHidesEveryPictureBelowIt) {
    Board(2);
    Ball& ball = At(1, 3);
    ItemKind kind = Kind(ApplyingPrefabTypes::Apply);
    ball.setItemKind(&kind);
    // Both renderers have to go dark: the bubble's own and the one on its attached visual.
    ball.HideBallAndPrefabs();
    EXPECT_FALSE(ball.renderer()->enabled());
    EXPECT_FALSE(ball.prefabList.front()->GetComponent<engine::SpriteRenderer>()->enabled());
}

TEST_F(BallLooksTest, TheWobbleMovesANeighbourOutwardsAndBackToItsPlace) {
    Board(3);
    Ball& shot = At(1, 5);
    Ball& near = At(1, 6);
    engine::Vector3 home = near.transform().localPosition();
    auto& table = mainscript::Instance()->animTable;
    // Entries left in the shared table count as bubbles already wobbling, so it is emptied to let
    // this hit start its neighbours.
    table.clear();
    shot.PlayHitAnim(shot.transform().position(), table);
    EXPECT_TRUE(near.animStarted);
    EXPECT_GT(table.size(), 2u);
    float farthest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        world.Frame();
        // The peak is tracked over all frames because the bubble is back home at the end, where a
        // single reading would show no movement.
        farthest = std::max(farthest, engine::Vector3::Distance(near.transform().localPosition(), home));
    }
    // A direct neighbour swings out by about a sixth of a unit.
    EXPECT_GT(farthest, 0.1f);
    EXPECT_LT(farthest, 0.25f);
    EXPECT_EQ(near.transform().localPosition(), home);
    EXPECT_FALSE(near.animStarted);
}

TEST_F(BallLooksTest, AFullWobbleTableStartsNoFurtherNeighbour) {
    Board(3);
    Ball& shot = At(1, 5);
    // The two values straddle the table's limit: with 49 entries one more neighbour is admitted,
    // with 50 none is.
    for (size_t taken : {49u, 50u}) {
        std::map<const engine::GameObject*, bool> table;
        // Stand-ins for bubbles already wobbling; only their count matters here.
        std::vector<int> dummies(taken);
        // The addresses serve only as distinct keys. They do not point to game objects and must
        // not be dereferenced.
        for (int& d : dummies)
            table[reinterpret_cast<const engine::GameObject*>(&d)] = true;
        // Neighbours are counted by this flag below, so any left set by earlier wobbling would
        // falsify the count.
        for (Ball* b : Bubbles())
            b->animStarted = false;
        shot.PlayHitAnim(shot.transform().position(), table);
        int neighbours = 0;
        for (Ball* b : Bubbles())
            if (b != &shot && b->animStarted) ++neighbours;
        if (taken == 49u)
            EXPECT_EQ(neighbours, 1);
        else
            EXPECT_EQ(neighbours, 0);
        // Lets the wobble finish while the table is still in scope and before the next pass
        // begins.
        world.RunFrames(60);
    }
}

TEST_F(BallLooksTest, TheCentreItemNeverMoves) {
    Board(3);
    Ball& centre = At(1, 6);
    centre.gameObject().setTag("centerball");
    engine::Vector3 home = centre.transform().localPosition();
    auto& table = mainscript::Instance()->animTable;
    table.clear();
    At(1, 5).PlayHitAnim(At(1, 5).transform().position(), table);
    for (int frame = 0; frame < 40; ++frame) {
        world.Frame();
        EXPECT_EQ(centre.transform().localPosition(), home);
    }
    // Shows that the wobble did reach the centre; without this, the position checks would also
    // pass if nothing had started.
    EXPECT_TRUE(centre.animStarted);
}

TEST_F(BallLooksTest, TheIdleAnimationPlaysOnlyWhileTheBubbleIsShown) {
    Board(1);
    struct Idle {
        engine::Animation* clip;
        engine::RoutineHandle routine;
        bool destroyed;
    };
    std::vector<Idle> idles;
    for (bool destroyed : {false, true}) {
        Ball& ball = At(0, destroyed ? 4 : 2);
        auto& idle = ball.gameObject().AddComponent<engine::Animation>();
        engine::AnimationClip clip;
        clip.name = "animal_idle";
        idle.AddClip(clip);
        // Set before the routine starts, so that the hidden bubble is hidden for the routine's
        // whole run.
        ball.setDestroyed(destroyed);
        idles.push_back({&idle, ball.StartCoroutine(ball.Cub_idle()), destroyed});
    }
    // Both wake up within 29 s.
    world.RunUntil(
        [&] {
            // Done once each bubble has settled its fate: its clip plays, or its routine has
            // ended. The limit is 30 s at 60 frames a second.
            return std::all_of(idles.begin(), idles.end(),
                               [](const Idle& i) { return i.clip->IsPlaying() || !i.routine.IsRunning(); });
        },
        30 * 60);
    for (const Idle& idle : idles) {
        EXPECT_EQ(idle.clip->currentClip() == "animal_idle", !idle.destroyed);
        EXPECT_EQ(idle.routine.IsRunning(), !idle.destroyed);
    }
}

TEST_F(BallLooksTest, LauncherOnlyPartsOfAVisualGoOnABoardBubbleOnly) {
    // Builds a visual with one child and lists that child in DisableOnField, the component whose
    // effect is tested.
    world.templates().Register("TestAim", [](engine::GameObject& root) {
        engine::GameObject& part = root.world().CreateGameObject("aimPart", &root.transform());
        root.AddComponent<DisableOnField>().objects = {engine::Ref<engine::GameObject>(part)};
    });
    Board(2);
    ItemKind kind(nullptr, ItemColor::BLUE, ItemTypes::Simple);
    kind.prefab = "TestAim";
    kind.applyingPrefab = ApplyingPrefabTypes::Apply;
    Ball& board = At(1, 3);
    Ball& launcher = At(1, 7);
    // Both bubbles sit in board cells; being enabled is what makes this one count as the
    // launcher's.
    launcher.setEnabled(true);
    board.setItemKind(&kind);
    launcher.setItemKind(&kind);
    world.RunFrames(2);
    EXPECT_EQ(board.prefabList.front()->transform().Find("aimPart"), nullptr);
    EXPECT_NE(launcher.prefabList.front()->transform().Find("aimPart"), nullptr);
}

TEST_F(BallLooksTest, AFlameTrailsOppositeToTheFlight) {
    engine::GameObject& bubble = world.CreateGameObject("ball");
    auto& body = bubble.AddComponent<engine::Rigidbody2D>();
    // Without gravity the velocity stays as set, so the expected side is exact.
    body.setGravityScale(0);
    bubble.AddComponent<Ball>();
    engine::GameObject& visual = world.CreateGameObject("visual", &bubble.transform());
    // The flame hangs two levels below the body, with the visual in between, so it has to take its
    // direction from further up than its parent.
    engine::GameObject& flame = world.CreateGameObject("flame", &visual.transform());
    flame.transform().setLocalPosition({0.3f, 0, 0});
    flame.AddComponent<fire>();
    struct Case {
        engine::Vector2 velocity;
        engine::Vector2 side;
    };
    for (const Case& c : {Case{{0, 40}, {0, -1}}, Case{{40, 0}, {-1, 0}}, Case{{-40, 0}, {1, 0}}}) {
        body.setVelocity(c.velocity);
        world.Frame();
        engine::Vector2 offset = (flame.transform().position() - bubble.transform().position()).xy();
        EXPECT_NEAR(offset.Magnitude(), 0.3f, 1e-3f);
        // A dot product of unit vectors above 0.99 allows about 8 degrees of deviation.
        EXPECT_GT(engine::Vector2::Dot(offset.Normalized(), c.side), 0.99f)
            << c.velocity.x << "," << c.velocity.y;
        bubble.transform().setPosition({0, 0, 0});
    }
}

} // namespace
