#include "AppIconArt.h"

#include "ArtKit.h"
#include "CubArt.h"

void AppIconArt::AddTo(SpriteCatalog& catalog) {
    catalog.Add("app_icon", 256, 256, SpriteCatalog::kUiScale, Paint);
}

void AppIconArt::Paint(Canvas& canvas) {
    // Small bubbles behind the big one, as on a board; they stay inside the square so the icon
    // reads at 16 pixels too.
    ArtKit::Sphere(canvas, {52.0f, 196.0f}, 40.0f, ArtKit::Red());
    ArtKit::Sphere(canvas, {206.0f, 200.0f}, 36.0f, ArtKit::Green());
    ArtKit::Sphere(canvas, {210.0f, 56.0f}, 30.0f, ArtKit::Yellow());
    const Vec2 centre{124.0f, 118.0f};
    const float radius = 96.0f;
    ArtKit::Shadow(canvas, Shape::Circle(centre, radius), {4.0f, 7.0f}, 8.0f);
    ArtKit::SphereBody(canvas, centre, radius, ArtKit::Blue());
    canvas.Fill(Shape::Circle(centre, radius * 0.8f),
                Paint::Radial(centre, radius * 0.8f,
                              Gradient{{0.0f, ArtKit::Blue().Lighter(0.6f).WithAlpha(0.6f)},
                                       {1.0f, ArtKit::Blue().Lighter(0.3f).WithAlpha(0.0f)}}));
    CubArt::Face(canvas, centre + Vec2{0.0f, 10.0f}, 58.0f);
    ArtKit::Gloss(canvas, centre, radius, 0.9f);
}
