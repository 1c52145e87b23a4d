// The store file: whatever bytes the profile file holds, the store opens, the game's values
// read, and a save lands and is there after a reopen.

#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "platform/SettingsStore.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Silence();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const fs::path dir = fuzz::Scratch() / "store";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "settings.db";
    fuzz::WriteFile(file, fuzz::Text(data, size));
    {
        engine::SettingsStore store(file);
        const int gems = store.GetInt("Gems");
        store.GetFloat("Music");
        store.GetString("Level.001.StarsCount");
        store.HasKey("Lauched");
        store.SetInt("Gems", gems == 7 ? 8 : 7);
        store.SetString("Note", "saved");
        store.DeleteKey("Sound");
        fuzz::Expect(store.Save(), "a save was refused");
        fuzz::Expect(store.PendingChanges() == 0, "a save left changes pending");
    }
    engine::SettingsStore reopened(file);
    fuzz::Expect(reopened.GetString("Note") == "saved", "a saved value is gone after a reopen");
    fuzz::Expect(!reopened.HasKey("Sound"), "a deleted value came back");
    return 0;
}
