/*
 * Paints ten small scenes with fixed coordinates for a 240 by 180 canvas. AddTo registers one draw
 * function per picture, and the scenes share the helpers for dots, inked shapes, bubbles, rows and
 * sparkles. A scene paints from back to front, so moving a call changes what covers what. Bubbles
 * in a row are 34 pixels apart, and stacked rows sit about 29 lower and 17 across, which makes
 * them touch as in a hexagonal packing.
 */
#include "TutorialArt.h"

#include <cmath>
#include <numbers>

#include "ArtKit.h"
#include "CubArt.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Row spacing follows from this, but the row positions in the scenes are written out for 17, so a
// change here means moving them too.
constexpr float kR = 17.0f; // bubble radius in these pictures

// Rgba::Hex is not constexpr, so this is a plain const.
const Rgba kLine = Rgba::Hex(0x7a3a14);

// The aim line: dots from `from` to `to`.
void Dots(Canvas& canvas, Vec2 from, Vec2 to, float spacing = 13.0f) {
    Vec2 d = to - from;
    // Rounded down, so the real gap is at least the spacing: the 83-pixel line in Aim gives n = 6,
    // hence 7 dots about 13.9 apart.
    int n = static_cast<int>(d.Length() / spacing);
    for (int i = 0; i <= n; ++i) {
        // The max avoids dividing by zero when the line is shorter than one gap; then a single dot
        // lands on `from`.
        Vec2 p = from + d * (static_cast<float>(i) / std::max(1, n));
        canvas.Fill(Shape::Circle(p, 3.6f), Rgba::Hex(0xffffff));
        canvas.Fill(Shape::Circle(p, 3.6f).Outline(1.2f), kLine.WithAlpha(0.8f));
    }
}

void Ink(Canvas& canvas, const Shape& shape, Rgba colour = Rgba::Hex(0xffffff)) {
    // The dark copy is 2.5 pixels larger and goes first, so it shows as a rim. Parts that belong
    // together should come in as one union, or the rim of one would cut across the other.
    canvas.Fill(shape.Grown(2.5f), kLine);
    canvas.Fill(shape, colour);
}

void Bubble(Canvas& canvas, Vec2 at, Rgba colour, float radius = kR) {
    ArtKit::Shadow(canvas, Shape::Circle(at, radius), {0.0f, 2.0f}, 2.0f, 0.3f);
    ArtKit::Sphere(canvas, at, radius, colour);
}

// A row of the board's offset lattice, left to right.
void Row(Canvas& canvas, float y, float x0, std::initializer_list<Rgba> colours) {
    float x = x0;
    for (Rgba c : colours) {
        Bubble(canvas, {x, y}, c);
        // One diameter on, so neighbours just touch.
        x += kR * 2.0f;
    }
}

void Sparkle(Canvas& canvas, Vec2 at, float size) {
    canvas.Fill(Shape::Star(at, 4, size, size * 0.28f), ArtKit::Gold().Lighter(0.3f));
}

} // namespace

void TutorialArt::AddTo(SpriteCatalog& catalog) {
    const float ui = SpriteCatalog::kUiScale;
    struct Entry {
        const char* name;
        void (*draw)(Canvas&);
    };
    // Pairs sprite names with the private draw functions. Add receives copies of the name and the
    // function pointer, so this local table may go once the loop ends.
    const Entry entries[] = {{"tutorial_aim", Aim},      {"tutorial_match", Match}, {"tutorial_cage", Cage},
                             {"tutorial_fall", Fall},    {"tutorial_swap", Swap},   {"tutorial_bank", Bank},
                             {"tutorial_top", Top},      {"tutorial_round", Round}, {"tutorial_lamps", Lamps},
                             {"tutorial_boosts", Boosts}};
    for (const Entry& e : entries)
        catalog.Add(e.name, 240, 180, ui, e.draw);
}

