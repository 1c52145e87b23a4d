#pragma once
// Tells the player in a window, once per run, that their progress is not being saved: the log
// line alone never reaches someone playing. Shown when the store first refuses a save, or at
// start when there is no place to save at all.

#include <functional>
#include <string>

#include "platform/Event.h"

namespace engine {
class SettingsStore;
}

class ProfileNotice {
public:
    /// Puts the words in front of the player (ProfileBanner in the game).
    using Show = std::function<void(const std::string& text)>;

    /// Watches `store` (which must outlive the notice).
    ProfileNotice(engine::SettingsStore& store, Show show);
    ~ProfileNotice();
    ProfileNotice(const ProfileNotice&) = delete;
    ProfileNotice& operator=(const ProfileNotice&) = delete;

    /// Tells that there is nowhere to save (no home folder and no --data-dir).
    void TellNowhereToSave();
    /// True once the notice was shown.
    bool told() const { return told_; }

private:
    void Tell(const std::string& text);

    engine::SettingsStore& store_;
    Show show_;
    engine::Event<>::Id refusal_ = 0;
    bool told_ = false;
};
