#pragma once
// Text measurement with the game font through SDL2_ttf. It needs no display, so headless worlds
// lay text out exactly like the window does. Fonts are opened once per pixel size and shared.

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class TextMeasure {
public:
    /// The process-wide measurer of the game font (opened on first use).
    static TextMeasure& Shared();
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    /// Advance width of a single line of text in pixels at `fontSize`.
    float Width(std::string_view text, int fontSize);
    /// Distance between two baselines at `fontSize`.
    float LineHeight(int fontSize);
    /// The opened font of that pixel size; nullptr when the font could not be opened.
    TTF_Font* Font(int fontSize);
    /// Breaks a text into lines: at its line breaks, and, when `maxWidth` > 0, between words (or
    /// inside a word that alone is too wide) so that no line is wider than `maxWidth`.
    std::vector<std::string> BreakLines(std::string_view text, int fontSize, float maxWidth);

private:
    struct FontCloser {
        void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    };
    TextMeasure();
    void WrapParagraph(std::string_view paragraph, int fontSize, float maxWidth,
                       std::vector<std::string>& out);
    void BreakWord(std::string_view word, int fontSize, float maxWidth, std::string& line,
                   std::vector<std::string>& out);

    bool ttfReady_ = false;
    bool fontMissing_ = false;
    std::map<int, std::unique_ptr<TTF_Font, FontCloser>> fonts_;
    std::unordered_map<std::string, float> widths_;
};

} // namespace engine