// A bubble at the bottom, the dotted line up to the board, and the finger's touch on the line.
void TutorialArt::Aim(Canvas& canvas) {
    Row(canvas, 24.0f, 35.0f,
        {ArtKit::Red(), ArtKit::Blue(), ArtKit::Yellow(), ArtKit::Blue(), ArtKit::Red()});
    // Half a bubble to the right of the row above: 35 + 17 = 52.
    Row(canvas, 53.0f, 52.0f, {ArtKit::Blue(), ArtKit::Yellow(), ArtKit::Red(), ArtKit::Yellow()});
    // Starts near the top of the bubble at y = 137, and the bubble is painted afterwards so that
    // it covers the overlap.
    Dots(canvas, {120.0f, 138.0f}, {178.0f, 78.0f});
    Bubble(canvas, {120.0f, 156.0f}, ArtKit::Yellow(), 19.0f);
    Vec2 touch{168.0f, 130.0f};
    // Both rings follow the same circle, so the 5-pixel dark one shows 1.25 pixels on either side
    // of the 2.5-pixel white one.
    canvas.Fill(Shape::Circle(touch, 17.0f).Outline(5.0f), kLine.WithAlpha(0.85f));
    canvas.Fill(Shape::Circle(touch, 17.0f).Outline(2.5f), ArtKit::White());
    canvas.Fill(Shape::Circle(touch, 9.0f), kLine.WithAlpha(0.5f));
}

// A red bubble joins two red ones: the three of them pop.
void TutorialArt::Match(Canvas& canvas) {
    Row(canvas, 40.0f, 52.0f, {ArtKit::Blue(), ArtKit::Red(), ArtKit::Red(), ArtKit::Green()});
    // Puts the red bubble at (103, 69), touching the reds at (86, 40) and (120, 40), so the three
    // form one group.
    Row(canvas, 69.0f, 69.0f, {ArtKit::Green(), ArtKit::Red(), ArtKit::Blue()});
    Dots(canvas, {120.0f, 145.0f}, {121.0f, 98.0f});
    Bubble(canvas, {120.0f, 158.0f}, ArtKit::Red(), 18.0f);
    for (Vec2 p : {Vec2{104.0f, 16.0f}, Vec2{160.0f, 20.0f}, Vec2{150.0f, 92.0f}, Vec2{86.0f, 92.0f}})
        Sparkle(canvas, p, 9.0f);
}

// A caged cub among red bubbles.
void TutorialArt::Cage(Canvas& canvas) {
    Vec2 c{120.0f, 82.0f};
    for (int i = 0; i < 6; ++i) {
        float a = i * kPi / 3.0f;
        // At 44 pixels from the centre the ring clears the middle bubble by one pixel, as 26 + 17
        // = 43.
        Bubble(canvas, c + Vec2{std::cos(a), std::sin(a)} * 44.0f, ArtKit::Red());
    }
    Bubble(canvas, c, ArtKit::Red(), 26.0f);
    // Painted after the bubble and before the bars, so the face looks out from behind them.
    CubArt::Face(canvas, c, 15.0f);
    Shape bars = Shape::Circle(c, 26.0f).Outline(2.5f);
    // Three upright bars at -12, 0 and 12, joined to the rim as one shape. The circle trims them,
    // since at x = 12 it is only about 23 high and the bars reach past 24.
    for (float x = -12.0f; x <= 12.0f; x += 12.0f)
        bars =
            bars | (Shape::Capsule(c + Vec2{x, -24.0f}, c + Vec2{x, 24.0f}, 1.6f) & Shape::Circle(c, 26.0f));
    canvas.Fill(bars, Rgba::Hex(0xd8d8e0));
    Sparkle(canvas, {170.0f, 30.0f}, 10.0f);
}

// Bubbles cut loose from the top drop away.
void TutorialArt::Fall(Canvas& canvas) {
    Row(canvas, 22.0f, 35.0f,
        {ArtKit::Blue(), ArtKit::Blue(), ArtKit::Green(), ArtKit::Blue(), ArtKit::Blue()});
    for (auto [p, c] :
         {std::pair{Vec2{86.0f, 92.0f}, ArtKit::Yellow()}, std::pair{Vec2{128.0f, 120.0f}, ArtKit::Red()},
          std::pair{Vec2{170.0f, 100.0f}, ArtKit::Yellow()}}) {
        // Three speed streaks at x offsets -4, 0 and 4, their tops 29, 34 and 39 pixels above the
        // centre. They end above the bubble, whose top is at 17.
        for (float k = 1.0f; k <= 3.0f; k += 1.0f)
            canvas.Fill(Shape::Capsule(p + Vec2{-8.0f + k * 4.0f, -24.0f - k * 5.0f},
                                       p + Vec2{-8.0f + k * 4.0f, -22.0f}, 1.6f),
                        ArtKit::White(0.8f));
        Bubble(canvas, p, c);
    }
    Ink(canvas, ArtKit::Arrow({40.0f, 80.0f}, {40.0f, 150.0f}, 8.0f, 13.0f, 12.0f));
}

