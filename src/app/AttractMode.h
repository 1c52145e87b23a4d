#pragma once
// When the front door or the map is left alone for a while, the game shows what it is: the
// autoplay plays a shipped level as a demo. The demo plays on the profile without changing it
// (its changes are held in memory and dropped), the player's input does not steer it, and any
// input returns to where the player was.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Event.h"

namespace engine {
class World;
}
class Autoplay;

class AttractMode {
public:
    /// Seconds left alone before the demo starts.
    static constexpr double kIdleSeconds = 30;
    /// Longest demo, in game seconds; a decided level ends it sooner.
    static constexpr double kDemoSeconds = 60;
    /// Seconds the end of a decided demo level stays on screen.
    static constexpr double kEndSeconds = 3;
    /// The demo plays one of the first shipped levels.
    static constexpr int kDemoLevels = 10;

    explicit AttractMode(engine::World& world);
    ~AttractMode();
    AttractMode(const AttractMode&) = delete;
    AttractMode& operator=(const AttractMode&) = delete;

    bool playing() const { return bot_ != nullptr; }

private:
    void AfterFrame();
    void WatchIdle();
    void Begin();
    void End();

    engine::World& world_;
    double idle_ = 0;
    std::uint64_t eventsSeen_ = 0;
    std::uint64_t droppedSeen_ = 0;
    std::string returnTo_;
    /// The player's gems when the demo began: the bot may spend some on moves or boosts.
    int gems_ = 0;
    std::unique_ptr<Autoplay> bot_;
    double demoStart_ = 0;
    double decidedAt_ = -1;
    engine::Event<>::Id frameEnded_ = 0;
};
