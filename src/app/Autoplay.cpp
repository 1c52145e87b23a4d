/*
 * Plays a level through mouse events, a small step per frame. Step lets the controls answer what
 * is on screen, waits until the launcher has stayed ready, picks an aim, presses, holds, releases
 * and lets the shot settle. An aim comes from casting the guide's line at a fan of touch points,
 * turning each hit into a landing cell and valuing that cell on a model of the board. The landings
 * are cached between calls and recast only where needed, so the const methods here write to
 * mutable members.
 */
#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "board/LevelData.h"
#include "board/Square.h"
#include "board/creatorBall.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Transform.h"
#include "platform/UiRectTransform.h"
#include "platform/World.h"
#include "rules/GameEvent.h"
#include "shooting/Ball.h"
#include "shooting/DrawLine.h"
#include "shooting/mainscript.h"

using engine::Vector2;

namespace {

// Frames the finger stays down, so the guide has drawn (and predicted) the line it releases on.
constexpr int kHoldFrames = 12;
// Frames to wait after a shot before looking again, in case nothing moved yet.
constexpr int kSettleFrames = 5;
// Frames the launcher must stay ready before the bot aims, as a player would pause: a shot's
// result is settled by two falling checks one after the other, and play opens after the first.
constexpr int kReadyFrames = 20;
// A swap for its own sake one shot in this many; else only for this much more value.
constexpr int kSwapsAnywayOneIn = 8;
// In the units of Value: as much as two fallen bubbles at 25 each.
constexpr float kSwapWorthIt = 50.0f;

} // namespace

// The controls are handed random_, so the header has to keep random_ declared before controls_:
// members are built in declaration order. The XOR gives the bot a seed that differs from the run's
// own but still follows from it.
Autoplay::Autoplay(engine::World& world)
    : world_(world), random_(world.config().seed ^ 0x2545f491u), controls_(world, random_) {}

std::string AutoplayResult::ToJson() const {
    // dump() adds the quotes and escapes the message. An unset rule leaves the field out, while an
    // empty message still prints it as an empty string.
    std::string rule =
        ruleBroken ? fmt::format(R"(, "rule_broken": {})", nlohmann::json(*ruleBroken).dump()) : "";
    return fmt::format(
        R"({{"level": {}, "result": "{}", "score": {}, "stars": {}, "shots": {}, "moves_left": {}, )"
        R"("frames": {}, "game_seconds": {:.2f}, "uses": {{"lamps": {}, "swaps": {}, "moves_bought": {}, )"
        R"("boosts_bought": {}}}{}}})",
        level, result, score, stars, shots, movesLeft, frames, gameSeconds, uses.lamps, uses.swaps,
        uses.movesBought, uses.boostsBought, rule);
}

std::string Autoplay::Outcome() {
    switch (GameEvent::Status()) {
    case GameState::WinBanner:
    case GameState::WinMenu:
        return "won";
    // The extra-moves offer is no loss yet: the bot may buy moves.
    case GameState::GameOver:
        return "lost";
    default:
        return "";
    }
}

// Step uses this twice: to count ready frames before aiming and to see that a shot is over.
bool Autoplay::ReadyToShoot() const {
    mainscript* controller = mainscript::Instance();
    if (GameEvent::Status() != GameState::Playing || !controller || controller->newBall ||
        controller->newBall2)
        return false;
    Ball* loaded = controller->lauchingBall.Get();
    return loaded && loaded->newBall && !loaded->setTarget && !Square::waitForAnim;
}

Vector2 Autoplay::ToScreen(Vector2 world) const {
    engine::Camera* camera = world_.mainCamera();
    return camera ? camera->WorldToScreenPoint(engine::Vector3(world)).xy() : world;
}

// One goal reached weighs as much as 50 popped bubbles. A landing that pops 3, drops 2 and lies 4
// steps from a goal is worth 60 + 50 - 12 = 98; one that pops nothing beside 2 bubbles of its
// colour at the same distance is worth 12 - 12 = 0. The distance counts for 36 at most, because
// the steps are capped at 12.
float Autoplay::Value(const BoardModel& model, int landing, ItemColor colour) const {
    BoardModel::Outcome o = model.Evaluate(landing, colour);
    float value = 1000.0f * static_cast<float>(o.goalsReached) + 20.0f * static_cast<float>(o.popped) +
                  25.0f * static_cast<float>(o.fallen);
    // Build towards a pop next time, close to what the goal still needs (cubs, the top row).
    if (o.popped == 0) value += 6.0f * static_cast<float>(o.sameColourNeighbours);
    value -= 3.0f * static_cast<float>(std::min(model.StepsToNearestGoal(landing), 12));
    return value;
}

