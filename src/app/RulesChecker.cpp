/*
 * Compares what the world shows at the end of a frame with what it showed one frame earlier, and
 * notes the first mismatch. Three subscriptions drive it: status changes and scored bubbles are
 * judged as they happen and leave facts in level_ (shots, win, loss, points paid), and the end of
 * the frame runs the board, shot, launcher, goal and score checks against those facts. AfterFrame
 * then stores the moves, gems and score as the base for the next frame and clears the per-frame
 * counts. Each handler first calls Follow, so facts from an earlier level never reach the checks
 * of a new one.
 */
#include "app/RulesChecker.h"

#include <algorithm>

#include <fmt/format.h>

#include "board/LevelData.h"
#include "board/Square.h"
#include "board/creatorBall.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "progress/InitScript.h"
#include "progress/SettingsStoreMapProgressManager.h"
#include "rules/GameEvent.h"
#include "shooting/Ball.h"
#include "shooting/mainscript.h"

namespace {

// The field as the camera shows it, with room to spare: a bubble beyond is on its way out.
constexpr float kFieldHalfWidth = 5.0f;
constexpr float kFieldBottom = -8.0f;
constexpr float kFieldTop = 12.0f;
// Both time limits are seconds on the world's clock and must be exceeded: exactly 1.0 still
// passes.
constexpr double kLongestOutside = 1.0;
constexpr double kLongestEmptyLauncher = 1.0;
// The end-of-level check runs in the frame after a late completion at the latest.
constexpr int kFramesToDecideAWin = 2;
// The score a bubble must carry before its combo multiplies it: at combo 3 it has to pay 30.
constexpr int kBasePoints = 10;
// How far a settled bubble may sit from its cell, in world units.
constexpr float kOnItsCell = 0.1f;

bool InWin(GameState state) {
    return state == GameState::WinProccess || state == GameState::WinBanner || state == GameState::WinMenu;
}

bool LeavesTheLevel(GameState state) {
    return state == GameState::Map || state == GameState::Loading;
}

/// Before the banner that opens play the level is still read: its moves and score are set then.
bool SettingUp(GameState state) {
    return state == GameState::Loading || state == GameState::WaitForPopup;
}

// Any one of the flags is enough. CheckCells uses this to excuse an enabled bubble that a cell
// already holds, ShotInFlight to tell whether a shot is still open.
bool InFlight(const Ball& ball) {
    return ball.setTarget || ball.findMesh || ball.stopedBall;
}

std::string Where(const Ball& ball) {
    engine::Vector3 p = ball.transform().position();
    return fmt::format("({:.2f}, {:.2f})", p.x, p.y);
}

std::string CellName(const Square& cell) {
    return fmt::format("cell {},{}", cell.row, cell.col);
}

std::vector<Ball*> AllBalls(const engine::World& world) {
    std::vector<Ball*> balls;
    // Bubbles are named after their template, whose name holds "ball".
    for (engine::Component* component : world.AttachedList<Ball>()) {
        engine::GameObject& object = component->gameObject();
        Ball* ball = object.GetComponent<Ball>();
        // Comparing with GetComponent lists an object once even if it carried two Ball components.
        // Objects being destroyed are left out, as they no longer have to obey the board rules.
        if (ball == component && !object.destroying() && object.name().find("ball") != std::string::npos)
            balls.push_back(ball);
    }
    return balls;
}

/// A bubble resting on the board: in the bubble container, switched off, not leaving.
bool Settled(const Ball& ball, const engine::GameObject* container) {
    const engine::Transform* parent = ball.transform().parent();
    // Without a container no bubble counts as settled, so the one-cell rule is skipped instead of
    // reported as broken.
    return container && parent == &container->transform() && !ball.Destroyed() && !ball.falling &&
           !ball.enabled() && !ball.findMesh && !ball.stopedBall;
}

/// The value as committed to the store file (writes still pending do not count).
int SavedInt(const engine::SettingsStore& live, const std::string& key) {
    // A store without a file has no committed copy to reopen, so the live value has to do.
    if (live.File().empty()) return live.GetInt(key);
    // Each call opens the file again, which is too slow for a check on every frame. CheckWinSaved,
    // the one caller, runs only around a win.
    engine::SettingsStore saved(live.File());
    return saved.GetInt(key);
}

} // namespace

