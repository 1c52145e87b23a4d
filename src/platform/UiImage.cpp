/*
 * Works out which part of the element's rectangle the picture covers and returns it as a polygon.
 * DrawRect fits the rectangle to the sprite's aspect, and VisiblePolygon cuts the result down by
 * type, method and fill amount. Radial fills go to RadialPolygon, which appends to the list
 * VisiblePolygon has just emptied.
 */
#include "platform/UiImage.h"

#include <cmath>

#include "platform/UiRectTransform.h"

namespace engine {

void UiImage::SetNativeSize() {
    if (!sprite) return;
    UiRectTransform& r = rectTransform();
    // size() minus sizeDelta() is the share that comes from the anchors. Stretched across a parent
    // 300 wide, a 64 pixel sprite needs a delta of 64 - 300 = -236.
    r.setSizeDelta(Vector2{static_cast<float>(sprite->Width()), static_cast<float>(sprite->Height())} -
                   (r.size() - r.sizeDelta()));
}

Rect UiImage::DrawRect() const {
    Rect r = rectTransform().rect();
    if (!preserveAspect || !sprite || sprite->Width() <= 0 || sprite->Height() <= 0 || r.height <= 0)
        return r;
    float spriteAspect = static_cast<float>(sprite->Width()) / static_cast<float>(sprite->Height());
    // A square sprite in a 200 by 100 rectangle becomes 100 wide, moved in by 50; in a 100 by 200
    // one it becomes 100 high, moved up by 50.
    if (r.width / r.height > spriteAspect) {
        float w = r.height * spriteAspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    float h = r.width / spriteAspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

std::vector<Vector2> UiImage::VisiblePolygon() const {
    std::vector<Vector2> out;
    VisiblePolygon(out);
    return out;
}

void UiImage::VisiblePolygon(std::vector<Vector2>& out) const {
    out.clear();
    Rect r = DrawRect();
    if (type == UiImageType::Filled && fillAmount_ <= 0) return;
    auto quad = [&](Rect q) {
        out.insert(out.end(), {{q.x, q.y}, {q.xMax(), q.y}, {q.xMax(), q.yMax()}, {q.x, q.yMax()}});
    };
    // A full fill is the whole quad whatever the method, so RadialPolygon sees only amounts
    // between 0 and 1.
    if (type == UiImageType::Simple || fillAmount_ >= 1) return quad(r);
    Rect part = r;
    switch (fillMethod) {
    case UiFillMethod::Horizontal:
        part.width = r.width * fillAmount_;
        if (fillOrigin == 1) part.x = r.xMax() - part.width;
        break;
    case UiFillMethod::Vertical:
        part.height = r.height * fillAmount_;
        if (fillOrigin == 1) part.y = r.yMax() - part.height;
        break;
    case UiFillMethod::Radial360:
        return RadialPolygon(r, out);
    }
    quad(part);
}

namespace {

// Where a ray from the rectangle's centre at `degrees` (counter-clockwise from the right) leaves it.
Vector2 EdgePoint(Rect r, float degrees) {
    Vector2 c = r.center();
    Vector2 d{std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad)};
    // Distance along the ray to the left or right side; a nearly vertical ray gets a huge value so
    // that the other side wins the min.
    float tx = std::fabs(d.x) > 1e-6f ? (r.width * 0.5f) / std::fabs(d.x) : 1e30f;
    float ty = std::fabs(d.y) > 1e-6f ? (r.height * 0.5f) / std::fabs(d.y) : 1e30f;
    return c + d * std::min(tx, ty);
}

} // namespace

// Example: a square filled a quarter clockwise from the bottom runs from 270 to 180 degrees and
// passes the corner at 225, giving the centre, bottom middle, lower-left corner and left middle.
void UiImage::RadialPolygon(Rect r, std::vector<Vector2>& polygon) const {
    static constexpr float kOriginAngles[4] = {270, 0, 90, 180};
    float start = kOriginAngles[std::clamp(fillOrigin, 0, 3)];
    float sweep = 360.0f * fillAmount_ * (fillClockwise ? -1.0f : 1.0f);
    Vector2 c = r.center();
    float cornerAngles[4] = {
        std::atan2(r.height, r.width) * kRad2Deg, 180 - std::atan2(r.height, r.width) * kRad2Deg,
        180 + std::atan2(r.height, r.width) * kRad2Deg, 360 - std::atan2(r.height, r.width) * kRad2Deg};
    std::vector<float> angles{start};
    // Corners passed by the sweep keep the polygon exact along the edges.
    std::vector<float> passed;
    for (float corner : cornerAngles) {
        // Degrees from the start to the corner in the direction of the sweep. Adding 720 keeps the
        // fmod argument positive, since fmod keeps the sign of its dividend.
        float along = std::fmod(fillClockwise ? start - corner + 720 : corner - start + 720, 360.0f);
        // Strict bounds leave out a corner lying exactly on the start or end, which are added on
        // their own.
        if (along > 0 && along < std::fabs(sweep)) passed.push_back(along);
    }
    std::sort(passed.begin(), passed.end());
    for (float along : passed)
        angles.push_back(start + (fillClockwise ? -along : along));
    angles.push_back(start + sweep);
    // The centre must stay first as the fan's hub, so the reversal below skips it.
    polygon.push_back(c);
    for (float a : angles)
        polygon.push_back(EdgePoint(r, a));
    // Counter-clockwise winding for the renderer.
    if (fillClockwise) std::reverse(polygon.begin() + 1, polygon.end());
}

} // namespace engine
