/*
 * Runs after each frame of the world and switches between two states, told apart by whether a bot
 * exists. Without one it adds up idle time on the splash and map scenes, and at the limit Begin
 * starts a demo. With one it waits for player input, the time limit or the end of a decided level,
 * and End then undoes in turn what Begin set up. Begin and End have to stay matched: driver,
 * replay source, held store changes and gems.
 */
#include "app/AttractMode.h"

#include "app/Autoplay.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "progress/InitScript.h"

namespace {

bool WaitsForThePlayer(const std::string& scene) {
    return scene == "splash" || scene == "map";
}

} // namespace

AttractMode::AttractMode(engine::World& world) : world_(world) {
    eventsSeen_ = world_.input().eventsApplied();
    frameEnded_ = world_.FrameEnded.Add([this] { AfterFrame(); });
}

AttractMode::~AttractMode() {
    world_.FrameEnded.Remove(frameEnded_);
    if (playing()) End();
}

void AttractMode::AfterFrame() {
    if (!playing()) {
        WatchIdle();
        return;
    }
    double now = world_.time().timeAsDouble();
    if (decidedAt_ < 0 && !Autoplay::Outcome().empty()) decidedAt_ = now;
    bool touched = world_.input().liveEventsDropped() != droppedSeen_;
    // Whichever comes first: a level decided 20 seconds in ends at 23, one decided at 59 is cut at
    // 60.
    bool over = now - demoStart_ >= kDemoSeconds || (decidedAt_ >= 0 && now - decidedAt_ >= kEndSeconds);
    if (touched || over) End();
}

void AttractMode::WatchIdle() {
    std::uint64_t events = world_.input().eventsApplied();
    bool alone = WaitsForThePlayer(world_.ActiveSceneName()) && events == eventsSeen_;
    eventsSeen_ = events;
    idle_ = alone ? idle_ + world_.time().deltaTime() : 0;
    if (idle_ >= kIdleSeconds) Begin();
}

void AttractMode::Begin() {
    returnTo_ = world_.ActiveSceneName();
    engine::SettingsStore& store = world_.store();
    // Held before the first write, so that OpenLevel is among the changes End drops.
    store.HoldChanges();
    gems_ = InitScript::Gems;
    int level = world_.random().Range(1, kDemoLevels + 1);
    store.SetInt("OpenLevel", level);
    engine::Log::Info("Demo: level " + std::to_string(level));
    bot_ = std::make_unique<Autoplay>(world_);
    world_.SetFrameDriver([bot = bot_.get()](engine::World&) { bot->Step(); });
    // The player's own events end the demo instead of playing in it.
    world_.input().SetReplaySource([](engine::Input&) {});
    droppedSeen_ = world_.input().liveEventsDropped();
    demoStart_ = world_.time().timeAsDouble();
    decidedAt_ = -1;
    world_.LoadScene("game");
}

void AttractMode::End() {
    // The driver holds a bare pointer to the bot, so it goes before the bot does.
    world_.SetFrameDriver(nullptr);
    bot_.reset();
    world_.input().SetReplaySource(nullptr);
    world_.store().DropHeldChanges();
    // The demo's scene saves its gems as it goes: the player's own count is what it saves.
    InitScript::Gems = gems_;
    if (!world_.TearingDown()) world_.LoadScene(returnTo_);
    idle_ = 0;
    eventsSeen_ = world_.input().eventsApplied();
}
