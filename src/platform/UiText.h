#pragma once
// A text label laid out in its rectangle with the game font: nine-way alignment, wrapping or
// overflowing horizontally, truncating or overflowing vertically, best fit between a minimum and
// a maximum size, and line spacing. Sizes are in canvas units.

#include <string>
#include <vector>

#include "platform/UiGraphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class UiText : public UiGraphic {
public:
    struct Line {
        std::string text;
        float width = 0;
        /// Upper-left corner of the line in the element's local coordinates.
        Vector2 topLeft;
    };
    struct Layout {
        int fontSize = 0;
        float lineHeight = 0;
        std::vector<Line> lines;
    };

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    float lineSpacing = 1.0f;

    /// Width of the text without wrapping, at fontSize.
    float preferredWidth() const;
    /// Height of the text at fontSize, wrapped at the rectangle's width when wrapping.
    float preferredHeight() const;
    /// Distance between baselines at a size, with the line spacing.
    float LineHeight(int size) const;
    /// Font size used after best fit.
    int EffectiveFontSize() const;
    /// Lines placed in the rectangle as they are drawn (truncated lines left out).
    Layout ComputeLayout() const;
    /// ComputeLayout(), worked out again only when the text, its settings or its rectangle
    /// changed since the last call (the renderer asks every frame).
    const Layout& CachedLayout() const;

private:
    /// What a layout depends on.
    struct LayoutInputs {
        std::string text;
        int fontSize = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
        VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
        bool resizeTextForBestFit = false;
        int resizeTextMinSize = 0;
        int resizeTextMaxSize = 0;
        float lineSpacing = 0;
        Rect rect;
    };
    bool InputsAre(const LayoutInputs& inputs) const;

    std::vector<std::string> BreakAt(int size) const;
    bool Fits(int size) const;

    mutable LayoutInputs laidOutFor_;
    mutable Layout layout_;
    mutable bool laidOut_ = false;
};

} // namespace engine