RulesChecker::RulesChecker(engine::World& world) : world_(world) {
    frameSubscription_ = world.FrameEnded.Add([this] { AfterFrame(); });
    statusSubscription_ = GameEvent::OnStatus.Add([this](GameState next) { OnStatus(next); });
    scoreSubscription_ = Ball::OnScored.Add([this](const Ball& ball, int points) { OnScored(ball, points); });
}

// The handlers capture this, so they must be removed before the checker goes. The world is still
// needed here and has to outlive the checker.
RulesChecker::~RulesChecker() {
    world_.FrameEnded.Remove(frameSubscription_);
    GameEvent::OnStatus.Remove(statusSubscription_);
    Ball::OnScored.Remove(scoreSubscription_);
}

// Later breaches are dropped, and the caller carries on after a break. When several rules fail in
// one frame, the order of the checks decides which one is reported.
void RulesChecker::Break(const std::string& rule, const std::string& detail) {
    if (broken_.empty()) broken_ = fmt::format("{}: {} (frame {})", rule, detail, frame_);
}

bool RulesChecker::Follow() {
    mainscript* controller = mainscript::Instance();
    if (!controller) return false;
    // A different controller means a new game scene, so everything gathered so far is thrown away.
    // Whichever handler fires first in the new scene does this.
    if (level_.controller.Get() != controller) {
        level_ = Level{};
        level_.controller = controller;
    }
    return true;
}

void RulesChecker::AfterFrame() {
    if (broken_.empty() && Follow()) {
        // The first frames set the level up: moves and score start from the level file and 0
        // (also when a level is played again in the same world).
        bool begun = ++level_.frames > 1 && !SettingUp(GameEvent::Status());
        std::vector<Ball*> balls = AllBalls(world_);
        CheckCells(balls);
        CheckField(balls);
        // Must come before CheckMoves: it counts the bubbles launched in this frame, and without
        // that count a normal shot would look like a move spent for nothing.
        CheckShot(balls);
        if (begun) CheckMoves();
        CheckLauncher();
        CheckGoal();
        if (begun) CheckScore();
        // OnStatus only marks the win. Checking here gives the game the rest of that frame to
        // commit its save.
        if (level_.winSaveDue) CheckWinSaved("when the level was decided", level_.scoreAtDecision);
        level_.winSaveDue = false;
        // The base for the next frame. It is also taken while the level sets up, so the first
        // checked frame compares with the final set-up values and not with zeros.
        level_.moves = LevelData::LimitAmount();
        level_.gems = InitScript::Gems;
        level_.score = mainscript::score;
        level_.scorePaid = 0;
        level_.shotsThisFrame = 0;
    }
    // Counts on outside a level too, so the number in a report is the frame of the whole run.
    ++frame_;
}

// ---------------------------------------------------------------------------------------------
// The board