std::optional<Autoplay::Plan> Autoplay::ChooseAim() const {
    mainscript* controller = mainscript::Instance();
    Ball* loaded = controller ? controller->lauchingBall.Get() : nullptr;
    if (!loaded || !loaded->itemKind()) return {};
    return ChooseAim(loaded->itemKind()->color);
}

std::optional<Autoplay::Plan> Autoplay::ChooseAim(ItemColor colour) const {
    Landings* landings = PredictLandings();
    return landings ? Best(*landings, colour) : std::nullopt;
}

// The result points into landings_, which a later call may overwrite, so use it before predicting
// again. Null means there is no controller, board or loaded bubble.
Autoplay::Landings* Autoplay::PredictLandings() const {
    mainscript* controller = mainscript::Instance();
    creatorBall* board = creatorBall::Instance();
    if (!controller || !board || !controller->lauchingBall) return nullptr;
    // A cast costs far more than a look at everything it could meet.
    BoardModel model = BoardModel::Capture(*board);
    AutoplaySight sight = AutoplaySight::Take(world_, model.cells().size());
    std::vector<AutoplaySight::Reuse> reuse;
    if (landings_) {
        reuse =
            sight.Reusable(landings_->sight, landings_->model == model, landings_->touches, landings_->ends);
        // When no old cast stands, the list is emptied to take the full path below, which also
        // works out new touch points; the partial path keeps the old ones. An earlier prediction
        // without touch points ends up there too.
        if (std::all_of(reuse.begin(), reuse.end(),
                        [](auto r) { return r == AutoplaySight::Reuse::Nothing; }))
            reuse.clear();
    }
    if (reuse.empty()) {
        landings_ = Landings{std::move(model), std::move(sight), {}, {}, {}, {}, {}, {}};
        PredictAll(*landings_);
    } else if (std::all_of(reuse.begin(), reuse.end(),
                           [](auto r) { return r == AutoplaySight::Reuse::Landing; })) {
        return &*landings_;
    } else {
        Landings& out = *landings_;
        // The new model has to be in place before the loop, since both kinds of repair read it.
        out.model = std::move(model);
        out.sight = std::move(sight);
        const DrawLine* guide = world_.FindObjectOfType<DrawLine>();
        for (size_t i = 0; i < out.touches.size(); ++i) {
            // Nothing means a new cast. Line keeps the cast and only picks the free cell again,
            // which relies on besides[i] being set for that touch. Landing leaves the entry as it
            // is.
            if (reuse[i] == AutoplaySight::Reuse::Nothing)
                PredictTouch(out, i, guide);
            else if (reuse[i] == AutoplaySight::Reuse::Line)
                out.landed[i] = LandingBeside(*out.besides[i], out.model);
        }
    }
    Landings& out = *landings_;
    out.aims.clear();
    // These plans were valued on the previous landings, so each colour is searched again on
    // demand.
    out.best.clear();
    for (size_t i = 0; i < out.touches.size(); ++i)
        if (out.landed[i]) out.aims.push_back(Plan{out.touches[i], *out.landed[i]});
    return &out;
}

void Autoplay::PredictAll(Landings& out) const {
    mainscript* controller = mainscript::Instance();
    const DrawLine* guide = world_.FindObjectOfType<DrawLine>();
    // Without a guide no touch points are stored, so the next call starts from scratch.
    if (!guide) return;
    Vector2 origin = controller->lauchingBall->transform().position().xy();
    engine::Camera* camera = world_.mainCamera();
    float halfWidth = camera ? camera->HalfWidth() - 0.1f : 3.7f;
    // Half-degree steps from 20 to 160 give 281 directions.
    for (float degrees = 20; degrees <= 160; degrees += 0.5f) {
        Vector2 dir{std::cos(degrees * engine::kDeg2Rad), std::sin(degrees * engine::kDeg2Rad)};
        // Keeps the touch within halfWidth to the side of the launcher and at most 6 away. With a
        // halfWidth of 3.7, 20 degrees gives about 3.94, while 60 degrees would give 7.4 and is
        // cut to 6. The floor of 1e-3 avoids a division by zero straight up.
        float reach = std::min(6.0f, halfWidth / std::max(std::fabs(dir.x), 1e-3f));
        Vector2 touch = origin + dir * reach;
        if (touch.y <= controller->lowerLineAngle + 0.05f || touch.y >= 5.9f) continue;
        // The four lists share one index, so they grow together, and only after the height check
        // has passed.
        out.touches.push_back(touch);
        out.landed.emplace_back();
        out.ends.emplace_back();
        out.besides.emplace_back();
        PredictTouch(out, out.touches.size() - 1, guide);
    }
}

