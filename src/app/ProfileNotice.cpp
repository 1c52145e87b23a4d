/*
 * Turns a refused save, or a start with no place to save, into a single message for the player.
 */
#include "app/ProfileNotice.h"

#include "platform/SettingsStore.h"
#include "text/LanguagePack.h"
#include "text/TextFormat.h"

ProfileNotice::ProfileNotice(engine::SettingsStore& store, Show show)
    : store_(store), show_(std::move(show)) {
    refusal_ = store_.refused.Add([this] {
        Tell(QuillonGames::TextFormat::Fill(
            QuillonGames::LanguagePack::GetTranslatedString("TID_PROFILE_NOT_SAVED"),
            {store_.File().string()}));
    });
}

ProfileNotice::~ProfileNotice() {
    store_.refused.Remove(refusal_);
}

void ProfileNotice::TellNowhereToSave() {
    Tell(QuillonGames::LanguagePack::GetTranslatedString("TID_PROFILE_NO_HOME"));
}

void ProfileNotice::Tell(const std::string& text) {
    if (told_) return;
    // Set before the call, so a refusal raised while the words are being shown does not show them
    // again.
    told_ = true;
    if (show_) show_(text);
}