// The next bubble and the loaded one change places.
void TutorialArt::Swap(Canvas& canvas) {
    Bubble(canvas, {70.0f, 110.0f}, ArtKit::Blue(), 26.0f);
    Bubble(canvas, {170.0f, 110.0f}, ArtKit::Yellow(), 26.0f);
    // The arrows run opposite ways, right above the bubbles and left below them, so together they
    // read as an exchange.
    Ink(canvas, ArtKit::Arrow({86.0f, 64.0f}, {154.0f, 64.0f}, 8.0f, 13.0f, 12.0f));
    Ink(canvas, ArtKit::Arrow({154.0f, 158.0f}, {86.0f, 158.0f}, 8.0f, 13.0f, 12.0f));
}

// The aim line bounces off the side wall to reach a bubble behind others.
void TutorialArt::Bank(Canvas& canvas) {
    Shape wall = Shape::RoundedRect({14.0f, 90.0f}, {8.0f, 88.0f}, 4.0f);
    canvas.Fill(wall.Grown(2.0f), kLine);
    canvas.Fill(wall, ArtKit::TopLit(wall.Bounds(), Rgba::Hex(0xc07a3a), 0.2f, 0.2f));
    Row(canvas, 26.0f, 110.0f, {ArtKit::Blue(), ArtKit::Blue(), ArtKit::Green(), ArtKit::Blue()});
    Bubble(canvas, {60.0f, 26.0f}, ArtKit::Green());
    // The two runs share the bounce point. It lies 4 pixels from the wall's face at x = 22, which
    // leaves room for a dot of radius 3.6.
    Dots(canvas, {150.0f, 140.0f}, {26.0f, 80.0f});
    Dots(canvas, {26.0f, 80.0f}, {56.0f, 46.0f});
    Bubble(canvas, {160.0f, 156.0f}, ArtKit::Green(), 18.0f);
}

// The top row of the board glows: clear it to win.
void TutorialArt::Top(Canvas& canvas) {
    // Centred on y = 30 like the first row, and painted before the bubbles so that the glow stays
    // behind them.
    Shape band = Shape::RoundedRect({120.0f, 30.0f}, {108.0f, 22.0f}, 14.0f);
    canvas.Fill(band.Grown(6.0f), ArtKit::Gold().WithAlpha(0.35f), 6.0f);
    canvas.Fill(band.Outline(3.0f), ArtKit::Gold());
    Row(canvas, 30.0f, 35.0f,
        {ArtKit::Red(), ArtKit::Yellow(), ArtKit::Blue(), ArtKit::Green(), ArtKit::Red()});
    Row(canvas, 60.0f, 52.0f, {ArtKit::Blue(), ArtKit::Red(), ArtKit::Yellow(), ArtKit::Blue()});
    // 69 is 35 + 34, so this row lines up with the first one, starting one bubble further in.
    Row(canvas, 89.0f, 69.0f, {ArtKit::Green(), ArtKit::Blue(), ArtKit::Red()});
    Ink(canvas, ArtKit::Arrow({120.0f, 170.0f}, {120.0f, 116.0f}, 8.0f, 13.0f, 12.0f), ArtKit::Gold());
}

// A ring of bubbles around the centre, turning.
void TutorialArt::Round(Canvas& canvas) {
    Vec2 c{120.0f, 90.0f};
    const Rgba ring[] = {ArtKit::Red(),   ArtKit::Blue(), ArtKit::Yellow(),
                         ArtKit::Green(), ArtKit::Red(),  ArtKit::Blue()};
    for (int i = 0; i < 6; ++i) {
        // The extra 30 degrees puts bubbles straight above and below the centre. The loop count
        // must match the six ring colours.
        float a = i * kPi / 3.0f + kPi / 6.0f;
        Bubble(canvas, c + Vec2{std::cos(a), std::sin(a)} * 36.0f, ring[i]);
    }
    // The disc overlaps the ring by a pixel, as 20 + 17 is more than 36, so it is painted after
    // the bubbles.
    ArtKit::Shadow(canvas, Shape::Circle(c, 20.0f), {0.0f, 2.0f}, 2.0f, 0.3f);
    canvas.Fill(Shape::Circle(c, 20.0f),
                ArtKit::TopLit(Box{100.0f, 70.0f, 140.0f, 110.0f}, ArtKit::Gold(), 0.3f, 0.3f));
    canvas.Fill(Shape::Star(c, 5, 13.0f, 5.5f), ArtKit::White(0.95f));
    // A wedge from the centre keeps the part of the 72-pixel ring from about 18 degrees above the
    // left side round to the top. The arrow head sits at that upper end and points right, so the
    // turn reads as clockwise.
    Shape arc =
        Shape::Circle(c, 72.0f).Outline(6.0f) &
        Shape::Polygon({c, c + Vec2{-120.0f, -40.0f}, c + Vec2{-120.0f, -120.0f}, c + Vec2{0.0f, -120.0f}});
    Vec2 tip = c + Vec2{0.0f, -72.0f};
    Shape head =
        Shape::Polygon({tip + Vec2{12.0f, 0.0f}, tip + Vec2{-4.0f, -12.0f}, tip + Vec2{-4.0f, 12.0f}});
    Ink(canvas, arc | head);
}