void Autoplay::PredictTouch(Landings& out, size_t i, const DrawLine* guide) const {
    // PredictLanding fills these two only when the line meets a bubble, so values from an earlier
    // cast must be cleared first.
    out.ends[i].reset();
    out.besides[i].reset();
    out.landed[i] =
        guide ? PredictLanding(*guide, out.touches[i], out.model, out.ends[i], out.besides[i]) : std::nullopt;
}

std::optional<Autoplay::Plan> Autoplay::Best(Landings& landings, ItemColor colour) const {
    // A colour with no aim is remembered as well, so an empty plan is not searched for twice.
    for (const auto& [known, plan] : landings.best)
        if (known == colour) return plan;
    landings.best.emplace_back(colour, Search(landings, colour));
    return landings.best.back().second;
}

std::optional<Autoplay::Plan> Autoplay::Search(const Landings& landings, ItemColor colour) const {
    const BoardModel& model = landings.model;
    std::optional<Plan> best;
    // Many aims end in the same cell: each cell is valued once.
    std::vector<std::optional<float>> values(model.cells().size());
    for (const Plan& aim : landings.aims) {
        // A negative landing becomes a huge index here, so the one size check covers both ends.
        // Such a landing is valued without being stored.
        auto cell = static_cast<size_t>(aim.landing);
        if (cell < values.size() && !values[cell]) values[cell] = Value(model, aim.landing, colour);
        float value = cell < values.size() ? *values[cell] : Value(model, aim.landing, colour);
        if (!best || value > best->value) best = Plan{aim.touch, aim.landing, value};
    }
    return best;
}

std::optional<int> Autoplay::PredictLanding(const DrawLine& guide, Vector2 touch, const BoardModel& model,
                                            std::optional<Vector2>& end,
                                            std::optional<Beside>& beside) const {
    ++aimsPredicted_;
    AimPath path = guide.Predict(touch, 0);
    if (!path.aimed) return {};
    if (Square* top = path.reverseMesh.Get()) {
        // Refuses a row the model does not hold, since Index would then lead outside its cells.
        if (top->row < 0 || top->row * creatorBall::columns >= static_cast<int>(model.cells().size()))
            return {};
        return model.Index(top->row, top->col);
    }
    Ball* hit = path.ballOnLine.Get();
    if (!hit || !hit->square) return {};
    // The shot stops against the predicted bubble, coming from the launcher or the wall point.
    beside = Beside{hit->square->row, hit->square->col, hit->transform().position().xy(),
                    path.touchTheBorder ? path.collidingPoint : path.w0.xy()};
    // beside is set for any bubble with a cell on the line, but end only when the line really ends
    // on it.
    if (path.endsOnBubble) end = path.w1.xy();
    return LandingBeside(*beside, model);
}

std::optional<int> Autoplay::LandingBeside(const Beside& hit, const BoardModel& model) const {
    creatorBall* board = creatorBall::Instance();
    if (!board || hit.row < 0 || hit.row * creatorBall::columns >= static_cast<int>(model.cells().size()))
        return {};
    int hitIndex = model.Index(hit.row, hit.col);
    // The shot is taken to stop 0.62 short of the bubble's centre on its way in: coming from (0,
    // 0) towards (0, 5) it stops at (0, 4.38). The free neighbour nearest to that point is the
    // landing.
    Vector2 stop = hit.target - (hit.target - hit.from).Normalized() * 0.62f;
    std::optional<int> best;
    float bestDistance = 1e9f, bestHeight = -1e9f;
    for (int n : model.cells()[static_cast<size_t>(hitIndex)].neighbours) {
        const BoardModel::Cell& cell = model.cells()[static_cast<size_t>(n)];
        Square* square = board->GetSquare(cell.row, cell.col);
        if (cell.occupied || !square) continue;
        Vector2 p = square->transform().position().xy();
        float distance = Vector2::Distance(p, stop);
        // Distances within 0.02 of each other count as equal, and the higher cell wins. Of 0.30 at
        // height 2.0 and 0.31 at height 2.5 the second is taken, in whichever order they come.
        bool closer = distance < bestDistance - 0.02f;
        bool asCloseButHigher = distance < bestDistance + 0.02f && p.y > bestHeight;
        if (closer || asCloseButHigher) {
            best = n;
            bestDistance = distance;
            bestHeight = p.y;
        }
    }
    return best;
}

