/*
 * Measures text and breaks it into lines that fit a width. BreakLines cuts the text at line breaks
 * and hands each paragraph to WrapParagraph, which fills lines word by word and passes a word too
 * wide for a line to BreakWord. Both decide by Width, which asks the font, or estimates from the
 * character count when there is none, and caches the answer. Fonts open on demand, one per size.
 */
#include "platform/TextMeasure.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Log.h"

namespace engine {

namespace {
constexpr size_t kWidthCacheLimit = 20000;
// Rough metrics used only when the font file cannot be opened.
constexpr float kFallbackAdvance = 0.55f;
constexpr float kFallbackLineHeight = 1.17f;

size_t Utf8Length(std::string_view s) {
    // Counts the bytes that do not continue a sequence (10xxxxxx), so a two-byte letter counts
    // once.
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Byte length of the UTF-8 sequence that starts at s[i].
size_t CodepointLength(std::string_view s, size_t i) {
    // Starts at 1 so that a caller moves on even when s[i] is itself a stray continuation byte.
    size_t n = 1;
    while (i + n < s.size() && (s[i + n] & 0xC0) == 0x80)
        ++n;
    return n;
}
} // namespace

TextMeasure& TextMeasure::Shared() {
    static TextMeasure instance;
    return instance;
}

TextMeasure::TextMeasure() {
    ttfReady_ = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ttfReady_) Log::Error(std::string("Text measurement unavailable: ") + TTF_GetError());
}

TextMeasure::~TextMeasure() {
    // The fonts have to be closed before TTF_Quit; left to the member's own destructor, they would
    // be closed after it.
    fonts_.clear();
    if (ttfReady_) TTF_Quit();
}

TTF_Font* TextMeasure::Font(int fontSize) {
    fontSize = std::max(1, fontSize);
    if (!ttfReady_ || fontMissing_) return nullptr;
    auto it = fonts_.find(fontSize);
    if (it != fonts_.end()) return it->second.get();
    TTF_Font* font = TTF_OpenFont(BUBBLECUB_FONT, fontSize);
    if (!font) {
        // From here on Font returns null for every size, even those opened earlier, so the error
        // is logged once and measuring goes on with the fallback metrics.
        fontMissing_ = true;
        Log::Error(std::string("Font unreadable: ") + BUBBLECUB_FONT + ": " + TTF_GetError());
        return nullptr;
    }
    fonts_.emplace(fontSize, std::unique_ptr<TTF_Font, FontCloser>(font));
    return font;
}

float TextMeasure::Width(std::string_view text, int fontSize) {
    if (text.empty()) return 0;
    // The separator keeps size 1 with text "2x" apart from size 12 with text "x".
    std::string key = std::to_string(fontSize) + '\x1f' + std::string(text);
    if (auto it = widths_.find(key); it != widths_.end()) return it->second;
    float width = kFallbackAdvance * static_cast<float>(fontSize) * static_cast<float>(Utf8Length(text));
    if (TTF_Font* font = Font(fontSize)) {
        int w = 0, h = 0;
        // SDL_ttf needs a terminated string, which a string_view does not promise.
        std::string line(text);
        if (TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) width = static_cast<float>(w);
    }
    // Emptying the whole cache bounds its memory; dropped widths are just measured again.
    if (widths_.size() > kWidthCacheLimit) widths_.clear();
    widths_.emplace(std::move(key), width);
    return width;
}

float TextMeasure::LineHeight(int fontSize) {
    if (TTF_Font* font = Font(fontSize)) return static_cast<float>(TTF_FontLineSkip(font));
    return kFallbackLineHeight * static_cast<float>(std::max(1, fontSize));
}

std::vector<std::string> TextMeasure::BreakLines(std::string_view text, int fontSize, float maxWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        std::string_view paragraph =
            text.substr(start, end == std::string_view::npos ? text.npos : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        if (maxWidth > 0)
            WrapParagraph(paragraph, fontSize, maxWidth, lines);
        else
            lines.emplace_back(paragraph);
        // Tested after the paragraph is stored, so empty text gives one empty line, and "a\n"
        // gives "a" and an empty line.
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

// Greedy filling: if five characters fit, "aa bb cc" becomes "aa bb" and "cc". The 0.01 added to
// the limit absorbs float rounding. An empty paragraph still gives one empty line.
void TextMeasure::WrapParagraph(std::string_view paragraph, int fontSize, float maxWidth,
                                std::vector<std::string>& out) {
    std::string line;
    size_t i = 0;
    while (i < paragraph.size()) {
        size_t wordEnd = paragraph.find(' ', i);
        if (wordEnd == std::string_view::npos) wordEnd = paragraph.size();
        std::string_view word = paragraph.substr(i, wordEnd - i);
        std::string candidate = line.empty() ? std::string(word) : line + ' ' + std::string(word);
        if (Width(candidate, fontSize) <= maxWidth + 0.01f) {
            line = std::move(candidate);
        } else {
            if (!line.empty()) out.push_back(std::exchange(line, {}));
            if (Width(word, fontSize) <= maxWidth + 0.01f)
                line = std::string(word);
            else
                BreakWord(word, fontSize, maxWidth, line, out);
        }
        i = wordEnd + 1;
    }
    out.push_back(std::move(line));
}

// Leaves the last piece in `line` instead of storing it, so WrapParagraph can set the next word
// behind it.
void TextMeasure::BreakWord(std::string_view word, int fontSize, float maxWidth, std::string& line,
                            std::vector<std::string>& out) {
    for (size_t i = 0; i < word.size();) {
        size_t n = CodepointLength(word, i);
        std::string candidate = line + std::string(word.substr(i, n));
        // After a push, i stays put and the same character is tried on the empty line. There it is
        // accepted even if wider than maxWidth; without the empty test the loop would never end.
        if (!line.empty() && Width(candidate, fontSize) > maxWidth + 0.01f) {
            out.push_back(std::exchange(line, {}));
            continue;
        }
        line = std::move(candidate);
        i += n;
    }
}

} // namespace engine
