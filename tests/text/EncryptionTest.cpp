/*
 * Checks encrypting short texts to Base64 and reading them back under a shared pass phrase. An
 * encrypted value is an 8-byte IV followed by padded 8-byte blocks. Failures do not throw: they
 * give an empty string plus one logged reason, so the tests watch the result and the log together.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "text/QuillonUtility.h"

namespace QuillonGames {
namespace {

using U = QuillonUtility;

// "coins=1250" under the default pass phrase with IV 01..08, made with openssl and Python's
// PBKDF2 (not with this code), so values stored by earlier builds stay readable.
constexpr const char* kStoredCoins = "AQIDBAUGBwiaWWz42XMJORjoW5rq6fUQ";

class EncryptionTest : public ::testing::Test {
protected:
    // The pass phrase is static and outlives a test, so it is saved here and put back in TearDown.
    void SetUp() override { saved_ = U::Password(); }
    void TearDown() override { U::SetPassword(saved_); }

    std::string saved_;
    engine::LogCapture log_;
};

TEST_F(EncryptionTest, DecryptsAValueMadeElsewhere) {
    U::SetPassword("Vb7pQz21mK!xRw");
    EXPECT_EQ(U::TryDecrypt(kStoredCoins), "coins=1250");
}

TEST_F(EncryptionTest, RoundTripsAnyText) {
    // The lengths 7, 8 and 9 straddle the 8-byte block, where the padding changes; the accented
    // text and the emoji take several bytes per character.
    for (const std::string& text : std::vector<std::string>{"", "a", "1234567", "12345678", "123456789",
                                                            "Grüße 😀 İ", std::string(100, 'z')}) {
        std::string encrypted = U::Encrypt(text);
        EXPECT_EQ(encrypted.size() % 4, 0u);
        EXPECT_EQ(U::TryDecrypt(encrypted), text);
    }
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(EncryptionTest, EmptyTextIsOneBlockAfterTheIv) {
    // Padding adds at least one byte, so empty text still fills a block: 8 IV bytes + 8 = 16.
    EXPECT_EQ(U::Encrypt("").size(), 24u); // Base64 of 16 bytes
    EXPECT_EQ(U::TryDecrypt(""), "");
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(EncryptionTest, EveryEncryptionHasItsOwnIv) {
    std::string first = U::Encrypt("same");
    std::string second = U::Encrypt("same");
    EXPECT_NE(first, second);
    // Eleven Base64 characters carry 66 bits, enough to cover the 64-bit IV.
    EXPECT_NE(first.substr(0, 11), second.substr(0, 11));
}

TEST_F(EncryptionTest, DamagedValuesAreLoggedAndEmpty) {
    std::string lastByteFlipped = kStoredCoins;
    lastByteFlipped.replace(lastByteFlipped.size() - 4, 4, "6fUR"); // changes the final ciphertext byte
    struct Case {
        std::string encrypted;
        const char* reason;
    };
    // Ordered by the check that stops them: Base64 form, IV, block length, padding. "QQ" lacks its
    // = signs. The fourth value holds 8 bytes, all of them IV, and the fifth 12, which leaves 4.
    const Case cases[] = {
        {"not base64!", "not valid Base64"},
        {"QQ", "not valid Base64"},
        {"AQIDBA==", "shorter than its 8-byte IV"},
        {"AQIDBAUGBwg=", "ciphertext of 0 bytes is not whole 8-byte blocks"},
        {"AQIDBAUGBwiaWWz4", "ciphertext of 4 bytes is not whole 8-byte blocks"},
        {lastByteFlipped, "bad padding (wrong pass phrase or damaged value)"},
    };
    for (const auto& c : cases) {
        log_.Clear();
        EXPECT_EQ(U::TryDecrypt(c.encrypted), "") << c.encrypted;
        EXPECT_TRUE(log_.Has(engine::LogLevel::Error, std::string("TryDecrypt error: ") + c.reason))
            << c.encrypted;
    }
}

// The length is still right, so the padding is what gives the wrong key away.
TEST_F(EncryptionTest, WrongPassPhraseDoesNotDecrypt) {
    U::SetPassword("another phrase");
    EXPECT_EQ(U::TryDecrypt(kStoredCoins), "");
    EXPECT_TRUE(log_.Has(engine::LogLevel::Error,
                         "TryDecrypt error: bad padding (wrong pass phrase or damaged value)"));
}

} // namespace
} // namespace QuillonGames
