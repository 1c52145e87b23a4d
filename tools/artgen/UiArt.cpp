/*
 * Paints the interface sprites: buttons, panel, ribbon header, progress bar, gem and lock. AddTo
 * binds each name and size to a draw function, and the coordinates inside that function are fixed
 * for that size, so the two must change together. Both button styles go through ButtonFace, which
 * adds depth to whatever shape it receives. Pictures are layered from back to front: usually a
 * shadow, a larger dark copy as the rim, the body, then the highlights.
 */
#include "UiArt.h"

#include <algorithm>
#include <cmath>

#include "ArtKit.h"

namespace {

/// Pill or rounded button face: lip underneath, body, gloss on the upper half, thin rim.
void ButtonFace(Canvas& canvas, const Shape& face, const Box& box, Rgba colour, float lip) {
    ArtKit::Shadow(canvas, face.Moved({0.0f, lip + 2.0f}), {}, 5.0f, 0.35f);
    // The lip is the same face moved down, painted first with its own rim, so that only its lower
    // edge shows under the button.
    canvas.Fill(face.Moved({0.0f, lip}).Grown(2.0f), colour.Darker(0.7f));
    canvas.Fill(face.Moved({0.0f, lip}), colour.Darker(0.4f));
    canvas.Fill(face.Grown(2.0f), colour.Darker(0.7f));
    canvas.Fill(face, ArtKit::TopLit(box, colour, 0.25f, 0.2f));
    float height = box.y1 - box.y0;
    // The rectangle is centred on the top of the box, so its lower half covers the upper half of
    // the face. For the wide button, 90 high from y = 6, the shine ends at y = 51. The box must
    // therefore match the face's bounds.
    Shape shine = face.Grown(-5.0f) & Shape::RoundedRect({(box.x0 + box.x1) / 2.0f, box.y0},
                                                         {(box.x1 - box.x0) / 2.0f, height * 0.5f}, 0.0f);
    canvas.Fill(shine,
                Paint::Linear({0.0f, box.y0}, {0.0f, box.y0 + height * 0.5f},
                              Gradient{{0.0f, ArtKit::White(0.55f)}, {1.0f, ArtKit::White(0.08f)}}),
                2.0f);
    // A thin light line centred 2 pixels inside the edge.
    canvas.Fill(face.Grown(-2.0f).Outline(1.5f), colour.Lighter(0.5f).WithAlpha(0.6f));
}

} // namespace

void UiArt::AddTo(SpriteCatalog& catalog) {
    const float ui = SpriteCatalog::kUiScale;
    // The wide buttons need a lambda to supply the colour; the other draw functions already take
    // just a canvas.
    catalog.Add("button_green", 320, 112, ui, [](Canvas& c) { Button(c, Rgba::Hex(0x3cc84a)); });
    catalog.Add("button_blue", 320, 112, ui, [](Canvas& c) { Button(c, Rgba::Hex(0x2f8cff)); });
    catalog.Add("button_orange", 320, 112, ui, [](Canvas& c) { Button(c, Rgba::Hex(0xff9a1f)); });
    catalog.Add("button_red", 320, 112, ui, [](Canvas& c) { Button(c, Rgba::Hex(0xff4a5a)); });
    catalog.Add("button_round", 112, 112, ui, RoundButton);
    // Overrides the default supersample of 2.
    catalog.Add("panel", 512, 640, ui, Panel, 1);
    catalog.Add("panel_header", 512, 120, ui, PanelHeader);
    catalog.Add("progress_bar_bg", 400, 40, ui, ProgressBack);
    catalog.Add("progress_bar_fill", 400, 40, ui, ProgressFill);
    catalog.Add("icon_gem", 64, 64, ui, Gem);
    catalog.Add("lock", 64, 80, ui, Lock);
}

void UiArt::Button(Canvas& canvas, Rgba colour) {
    // Same extents as the face below: 160 ± 152 and 51 ± 45. Ending at 96 of 112 leaves room
    // underneath for the 7-pixel lip, its rim and the shadow.
    Box box{8.0f, 6.0f, 312.0f, 96.0f};
    Shape face = Shape::RoundedRect({160.0f, 51.0f}, {152.0f, 45.0f}, 40.0f);
    ButtonFace(canvas, face, box, colour, 7.0f);
}

void UiArt::RoundButton(Canvas& canvas) {
    Box box{10.0f, 6.0f, 102.0f, 98.0f};
    ButtonFace(canvas, Shape::Circle({56.0f, 52.0f}, 46.0f), box, Rgba::Hex(0xff9a1f), 6.0f);
}

