/*
 * Turns a JSON text into a list of languages, a list of ids and one list of texts per language,
 * checking everything on the way. The helpers report the first problem by throwing, and Parse
 * turns that into an error message and an empty result, so no half-filled source gets out.
 * Languages are read before texts, because each translation is checked against them and stored by
 * their index.
 */
#include "text/TextsSource.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "text/LanguagePack.h"
#include "text/Utf16.h"
#include "text/WholeFile.h"

namespace QuillonGames {
namespace {

using Json = nlohmann::ordered_json;

struct SourceError {
    std::string message;
};

// Being noreturn, it lets a function or catch clause end in Fail without a return value.
[[noreturn]] void Fail(const std::string& message) {
    throw SourceError{message};
}

// Parses while refusing a key that repeats within one object: a second copy of an id would
// otherwise silently replace the first.
Json ParseRejectingDuplicateKeys(std::string_view text) {
    // A stack with one set per open object, so the same language name may appear under many ids
    // while a repeat inside one object is caught.
    std::vector<std::set<std::string>> keysPerObject;
    std::string duplicate;
    auto check = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) keysPerObject.emplace_back();
        if (event == Json::parse_event_t::object_end) keysPerObject.pop_back();
        if (event == Json::parse_event_t::key &&
            !keysPerObject.back().insert(parsed.get<std::string>()).second && duplicate.empty())
            duplicate = parsed.get<std::string>();
        // Returning true keeps every parsed value; the duplicate is only noted here and reported
        // once parsing is done.
        return true;
    };
    try {
        Json json = Json::parse(text, check);
        // SourceError is unrelated to the JSON exceptions, so this throw passes the catch clauses
        // below and reaches Parse. A syntax error anywhere in the text is reported ahead of a
        // duplicate.
        if (!duplicate.empty()) Fail("key \"" + duplicate + "\" appears twice in one object");
        return json;
    } catch (const Json::parse_error& error) {
        Fail(std::string("not valid JSON: ") + error.what());
    } catch (const Json::out_of_range& error) {
        // A number beyond what a double holds (1e999) is refused by the parser, not a syntax error.
        Fail(std::string("a number is out of range: ") + error.what());
    }
}

// The order of the array fixes each language's index in `texts`.
std::vector<std::string> ReadLanguages(const Json& root) {
    auto it = root.find("languages");
    if (it == root.end() || !it->is_array() || it->empty()) Fail("\"languages\" must be a non-empty array");
    std::vector<std::string> languages;
    for (const auto& name : *it) {
        if (!name.is_string() || name.get<std::string>().empty())
            Fail("every language name must be a non-empty text");
        if (std::find(languages.begin(), languages.end(), name.get<std::string>()) != languages.end())
            Fail("language \"" + name.get<std::string>() + "\" is listed twice");
        languages.push_back(name.get<std::string>());
    }
    return languages;
}

void CheckId(const std::string& id) {
    if (id.empty()) Fail("an id is empty");
    if (id.size() > size_t(LanguagePack::MAX_STRING_LETTERS))
        Fail("id \"" + id.substr(0, 40) + "...\" is longer than " +
             std::to_string(LanguagePack::MAX_STRING_LETTERS) + " bytes");
}

void CheckText(const std::string& id, const std::string& language, const Json& text) {
    // This test must come first: get<std::string> on another type throws a JSON type error, which
    // Parse does not catch.
    if (!text.is_string()) Fail(id + ": the " + language + " text is not a string");
    auto units = Utf16::FromUtf8(text.get<std::string>());
    if (!units) Fail(id + ": the " + language + " text is not valid UTF-8");
    // The limit counts UTF-16 units, not bytes: "é" takes two bytes in UTF-8 but counts as one,
    // while a character outside the basic plane counts as two.
    if (units->size() > size_t(LanguagePack::MAX_STRING_LETTERS))
        Fail(id + ": the " + language + " text is longer than " +
             std::to_string(LanguagePack::MAX_STRING_LETTERS) + " UTF-16 units");
}

void ReadTexts(const Json& root, TextsSource& source) {
    auto it = root.find("texts");
    if (it == root.end() || !it->is_object()) Fail("\"texts\" must be an object of id -> texts");
    // Every language needs its list before the loop below appends to it by index.
    source.texts.assign(source.languages.size(), {});
    for (const auto& [id, translations] : it->items()) {
        CheckId(id);
        if (!translations.is_object()) Fail(id + ": must be an object of language -> text");
        // Refusing unlisted languages here and missing ones below leaves each id with exactly the
        // listed set.
        for (const auto& [language, text] : translations.items())
            if (std::find(source.languages.begin(), source.languages.end(), language) ==
                source.languages.end())
                Fail(id + ": \"" + language + "\" is not one of the listed languages");
        // Goes by the language list, not the order inside the entry: with English listed first,
        // its text lands in texts[0] even if the entry starts with French.
        for (size_t lang = 0; lang < source.languages.size(); ++lang) {
            const std::string& language = source.languages[lang];
            auto text = translations.find(language);
            if (text == translations.end()) Fail(id + ": the " + language + " text is missing");
            CheckText(id, language, *text);
            source.texts[lang].push_back(text->get<std::string>());
        }
        // Added once per id after every language got its text, so ids[k] and texts[lang][k] belong
        // together. The ordered JSON type keeps the ids in file order.
        source.ids.push_back(id);
    }
}

} // namespace

std::optional<TextsSource> TextsSource::Parse(std::string_view json, std::string& error) {
    try {
        Json root = ParseRejectingDuplicateKeys(json);
        if (!root.is_object()) Fail("the top level must be an object");
        TextsSource source;
        source.languages = ReadLanguages(root);
        ReadTexts(root, source);
        return source;
    } catch (const SourceError& failure) {
        error = failure.message;
        return std::nullopt;
    }
}

std::optional<TextsSource> TextsSource::Load(const std::filesystem::path& file, std::string& error) {
    auto text = WholeFile::Read(file, error);
    if (!text) return std::nullopt;
    auto source = Parse(*text, error);
    // Only parse failures get the file name put in front here; a read failure returns earlier with
    // the message as WholeFile::Read left it.
    if (!source) error = file.string() + ": " + error;
    return source;
}

} // namespace QuillonGames
