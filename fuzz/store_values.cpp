// Values in the store: any text survives a save and a reopen as key and as value, and the
// obfuscated store gives back what it was given, or its default for what does not read.

#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "platform/SettingsStore.h"
#include "text/QuillonUtility.h"

namespace fs = std::filesystem;
using QuillonGames::QuillonUtility;

namespace {

void Plain(const std::string& text) {
    const fs::path file = fuzz::Scratch() / "values.db";
    {
        engine::SettingsStore store(file);
        store.SetString(text, text);
        store.SetString("last", text);
        fuzz::Expect(store.Save(), "a value was refused");
    }
    engine::SettingsStore reopened(file);
    fuzz::Expect(reopened.GetString(text, "?") == text, "a key or value changed on disk");
    fuzz::Expect(reopened.GetString("last", "?") == text, "a value changed on disk");
}

void Obfuscated(const std::string& text) {
    engine::SettingsStore store;
    QuillonUtility::SetString(store, "value", text);
    fuzz::Expect(QuillonUtility::GetString(store, "value", "default") == (text.empty() ? "default" : text),
                 "an obfuscated value changed");
    // The typed readers on a stored text: read or fall back, never a fault.
    QuillonUtility::GetInt(store, "value", 3);
    QuillonUtility::GetFloat(store, "value", 3);
    QuillonUtility::GetDouble(store, "value", 3);
    QuillonUtility::GetBool(store, "value", true);
    // A value that was never encrypted: the default.
    store.SetString(QuillonUtility::Md5("raw"), text);
    QuillonUtility::GetInt(store, "raw", 3);
    QuillonUtility::GetString(store, "raw", "default");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Silence();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    Plain(text);
    Obfuscated(text);
    return 0;
}