// aimNow can be empty in two ways: the outer one means the aim was not worked out, the inner one
// that it was and none exists. Step calls ChooseAim only in the first case, for instance after a
// swap wanted for its own sake could not be tapped.
bool Autoplay::WantsSwap(std::optional<std::optional<Plan>>& aimNow) const {
    mainscript* controller = mainscript::Instance();
    Square* second =
        controller && controller->boxSecond ? controller->boxSecond->GetComponent<Square>() : nullptr;
    Ball* next = second ? second->Busy() : nullptr;
    Ball* loaded = controller ? controller->lauchingBall.Get() : nullptr;
    if (!next || !next->itemKind() || !loaded || loaded->powerUp != Powerups::NONE) return false;
    // Now and then for its own sake, as a player tries it; else when the next bubble does better.
    if (random_.Range(0, kSwapsAnywayOneIn) == 0) return true;
    // Where each aim lands does not depend on the colour: predicted once for both bubbles.
    Landings* landings = PredictLandings();
    if (!landings) {
        aimNow = std::optional<Plan>{};
        return false;
    }
    aimNow = loaded->itemKind() ? Best(*landings, loaded->itemKind()->color) : std::nullopt;
    const std::optional<Plan>& now = *aimNow;
    std::optional<Plan> then = Best(*landings, next->itemKind()->color);
    // With 40 for the loaded bubble the next one needs more than 90. If the loaded bubble has no
    // aim, any aim for the next one is enough.
    return then && (!now || then->value > now->value + kSwapWorthIt);
}

int Autoplay::movesLeft() const {
    return movesAtWin_ ? *movesAtWin_ : static_cast<int>(LevelData::LimitAmount());
}

void Autoplay::Step() {
    // Stands before the early returns, so that a tap in progress cannot delay the reading. Only
    // the first sight of this state is kept.
    if (!movesAtWin_ && GameEvent::Status() == GameState::WinProccess)
        movesAtWin_ = static_cast<int>(LevelData::LimitAmount());
    engine::Input& input = world_.input();
    if (controls_.FinishTap()) return;
    switch (phase_) {
    case Phase::Waiting: {
        // The first control that acts takes the whole frame, and those after it are not asked.
        if (controls_.AnswerTutorial() || controls_.AnswerOffer() || controls_.AnswerBoostWindow() ||
            controls_.AnswerPurchase())
            return;
        // One frame that is not ready starts the count again from zero.
        readyFrames_ = ReadyToShoot() ? readyFrames_ + 1 : 0;
        if (readyFrames_ < kReadyFrames) return;
        // Once per shot: a full lamp, or the swap, before aiming.
        std::optional<std::optional<Plan>> aimNow;
        if (!extrasTried_) {
            extrasTried_ = true;
            // The flag is already set, so the extras get one try per shot even if all of them
            // decline. After a tap the launcher has to be ready for another 20 frames, and the bot
            // then goes straight to aiming.
            if (controls_.OpenBoost() || controls_.TapFullLamp() ||
                (WantsSwap(aimNow) && controls_.TapSwap())) {
                readyFrames_ = 0;
                return;
            }
        }
        // The swap check has just valued this very board for the loaded bubble.
        std::optional<Plan> plan = aimNow ? *aimNow : ChooseAim();
        // With no aim the bot stays in Waiting and looks again next frame.
        if (!plan) return;
        touch_ = plan->touch;
        input.MouseMove(ToScreen(touch_));
        input.MouseDown(ToScreen(touch_));
        holdFrames_ = kHoldFrames;
        readyFrames_ = 0;
        phase_ = Phase::Holding;
        return;
    }
    case Phase::Holding:
        // Released on the twelfth call after the press, at the same point, so the shot follows the
        // line that was chosen.
        if (--holdFrames_ > 0) return;
        input.MouseUp(ToScreen(touch_));
        ++shots_;
        extrasTried_ = false;
        waitFrames_ = kSettleFrames;
        phase_ = Phase::Flying;
        return;
    case Phase::Flying:
        if (waitFrames_ > 0) {
            --waitFrames_;
            return;
        }
        // Any status other than BlockedGame also leads back to Waiting, because that is where
        // offers, tutorials and windows are answered.
        if (ReadyToShoot() || GameEvent::Status() != GameState::BlockedGame) phase_ = Phase::Waiting;
        return;
    }
}