void RulesChecker::CheckCells(const std::vector<Ball*>& balls) {
    creatorBall* board = creatorBall::Instance();
    mainscript* controller = level_.controller.Get();
    if (!board || !controller) return;
    // Sorted, so that the cells holding a bubble are counted without a map built every frame.
    std::vector<const Ball*>& holders = heldScratch_;
    holders.clear();
    for (const auto& ref : board->squares) {
        Square* cell = ref.Get();
        Ball* ball = cell ? cell->Busy() : nullptr;
        if (!ball) continue;
        // A bubble held by two cells is added twice on purpose; the count below relies on it.
        holders.push_back(ball);
        if (ball->falling)
            Break("one bubble per cell", CellName(*cell) + " still holds a falling bubble");
        else if (ball->enabled() && !InFlight(*ball) && !ball->Destroyed())
            Break("one bubble per cell", fmt::format("{} holds the bubble at {}, which never settled",
                                                     CellName(*cell), Where(*ball)));
        else if (!ball->Destroyed() && ball->square.Get() != cell)
            Break("one bubble per cell",
                  fmt::format("{} holds the bubble at {}, which belongs to {}", CellName(*cell), Where(*ball),
                              ball->square ? CellName(*ball->square) : "no cell"));
    }
    // equal_range needs sorted input; sorting also puts repeated entries for one bubble side by
    // side.
    std::sort(holders.begin(), holders.end());
    for (Ball* ball : balls) {
        // Bubbles that are loaded, flying or falling may rightly have no cell, so only resting
        // ones are counted.
        if (!Settled(*ball, controller->Balls.Get())) continue;
        // The width of the range is the number of cells holding the bubble: 0 when none does, 2
        // when two do, and only 1 passes.
        auto [first, last] = std::equal_range(holders.begin(), holders.end(), ball);
        auto held = last - first;
        if (held != 1) {
            Break("one bubble per cell",
                  fmt::format("the bubble at {} is held by {} cells", Where(*ball), held));
        } else if (ball->animStarted) {
            // The hit wobble moves it away for a moment.
        } else if (float off = engine::Vector2::Distance(ball->transform().position().xy(),
                                                         ball->square->transform().position().xy());
                   off > kOnItsCell) {
            Break("one bubble per cell", fmt::format("the bubble at {} sits {:.2f} away from its {}",
                                                     Where(*ball), off, CellName(*ball->square)));
        }
    }
}

void RulesChecker::CheckField(const std::vector<Ball*>& balls) {
    double now = world_.time().timeAsDouble();
    // Rebuilt from scratch each frame, so a bubble that came back into the field loses its entry
    // and its time starts over.
    std::vector<std::pair<std::uint64_t, double>> outside;
    for (Ball* ball : balls) {
        // The rows of a tall board wait above the screen in their cells.
        if (ball->square && ball->square->Busy() == ball) continue;
        engine::Vector3 p = ball->transform().position();
        if (std::abs(p.x) <= kFieldHalfWidth && p.y >= kFieldBottom && p.y <= kFieldTop) continue;
        // Keyed by id and not by pointer, so an old entry never refers to a bubble that is gone.
        std::uint64_t id = ball->gameObject().id();
        // A bubble seen outside for the first time starts at zero seconds. One that left at 12.0
        // still passes at 13.0 and breaks the rule at 13.1.
        double since = now;
        for (const auto& [known, from] : level_.outsideSince)
            if (known == id) since = from;
        if (now - since > kLongestOutside)
            Break("bubbles stay in the field",
                  fmt::format("the bubble at {} has been outside the field for {:.1f} s", Where(*ball),
                              now - since));
        outside.emplace_back(id, since);
    }
    level_.outsideSince = std::move(outside);
}

// ---------------------------------------------------------------------------------------------
// Shots and moves

bool RulesChecker::ShotInFlight() const {
    // Empty refs are skipped: a bubble that no longer exists cannot keep the shot in flight.
    for (const auto& ball : level_.shot)
        if (ball && InFlight(*ball)) return true;
    return false;
}

void RulesChecker::TrackLaunches(const std::vector<Ball*>& balls) {
    for (Ball* ball : balls) {
        // The insert fails for an id already seen, so a bubble counts once however long its flag
        // stays set. That lets OnStatus and CheckShot both call this in the same frame.
        if (!ball->launched || !level_.launched.insert(ball->gameObject().id()).second) continue;
        // A shot's main bubble is number 0; the triple shot adds its two side bubbles.
        if (ball->num == 0) {
            ++level_.shotsThisFrame;
            level_.shot.clear();
        }
        level_.shot.emplace_back(ball);
    }
}