// A lamp fills with bubbles of its colour; the full lamp shines.
void TutorialArt::Lamps(Canvas& canvas) {
    Vec2 c{150.0f, 96.0f};
    Shape glass = Shape::Circle(c, 42.0f);
    // The glow goes under the glass, so just the part outside its edge remains visible.
    canvas.Fill(glass.Grown(10.0f), ArtKit::Gold().WithAlpha(0.4f), 10.0f);
    ArtKit::Sphere(canvas, c, 42.0f, ArtKit::Red().Lighter(0.2f));
    ArtKit::Gloss(canvas, c, 42.0f);
    // The top of the base is at 150 - 12 = 138, exactly where the glass ends (96 + 42).
    Shape base = Shape::RoundedRect({150.0f, 150.0f}, {26.0f, 12.0f}, 5.0f);
    canvas.Fill(base.Grown(2.0f), kLine);
    canvas.Fill(base, ArtKit::TopLit(base.Bounds(), ArtKit::Gold(), 0.3f, 0.3f));
    canvas.Fill(ArtKit::Flame(c + Vec2{0.0f, 22.0f}, 40.0f), ArtKit::White(0.9f));
    // The bubbles shrink from 14 to 10 as they near the lamp.
    for (auto [p, s] : {std::pair{Vec2{40.0f, 40.0f}, 14.0f}, std::pair{Vec2{66.0f, 74.0f}, 12.0f},
                        std::pair{Vec2{88.0f, 100.0f}, 10.0f}})
        Bubble(canvas, p, ArtKit::Red(), s);
    Sparkle(canvas, {200.0f, 36.0f}, 11.0f);
}

// Gems buy a boost before the level: the rainbow bubble, the longer aim, the extra switch.
void TutorialArt::Boosts(Canvas& canvas) {
    Vec2 gem{52.0f, 92.0f};
    Shape stone =
        Shape::Polygon({gem + Vec2{-14.0f, -20.0f}, gem + Vec2{14.0f, -20.0f}, gem + Vec2{30.0f, -4.0f},
                        gem + Vec2{0.0f, 30.0f}, gem + Vec2{-30.0f, -4.0f}});
    canvas.Fill(stone.Grown(2.0f), Rgba::Hex(0x0a4a5a));
    // The gradient runs from the stone's top edge, 20 above its centre, to its lowest corner, 30
    // below.
    canvas.Fill(stone, Paint::Linear(gem + Vec2{0.0f, -20.0f}, gem + Vec2{0.0f, 30.0f},
                                     Gradient{{0.0f, Rgba::Hex(0x9ff8f0)}, {1.0f, Rgba::Hex(0x0a7aa8)}}));
    Ink(canvas, ArtKit::Arrow({90.0f, 92.0f}, {130.0f, 92.0f}, 7.0f, 13.0f, 12.0f));
    Vec2 ball{182.0f, 92.0f};
    Paint rainbow([ball](Vec2 p) {
        float a = std::atan2(p.y - ball.y, p.x - ball.x);
        // atan2 gives -pi to pi, mapped here to a hue of 0 to 1: right of the centre is 0.5 and
        // straight below is 0.75. The ends meet on the left, where hues 0 and 1 are the same
        // colour, so no seam shows.
        return Rgba::Hsv(a / (2.0f * kPi) + 0.5f, 0.75f, 1.0f);
    });
    ArtKit::Shadow(canvas, Shape::Circle(ball, 32.0f), {0.0f, 3.0f}, 3.0f, 0.3f);
    // Slightly larger than the ball, leaving a 1.5-pixel rim once the rainbow covers the middle.
    canvas.Fill(Shape::Circle(ball, 33.5f), kLine.WithAlpha(0.6f));
    canvas.Fill(Shape::Circle(ball, 32.0f), rainbow);
    ArtKit::Gloss(canvas, ball, 32.0f);
    Sparkle(canvas, {214.0f, 46.0f}, 10.0f);
}
