/*
 * Checks how the player's language is chosen, from the system's locale variables to the number of
 * a text block. A locale name is split into English language and country names, and that pair is
 * then mapped to a block id. Unknown input ends at block 0, English, so a choice is always made
 * for the cases listed here.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "text/DeviceLocale.h"
#include "text/LanguagePack.h"

namespace QuillonGames {
namespace {

TEST(LanguageChoiceTest, DeviceLanguageMapsToItsBlock) {
    struct Case {
        const char* language;
        const char* country;
        int id;
    };
    // The country matters only for Portuguese, where exactly "Brazil" gives 6 and anything else 5,
    // even "brazil". Spanish with Brazil stays 2, and languages without a block give 0.
    const Case cases[] = {
        {"English", "United States", 0},
        {"German", "Germany", 1},
        {"Spanish", "Mexico", 2},
        {"Italian", "Italy", 3},
        {"French", "Canada", 4},
        {"Portuguese", "Portugal", 5},
        {"Portuguese", "", 5},
        {"Portuguese", "Brazil", 6},
        {"Portuguese", "brazil", 5},
        {"Turkish", "Turkey", 7},
        {"Japanese", "Japan", 0},
        {"Spanish", "Brazil", 2},
        {"Unknown", "", 0},
        {"", "", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguagePack::LanguageIdFor(c.language, c.country), c.id)
            << c.language << " / " << c.country;
}

TEST(LanguageChoiceTest, LocaleNamesGiveEnglishNames) {
    struct Case {
        const char* locale;
        const char* language;
        const char* country;
    };
    // An encoding after the dot and a modifier after the @ are dropped: "fr_CA.UTF-8@euro" is read
    // as fr and CA. C, POSIX and an empty name count as English, while an unrecognised code gives
    // "Unknown", which maps to block 0 above.
    const Case cases[] = {
        {"pt_BR.UTF-8", "Portuguese", "Brazil"},
        {"pt_PT", "Portuguese", "Portugal"},
        {"de_DE", "German", "Germany"},
        {"tr_TR.UTF-8", "Turkish", "Turkey"},
        {"fr_CA.UTF-8@euro", "French", "Canada"},
        {"es", "Spanish", ""},
        {"ja_JP.eucJP", "Japanese", "Japan"},
        {"it_IT@euro", "Italian", "Italy"},
        {"C", "English", ""},
        {"C.UTF-8", "English", ""},
        {"POSIX", "English", ""},
        {"", "English", ""},
        {"xx_QQ", "Unknown", ""},
    };
    for (const auto& c : cases) {
        DeviceLocale locale = DeviceLocale::FromLocaleName(c.locale);
        EXPECT_EQ(locale.language, c.language) << c.locale;
        EXPECT_EQ(locale.country, c.country) << c.locale;
    }
}

// Sets locale variables for one test and puts the old values back afterwards.
class LocaleEnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // Keeps unset apart from set but empty, and copies the text because getenv's pointer
            // may not survive later changes to the environment.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    void TearDown() override {
        for (size_t i = 0; i < std::size(kNames); ++i) {
            // saved_ was filled in the order of kNames, so the index pairs each value with its
            // name.
            if (saved_[i])
                setenv(kNames[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
    }

    // Listed by precedence, the strongest first.
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(LocaleEnvironmentTest, FirstNonEmptyVariableWins) {
    // Set but empty counts as not set, so the search moves on to LC_MESSAGES.
    setenv("LC_ALL", "", 1);
    setenv("LC_MESSAGES", "pt_BR.UTF-8", 1);
    setenv("LANG", "de_DE.UTF-8", 1);
    DeviceLocale locale = DeviceLocale::FromEnvironment();
    EXPECT_EQ(locale.language, "Portuguese");
    EXPECT_EQ(locale.country, "Brazil");

    // Once it has a value, LC_ALL beats the other two, which are still set.
    setenv("LC_ALL", "it_IT", 1);
    EXPECT_EQ(DeviceLocale::FromEnvironment().language, "Italian");
}

// SetUp has removed all three variables, so the first check sees none of them.
TEST_F(LocaleEnvironmentTest, NoVariableMeansEnglish) {
    EXPECT_EQ(DeviceLocale::FromEnvironment().language, "English");
    setenv("LANG", "C", 1);
    EXPECT_EQ(DeviceLocale::FromEnvironment().language, "English");
}

} // namespace
} // namespace QuillonGames