void UiArt::Panel(Canvas& canvas) {
    Shape frame = Shape::RoundedRect({256.0f, 314.0f}, {246.0f, 306.0f}, 46.0f);
    // Shrinking by 16 also shrinks the corner radius from 46 to 30, so the frame keeps an even
    // thickness round the corners.
    Shape inner = frame.Grown(-16.0f);
    ArtKit::Shadow(canvas, frame, {0.0f, 8.0f}, 9.0f, 0.4f);
    canvas.Fill(frame.Grown(2.5f), Rgba::Hex(0x7a3a14));
    canvas.Fill(frame, Paint::Linear({0.0f, 8.0f}, {0.0f, 620.0f},
                                     Gradient{{0.0f, Rgba::Hex(0xffc070)},
                                              {0.5f, Rgba::Hex(0xf29a44)},
                                              {1.0f, Rgba::Hex(0xd8742a)}}));
    canvas.Fill(frame.Grown(-3.0f).Outline(2.0f), Rgba::Hex(0xffe0a8, 0.7f));
    canvas.Fill(inner.Grown(2.5f), Rgba::Hex(0xa8561e));
    // Soft polka dots in a staggered grid: a pattern that stays behind the content.
    Paint cream([](Vec2 p) {
        float row = std::floor(p.y / 36.0f);
        // Odd rows shift by half a cell. Dots centre on x = 18, 54 and so on in even rows and on x
        // = 36, 72 in odd ones.
        float x = p.x + (static_cast<int>(row) % 2 == 0 ? 0.0f : 18.0f);
        // Offset from the middle of a 36-pixel cell. fmod keeps the sign of its input, so this
        // relies on coordinates of zero or more; the inner area starts at (26, 24).
        Vec2 cell{std::fmod(x, 36.0f) - 18.0f, std::fmod(p.y, 36.0f) - 18.0f};
        // Full strength up to 4 pixels from the dot's centre, fading to nothing at 5, which
        // softens the rim.
        float dot = std::clamp(5.0f - cell.Length(), 0.0f, 1.0f);
        Rgba base = Rgba::Mix(Rgba::Hex(0xfff8e8), Rgba::Hex(0xffe8c2),
                              std::clamp((p.y - 24.0f) / 600.0f, 0.0f, 1.0f));
        return Rgba::Mix(base, Rgba::Hex(0xf5d6a4), dot * 0.45f);
    });
    canvas.Fill(inner, cream);
    // Leaves a 6-pixel strip along the inner top edge, as if the frame cast a shade on the paper.
    canvas.Fill(inner - inner.Moved({0.0f, 6.0f}), Rgba::Hex(0x8a4a1a, 0.25f), 3.0f);
}

void UiArt::PanelHeader(Canvas& canvas) {
    Rgba ribbon = Rgba::Hex(0xff5a6e);
    for (float side : {-1.0f, 1.0f}) {
        // Mirrors an offset about the middle: 170 becomes 86 on the left and 426 on the right.
        // Mirroring reverses the order of the corners, which Polygon accepts.
        auto x = [side](float offset) { return 256.0f + side * offset; };
        Shape tail = Shape::Polygon({{x(170.0f), 36.0f},
                                     {x(252.0f), 36.0f},
                                     {x(222.0f), 70.0f},
                                     {x(252.0f), 104.0f},
                                     {x(170.0f), 104.0f}});
        canvas.Fill(tail.Moved({0.0f, 4.0f}), Rgba::Hex(0x2a0a10, 0.3f), 3.0f);
        canvas.Fill(tail.Grown(2.0f), ribbon.Darker(0.6f));
        canvas.Fill(tail, ribbon.Darker(0.25f));
        // The tails start at offset 170 and the band reaches 206, so the band painted later covers
        // their inner ends. It ends at y = 92, and the dark fold shows below that.
        Shape fold = Shape::Polygon({{x(170.0f), 84.0f}, {x(202.0f), 104.0f}, {x(202.0f), 84.0f}});
        canvas.Fill(fold, ribbon.Darker(0.55f));
    }
    Shape band = Shape::RoundedRect({256.0f, 54.0f}, {206.0f, 38.0f}, 12.0f);
    ArtKit::Shadow(canvas, band, {0.0f, 5.0f}, 5.0f, 0.35f);
    canvas.Fill(band.Grown(2.0f), ribbon.Darker(0.6f));
    canvas.Fill(band, ArtKit::TopLit(band.Bounds(), ribbon, 0.2f, 0.2f));
    canvas.Fill(band & Shape::RoundedRect({256.0f, 26.0f}, {206.0f, 12.0f}, 0.0f), ArtKit::White(0.2f), 2.0f);
    for (float y : {24.0f, 84.0f}) {
        // Stitches 8 pixels long with gaps of 6, in rows 8 pixels inside the band's top and bottom
        // edges.
        for (float x = 62.0f; x < 452.0f; x += 14.0f) {
            canvas.Fill(Shape::RoundedRect({x, y}, {4.0f, 1.0f}, 1.0f), ArtKit::White(0.55f));
        }
    }
}

void UiArt::ProgressBack(Canvas& canvas) {
    Shape pill = Shape::RoundedRect({200.0f, 20.0f}, {196.0f, 16.0f}, 16.0f);
    canvas.Fill(pill.Grown(1.5f), Rgba::Hex(0xfff0d0, 0.8f));
    canvas.Fill(pill, Paint::Linear(
                          {0.0f, 4.0f}, {0.0f, 36.0f},
                          Gradient{{0.0f, Rgba::Hex(0x3a1e10, 0.85f)}, {1.0f, Rgba::Hex(0x6a3a20, 0.75f)}}));
    // Shades the top 4 pixels so that the track looks sunken.
    canvas.Fill(pill - pill.Moved({0.0f, 4.0f}), Rgba::Hex(0x1a0a04, 0.45f), 2.0f);
}

