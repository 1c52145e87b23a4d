#include "app/ProfileNotice.h"

#include "platform/SettingsStore.h"

ProfileNotice::ProfileNotice(engine::SettingsStore& store, Show show)
    : store_(store), show_(std::move(show)) {
    refusal_ = store_.refused.Add([this] {
        Tell("Your progress could not be saved to " + store_.File().string() +
             ".\n\nYou can go on playing, but what you win from now on is lost when the game closes. "
             "Make that folder writable, or start the game with --data-dir FOLDER to save elsewhere.");
    });
}

ProfileNotice::~ProfileNotice() {
    store_.refused.Remove(refusal_);
}

void ProfileNotice::TellNowhereToSave() {
    Tell("There is no home folder to save your progress in, so it lasts only until the game closes.\n\n"
         "Start the game with --data-dir FOLDER to keep it.");
}

void ProfileNotice::Tell(const std::string& text) {
    if (told_) return;
    told_ = true;
    if (show_) show_(text);
}