void RulesChecker::CheckShot(const std::vector<Ball*>& balls) {
    mainscript* controller = level_.controller.Get();
    // Launches are tracked first so that a shot fired in this very frame is the one asked about
    // below.
    TrackLaunches(balls);
    if (controller && !controller->ShotBeingResolved() && ShotInFlight())
        Break("a shot is resolved by its own result", "the shot in flight was cleared before it settled");
}

void RulesChecker::CheckMoves() {
    float moves = LevelData::LimitAmount();
    int shots = level_.shotsThisFrame;
    // Positive when moves were used since the last frame: from 20 to 19 is 1 and needs exactly one
    // shot, from 20 to 18 with one shot breaks the rule.
    float spent = level_.moves - moves;
    if (moves < 0) {
        Break("moves", fmt::format("{} moves left", moves));
    } else if (level_.won) {
        // After a win the count may change without shots, so only a new shot is a breach.
        if (shots > 0) Break("one move per shot", "a shot was fired after the level was won");
    } else if (spent < 0) {
        // A rise passes only if the gems fell in the same frame: 0 to 5 moves is fine when gems
        // went from 30 to 20, but not when they stayed at 30.
        if (InitScript::Gems >= level_.gems)
            Break("moves",
                  fmt::format("the moves rose from {} to {} and no gems were paid", level_.moves, moves));
    } else if (spent != static_cast<float>(shots)) {
        Break("one move per shot", fmt::format("{} shot(s) spent {} move(s)", shots, spent));
    }
}

void RulesChecker::CheckLauncher() {
    mainscript* controller = level_.controller.Get();
    double now = world_.time().timeAsDouble();
    if (!GameEvent::Playing() || LevelData::LimitAmount() < 1 || !controller) {
        // -1 means no empty spell is running. Leaving play or running out of moves ends the spell,
        // so time spent in popups is not counted.
        level_.emptyLauncherSince = -1;
        return;
    }
    Square* slot = controller->boxCatapult ? controller->boxCatapult->GetComponent<Square>() : nullptr;
    Ball* loaded = slot ? slot->Busy() : nullptr;
    // A bubble still in the slot but already sent on its way does not count as loaded.
    if (loaded && loaded->newBall && !loaded->setTarget) {
        level_.emptyLauncherSince = -1;
    } else if (level_.emptyLauncherSince < 0) {
        level_.emptyLauncherSince = now;
    } else if (now - level_.emptyLauncherSince > kLongestEmptyLauncher) {
        Break("the launcher is loaded",
              fmt::format("nothing to shoot for {:.1f} s of play with {} moves left",
                          now - level_.emptyLauncherSince, LevelData::LimitAmount()));
    }
}

// ---------------------------------------------------------------------------------------------
// The end of the level

void RulesChecker::CheckGoal() {
    GameState state = GameEvent::Status();
    if (!LevelData::CheckTargetComplete()) {
        // The count must be of frames in a row, so an open goal starts it again.
        level_.goalFramesUnwon = 0;
        return;
    }
    if (state == GameState::Playing || state == GameState::BlockedGame) {
        // Counted before comparing: the first and second frame pass and the third breaks the rule.
        // States other than these two leave the count as it is.
        if (++level_.goalFramesUnwon > kFramesToDecideAWin)
            Break("the goal wins",
                  fmt::format("the goal was reached {} frames ago and the level goes on in {}",
                              level_.goalFramesUnwon, ToString(state)));
    } else if (state == GameState::OutOfMoves || state == GameState::PreFailed ||
               state == GameState::GameOver) {
        // A loss with the goal reached gets no grace frames.
        Break("the goal wins",
              fmt::format("the goal is reached and the level is lost ({})", ToString(state)));
    }
}

