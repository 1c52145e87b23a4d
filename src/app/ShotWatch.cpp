/*
 * Turns a running game into checkpoints and a result. AfterFrame() compares the game state with
 * the one its previous call saw, so it belongs after every frame; leaving BlockedGame adds a
 * checkpoint with the board's hash. Result() joins these records with the current score, stars and
 * moves.
 */
#include "app/ShotWatch.h"

#include "app/Autoplay.h"
#include "board/LevelData.h"
#include "board/Square.h"
#include "board/creatorBall.h"
#include "platform/World.h"
#include "rules/GameEvent.h"
#include "shooting/Ball.h"
#include "shooting/mainscript.h"

namespace {

void Mix(std::uint64_t& hash, std::int64_t value) {
    // FNV-1a over the value's bytes.
    for (int i = 0; i < 8; ++i) {
        // Takes the lowest byte first by shifting, so the hash does not depend on the machine's
        // byte order.
        hash ^= static_cast<std::uint64_t>(value >> (8 * i)) & 0xFF;
        hash *= 0x100000001b3ULL;
    }
}

} // namespace

// The order of the squares counts, as each value is mixed into the hash so far. With no board, or
// no bubble on it, the result is the starting value.
std::uint64_t ShotWatch::BoardHash() {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    creatorBall* board = creatorBall::Instance();
    if (!board) return hash;
    for (const auto& square : board->squares) {
        Ball* ball = square ? square->Busy() : nullptr;
        if (!ball || ball->Destroyed() || ball->falling || !ball->itemKind()) continue;
        Mix(hash, square->row);
        Mix(hash, square->col);
        Mix(hash, static_cast<std::int64_t>(ball->itemKind()->color));
        Mix(hash, static_cast<std::int64_t>(ball->itemKind()->itemType));
    }
    return hash;
}

bool ShotWatch::AfterFrame() {
    GameState now = GameEvent::Status();
    long frame = static_cast<long>(world_.time().frameCount());
    if (!movesAtWin_ && now == GameState::WinProccess)
        movesAtWin_ = static_cast<int>(LevelData::LimitAmount());
    // What an earlier level left in the class-wide state is no decision of this one.
    playing_ = playing_ || now == GameState::Playing;
    // 0 stands for "not decided yet", so only the first frame with an outcome is kept.
    if (decidedFrame_ == 0 && playing_ && !Autoplay::Outcome().empty()) decidedFrame_ = frame;
    // A shot keeps the game blocked until its pops and falls are over.
    bool settled = last_ == GameState::BlockedGame && now != GameState::BlockedGame;
    // Must come before the early return, or the next call would compare with a stale state.
    last_ = now;
    if (!settled) return false;
    checkpoints_.push_back({static_cast<int>(checkpoints_.size()) + 1, frame, BoardHash()});
    return true;
}

ReplayResult ShotWatch::Result() const {
    ReplayResult r;
    std::string outcome = Autoplay::Outcome();
    // An outcome seen without any Playing frame counts as a timeout too.
    r.result = outcome.empty() || !playing_ ? "timeout" : outcome;
    r.score = mainscript::Score();
    r.stars = mainscript::Instance() ? mainscript::Instance()->stars : 0;
    r.shots = static_cast<int>(checkpoints_.size());
    r.movesLeft = movesAtWin_ ? *movesAtWin_ : static_cast<int>(LevelData::LimitAmount());
    r.frames = static_cast<long>(world_.time().frameCount());
    r.decidedFrame = decidedFrame_;
    return r;
}