void UiArt::ProgressFill(Canvas& canvas) {
    // Same centre as the track but 3 pixels smaller on every side, so the two 400 by 40 sprites
    // line up when laid over each other.
    Shape pill = Shape::RoundedRect({200.0f, 20.0f}, {193.0f, 13.0f}, 13.0f);
    Paint stripes([](Vec2 p) {
        // x + y is constant along a diagonal, which slants the stripes: 14 light, then 14 plain.
        // At (10, 10) the sum 420 leaves 0, a light stripe; at (24, 10) it leaves 14, a plain one.
        float band = std::fmod(p.x + p.y + 400.0f, 28.0f) < 14.0f ? 0.08f : 0.0f;
        Rgba base =
            Rgba::Mix(Rgba::Hex(0x9af060), Rgba::Hex(0x2fb83a), std::clamp((p.y - 7.0f) / 26.0f, 0.0f, 1.0f));
        return base.Lighter(band);
    });
    canvas.Fill(pill.Grown(1.0f), Rgba::Hex(0x1a6a20));
    canvas.Fill(pill, stripes);
    canvas.Fill(Shape::RoundedRect({200.0f, 13.0f}, {184.0f, 3.5f}, 3.5f), ArtKit::White(0.5f), 1.0f);
}

void UiArt::Gem(Canvas& canvas) {
    const Vec2 tl{20.0f, 12.0f}, tr{44.0f, 12.0f}, r{58.0f, 26.0f}, bottom{32.0f, 58.0f}, l{6.0f, 26.0f};
    // Inner corners level with l and r. The six facets below share these points, so they tile the
    // outline without gaps; moving one point reshapes its neighbours too.
    const Vec2 ml{22.0f, 26.0f}, mr{42.0f, 26.0f};
    Shape gem = Shape::Polygon({tl, tr, r, bottom, l});
    ArtKit::Shadow(canvas, gem, {0.0f, 3.0f}, 3.0f, 0.35f);
    canvas.Fill(gem.Grown(1.8f), Rgba::Hex(0x0a4a5a));
    // A full base under the facets, so their soft edges blend into turquoise instead of the dark
    // rim.
    canvas.Fill(gem, Rgba::Hex(0x1fc8c8));
    canvas.Fill(Shape::Polygon({tl, tr, mr, ml}), Rgba::Hex(0x9ff8f0));
    canvas.Fill(Shape::Polygon({tl, ml, l}), Rgba::Hex(0x5ae8e0));
    canvas.Fill(Shape::Polygon({tr, r, mr}), Rgba::Hex(0x18a8c0));
    canvas.Fill(Shape::Polygon({l, ml, bottom}), Rgba::Hex(0x2ad8d0));
    canvas.Fill(Shape::Polygon({ml, mr, bottom}), Rgba::Hex(0x12b0c8));
    canvas.Fill(Shape::Polygon({mr, r, bottom}), Rgba::Hex(0x0a7aa8));
    canvas.Fill(Shape::Star({24.0f, 18.0f}, 4, 6.0f, 1.2f), ArtKit::White(0.95f));
}

void UiArt::Lock(Canvas& canvas) {
    // A rounded loop cut off at y = 40. The body starts at y = 36 and is painted later, so it
    // hides the cut ends.
    Shape shackle = Shape::RoundedRect({32.0f, 32.0f}, {15.0f, 22.0f}, 15.0f).Outline(7.0f) &
                    Shape::RoundedRect({32.0f, 20.0f}, {30.0f, 20.0f}, 0.0f);
    canvas.Fill(shackle.Grown(1.5f), Rgba::Hex(0x30343c));
    canvas.Fill(shackle, Paint::Linear({14.0f, 0.0f}, {50.0f, 0.0f},
                                       Gradient{{0.0f, Rgba::Hex(0x9aa2ae)},
                                                {0.3f, Rgba::Hex(0xf0f4f8)},
                                                {1.0f, Rgba::Hex(0x7a828e)}}));
    Shape body = Shape::RoundedRect({32.0f, 56.0f}, {27.0f, 20.0f}, 8.0f);
    ArtKit::Shadow(canvas, body, {0.0f, 2.5f}, 2.5f, 0.35f);
    canvas.Fill(body.Grown(1.8f), Rgba::Hex(0x7a4a08));
    canvas.Fill(body, ArtKit::TopLit(body.Bounds(), ArtKit::Gold(), 0.4f, 0.3f));
    canvas.Fill(body.Grown(-3.0f).Outline(1.5f), Rgba::Hex(0xfff0b0, 0.6f));
    // The slot widens downwards from radius 2.5 to 3.5 and overlaps the round hole, so the union
    // has no gap.
    Shape keyhole =
        Shape::Circle({32.0f, 52.0f}, 5.0f) | Shape::Tapered({32.0f, 55.0f}, 2.5f, {32.0f, 66.0f}, 3.5f);
    canvas.Fill(keyhole, Rgba::Hex(0x3a2008));
}
