// The faults `texts build` refuses: each case is a small source with one fault, and the review
// names the text, the language and what is wrong. The shipped source has none.

#include <gtest/gtest.h>

#include <filesystem>

#include "text/TextFormat.h"
#include "text/TextsReview.h"
#include "text/TextsSource.h"

namespace QuillonGames {
namespace {

TextsSource Source(std::vector<std::string> languages, std::vector<std::vector<std::string>> texts) {
    TextsSource source;
    source.languages = std::move(languages);
    for (size_t id = 0; id < texts.front().size(); ++id)
        source.ids.push_back("TID_" + std::to_string(id));
    source.texts = std::move(texts);
    return source;
}

TEST(TextsReviewTest, FindsWhatAPlayerWouldSee) {
    const std::string nbsp = "\u00A0", narrow = "\u202F";
    struct Case {
        std::vector<std::string> english, french;
        std::vector<std::string> faults; // expected, in order
    };
    const Case cases[] = {
        // Well-set texts: places, names with digits, no-break spaces (both widths), "?!".
        {{"Get {0} moves!", "Box2D and CLI11", "Score: {1} of {0}"},
         {"Gagne {0} coups" + nbsp + "!", "Box2D et CLI11", "Score" + narrow + ": {1} sur {0}"},
         {}},
        {{"Quoi?!"}, {"Quoi" + nbsp + "?!"}, {}},
        // A number typed where the game knows the amount.
        {{"Get +5 moves!"},
         {"Gagne +5 coups" + nbsp + "!"},
         {"TID_0, English: types the number \"5\": an amount the game knows goes in as a place {0}",
          "TID_0, French: types the number \"5\": an amount the game knows goes in as a place {0}"}},
        // French punctuation after a plain space, or glued to the word.
        {{"Score: {0}"},
         {"Score : {0}"},
         {"TID_0, French: needs a no-break space before \":\" (after \"Score \")"}},
        {{"Go!"}, {"Allez!"}, {"TID_0, French: needs a no-break space before \"!\" (after \"Allez\")"}},
        {{"\"Hi\""},
         {"«" + nbsp + "Salut»"},
         {"TID_0, French: needs a no-break space before \"»\" (after \"«" + nbsp + "Salut\")"}},
        {{"\"Hi\""}, {"«Salut" + nbsp + "»"}, {"TID_0, French: needs a no-break space after \"«\""}},
        // A place one language lacks or adds, a stray brace.
        {{"{0}: {1}"},
         {"{0}" + nbsp + ": {0}"},
         {"TID_0, French: its places {k} differ from the English text's"}},
        {{"Moves"}, {"Coups {0}"}, {"TID_0, French: its places {k} differ from the English text's"}},
        {{"Moves {x}"}, {"Coups"}, {"TID_0, English: a brace that is not part of a place {0}, {1}, ..."}},
        // Spaces the eye does not see.
        {{"Play "}, {"Jouer"}, {"TID_0, English: starts or ends with a space"}},
        {{"Play  now"}, {"Jouer"}, {"TID_0, English: holds two spaces in a row"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english.front());
        std::vector<std::vector<std::string>> texts = {c.english, c.french};
        EXPECT_EQ(TextsReview::Faults(Source({"English", "French"}, texts)), c.faults);
    }
}

TEST(TextsReviewTest, TheShippedTextsHaveNoFault) {
    std::string error;
    auto source =
        TextsSource::Load(std::filesystem::path(BUBBLECUB_ASSETS_DIR) / "texts/gameTexts.json", error);
    ASSERT_TRUE(source) << error;
    EXPECT_EQ(TextsReview::Faults(*source), std::vector<std::string>{});
}

TEST(TextFormatTest, FillsNumberedPlacesAndLeavesEverythingElse) {
    struct Case {
        std::string pattern;
        std::vector<std::string> values;
        std::string filled;
    };
    const Case cases[] = {
        {"{0}: {1}", {"Score", "2580"}, "Score: 2580"},
        {"{1} {0} {1}", {"a", "b"}, "b a b"},
        {"{2} left", {"a"}, "{2} left"}, // no value: the place stays, visible to whoever tests
        {"{}{x}{123}{", {"a"}, "{}{x}{123}{"},
        {"Box2D {0}", {"7"}, "Box2D 7"},
        {"", {"a"}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextFormat::Fill(c.pattern, c.values), c.filled) << c.pattern;
    EXPECT_EQ(TextFormat::Places("{1} and {0}, {1}"), (std::vector<int>{1, 0, 1}));
    EXPECT_TRUE(TextFormat::WellFormed("{0} : {12}"));
    EXPECT_FALSE(TextFormat::WellFormed("{123}"));
    EXPECT_FALSE(TextFormat::WellFormed("a } b"));
}

} // namespace
} // namespace QuillonGames