void RulesChecker::OnStatus(GameState next) {
    if (!broken_.empty() || !Follow()) return;
    // The previous state (a tutorial request already reads Playing here).
    GameState now = GameEvent::Status();
    const char* name = ToString(next);
    // These checks run before won and lost are set further down, so the change that decides the
    // level is not judged as play after its end.
    if (level_.won && !InWin(next) && !LeavesTheLevel(next))
        Break("no play after the end", fmt::format("{} after the level was won", name));
    if (level_.lost && next != GameState::GameOver && !LeavesTheLevel(next))
        Break("no play after the end", fmt::format("{} after the level was lost", name));
    // Remembers that the offer was up. Play may return only through WaitAfterClose with at least
    // one move left, which clears the mark again.
    if (now == GameState::PreFailed) level_.offered = true;
    if (level_.offered && next == GameState::Playing)
        Break("no play after the end", "play came back from the extra-moves offer with no moves bought");
    if (level_.offered && next == GameState::WaitAfterClose) {
        if (LevelData::LimitAmount() < 1)
            Break("no play after the end", "the extra-moves offer closed with no moves bought");
        level_.offered = false;
    }
    // A shot released earlier in this frame counts too.
    TrackLaunches(AllBalls(world_));
    if ((next == GameState::Playing || next == GameState::OutOfMoves) && ShotInFlight())
        Break("a shot is resolved by its own result", fmt::format("{} while the shot was in flight", name));
    // Only the first win status counts; a repeat must not replace the score noted at the decision.
    if (next == GameState::WinProccess && !level_.won) {
        level_.won = true;
        level_.winSaveDue = true;
        level_.scoreAtDecision = mainscript::score;
    }
    if (next == GameState::GameOver) level_.lost = true;
    // Checked at once and not at the end of the frame: the save has to be in the store before the
    // window opens. The score now may be higher than at the decision.
    if (next == GameState::WinMenu) CheckWinSaved("when its window opened", mainscript::score);
}

void RulesChecker::CheckWinSaved(const char* moment, int won) {
    mainscript* controller = level_.controller.Get();
    if (!controller) return;
    const engine::SettingsStore& store = world_.store();
    int level = controller->currentLevel;
    int stars = SavedInt(store, SettingsStoreMapProgressManager::GetLevelKey(level));
    int score = SavedInt(store, "Score" + std::to_string(level));
    // Only less than the level earned is a breach, since the store may hold a better earlier
    // result: 3 stars and 1500 points stored pass for a win with 2 and 1200.
    if (stars < controller->stars || score < won)
        Break("the win is saved",
              fmt::format("{}, the store held {} stars and {} points where the level has {} and {}", moment,
                          stars, score, controller->stars, won));
}

// ---------------------------------------------------------------------------------------------
// The score

void RulesChecker::OnScored(const Ball& ball, int points) {
    if (!broken_.empty() || !Follow()) return;
    // With base 10 and combo 3 only 30 passes. A combo below 1 breaks the rule even if the product
    // matches.
    if (ball.score != kBasePoints || ball.scoreCombo < 1 || points != ball.score * ball.scoreCombo)
        Break("the score", fmt::format("the bubble at {} paid {} (base {}, combo {})", Where(ball), points,
                                       ball.score, ball.scoreCombo));
    // Ids stay in the set for the whole level, so a second payment is caught however many frames
    // later it comes.
    if (!level_.paid.insert(ball.gameObject().id()).second)
        Break("the score", fmt::format("the bubble at {} paid a second time", Where(ball)));
    level_.scorePaid += points;
}

void RulesChecker::CheckScore() {
    // Points that reach the score without OnScored show up here: bubbles paying 10 and 20 must
    // move it from 50 to exactly 80.
    int change = mainscript::score - level_.score;
    if (change != level_.scorePaid)
        Break("the score",
              fmt::format("the score changed by {} where the bubbles paid {}", change, level_.scorePaid));
}
