/*
 * Exercises the typed setters and getters of the utility against an in-memory settings store. The
 * fixture gives each test a fresh store and log capture, so a key written in one test is absent in
 * the next. The log is part of the contract: a getter that falls back because the key is missing
 * stays silent, while a value that is present but cannot be decrypted or parsed is reported as an
 * error.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "text/QuillonUtility.h"

namespace QuillonGames {
namespace {

using U = QuillonUtility;

class ObfuscatedStoreTest : public ::testing::Test {
protected:
    engine::SettingsStore store_; // in memory
    engine::LogCapture log_;
};

TEST_F(ObfuscatedStoreTest, EveryTypeRoundTrips) {
    U::SetString(store_, "name", "Bärbel 😀");
    U::SetInt(store_, "coins", -1250);
    U::SetFloat(store_, "volume", 0.1f);
    U::SetDouble(store_, "played", 12345.678901234);
    U::SetBool(store_, "music", true);
    U::SetBool(store_, "sound", false);

    EXPECT_EQ(U::GetString(store_, "name"), "Bärbel 😀");
    EXPECT_EQ(U::GetInt(store_, "coins"), -1250);
    // Compared exactly, not within a tolerance: the stored text must keep enough digits to restore
    // the same float.
    EXPECT_EQ(U::GetFloat(store_, "volume"), 0.1f);
    EXPECT_EQ(U::GetDouble(store_, "played"), 12345.678901234);
    EXPECT_TRUE(U::GetBool(store_, "music"));
    // The default is the opposite of the stored value, so a silent fallback would fail here.
    EXPECT_FALSE(U::GetBool(store_, "sound", true));
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(ObfuscatedStoreTest, KeysAreHashedAndValuesHidden) {
    U::SetBool(store_, "music", true);
    EXPECT_FALSE(store_.HasKey("music"));
    ASSERT_TRUE(store_.HasKey(U::Md5("music")));
    // Reads past the utility to see what is really stored: the decrypted text of a bool is "True",
    // with a capital.
    std::string raw = store_.GetString(U::Md5("music"));
    EXPECT_NE(raw, "True");
    EXPECT_EQ(U::TryDecrypt(raw), "True");
}

TEST_F(ObfuscatedStoreTest, MissingKeysGiveTheDefault) {
    EXPECT_EQ(U::GetString(store_, "name", "guest"), "guest");
    EXPECT_EQ(U::GetInt(store_, "coins", 7), 7);
    EXPECT_EQ(U::GetFloat(store_, "volume", 0.5f), 0.5f);
    EXPECT_EQ(U::GetDouble(store_, "played", 2.25), 2.25);
    EXPECT_TRUE(U::GetBool(store_, "music", true));
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(ObfuscatedStoreTest, UnreadableValuesGiveTheDefaultAndAreLogged) {
    // These three decrypt well but fail to parse. "1.5x" shows that a valid numeric prefix is not
    // enough.
    U::SetString(store_, "coins", "lots");
    U::SetString(store_, "volume", "1.5x");
    U::SetString(store_, "music", "yes");
    // Written without encryption, so this one fails earlier, inside TryDecrypt, which logs a
    // message of its own.
    store_.SetString(U::Md5("name"), "tampered");
    U::SetString(store_, "empty", "");

    EXPECT_EQ(U::GetInt(store_, "coins", 7), 7);
    EXPECT_EQ(U::GetFloat(store_, "volume", 0.5f), 0.5f);
    EXPECT_TRUE(U::GetBool(store_, "music", true));
    EXPECT_EQ(U::GetString(store_, "name", "guest"), "guest");
    EXPECT_EQ(U::GetString(store_, "empty", "fallback"), "fallback");
    EXPECT_TRUE(log_.Has(engine::LogLevel::Error,
                         "QuillonUtility: stored value of \"coins\" is unreadable; using the default"));
    EXPECT_TRUE(log_.Has(engine::LogLevel::Error,
                         "QuillonUtility: stored value of \"volume\" is unreadable; using the default"));
    EXPECT_TRUE(log_.Has(engine::LogLevel::Error,
                         "QuillonUtility: stored value of \"music\" is unreadable; using the default"));
    EXPECT_TRUE(log_.HasFragment("TryDecrypt error: "));
}

TEST_F(ObfuscatedStoreTest, BoolsReadInAnyCase) {
    U::SetString(store_, "a", "true");
    // Covers surrounding spaces as well as case.
    U::SetString(store_, "b", " FALSE ");
    EXPECT_TRUE(U::GetBool(store_, "a"));
    EXPECT_FALSE(U::GetBool(store_, "b", true));
}

} // namespace
} // namespace QuillonGames
