/*
 * Turns a computed layout into the objects of the level map. The level files are counted first,
 * MapLayout gives positions for that count, and small builders create the meadow, markers, path,
 * trees, trophy, character, clouds and locked note from them. One Path component ties parts
 * together: markers append their pivots to it in level order, and the character's mover walks it.
 * The helper and the animator are wired last, because they point at objects built before them.
 * Sizes and speeds that look random come from MapLayout::Hash, so the same count builds the same
 * map.
 */
#include "app/MapContent.h"

#include <array>
#include <string>
#include <vector>

#include "app/MapLayout.h"
#include "app/SceneParts.h"
#include "platform/Camera.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiCanvas.h"
#include "platform/UiImage.h"
#include "platform/UiRectTransform.h"
#include "platform/UiText.h"
#include "progress/LevelsMap.h"
#include "progress/MapBlink.h"
#include "progress/MapCamera.h"
#include "progress/MapCloud.h"
#include "progress/MapLevel.h"
#include "progress/MapLevelNumber.h"
#include "progress/MapLevelsHelper.h"
#include "progress/MapLockedNote.h"
#include "progress/MapProgressAnimator.h"
#include "progress/MapTwinkle.h"
#include "progress/Path.h"
#include "progress/SplineCurve.h"
#include "progress/WaypointsMover.h"
#include "text/LangLabel.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// The gap aimed for, in world units; PathDots rounds its step count down, so real gaps tend to
// come out a little wider.
constexpr float kPathDotSpacing = 0.32f;
/// More levels than this would be a mistake in the level folder, not a map to build.
constexpr int kMostLevels = 500;

// Drawing order, back to front: the meadow, the river's glints, the path, trees (nearer ones in
// front), markers, the character, clouds.
constexpr int kBackgroundOrder = -5000;
constexpr int kGlintOrder = -4000;
constexpr int kPathOrder = -3000;
// The order for a foot at y = 0; DepthOrder counts down from here as the foot moves up the map.
constexpr int kTreeOrder = -2000;
constexpr int kCloudOrder = 500;

// The place is relative to the parent, or to the world when the parent is null, as for the trophy.
engine::GameObject& Sprite(engine::World& world, const std::string& name, const std::string& sprite,
                           engine::Transform* parent, Vector2 local, float scale, int order) {
    engine::GameObject& object = world.CreateGameObject(name, parent);
    object.transform().setLocalPosition(Vector3(local));
    object.transform().setLocalScale({scale, scale, 1});
    SetSprite(object, sprite, order);
    return object;
}

// Tiles of the meadow picture stacked from the bottom of the map; the river runs on unbroken.
void Background(engine::World& world, const MapLayout& layout) {
    engine::GameObject& background = world.CreateGameObject("MapBackground");
    // Positions are tile centres: tile 0 sits at 9.6, which puts its lower edge on y = 0, the
    // bottom of the map.
    for (int tile = 0; tile < layout.tiles; ++tile)
        Sprite(world, "Tile" + std::to_string(tile), "map_background", &background.transform(),
               {0, MapLayout::kTileHeight * (static_cast<float>(tile) + 0.5f)}, 1.0f, kBackgroundOrder);
}

// Nearer trees (lower on the map) draw in front of farther ones.
int DepthOrder(float y) {
    // Five orders per world unit: a foot at y = 4 gives -2020, one at y = 10 gives -2050. The cast
    // drops fractions, so feet less than 0.2 apart can share an order.
    return kTreeOrder - static_cast<int>(y * 5);
}

void Trees(engine::World& world, const MapLayout& layout) {
    // Kinds 0 to 2 pick pictures 1 to 3. Depth comes from the foot, not from the raised centre, so
    // overlap follows where the trunks stand.
    engine::GameObject& trees = world.CreateGameObject("Trees");
    // The picture's trunk foot sits 0.58 below its centre.
    for (const MapLayout::Tree& tree : layout.trees)
        Sprite(world, "Tree", "map_tree_" + std::to_string(tree.kind + 1), &trees.transform(),
               tree.foot + Vector2{0, 0.58f}, 1.0f, DepthOrder(tree.foot.y));
}

void Glints(engine::World& world, const MapLayout& layout) {
    engine::GameObject& glints = world.CreateGameObject("Glints");
    auto& twinkle = glints.AddComponent<MapTwinkle>();
    for (size_t i = 0; i < layout.glints.size(); ++i) {
        MapTwinkle::Glint glint;
        // Scale 0 keeps a glint invisible until something gives it a size.
        glint.object =
            &Sprite(world, "Glint", "map_glint", &glints.transform(), layout.glints[i], 0.0f, kGlintOrder);
        // The index keys the hash, and a salt of its own for each property keeps period, phase and
        // size from rising and falling together.
        int index = static_cast<int>(i);
        // Between 2.5 and 5.5; the phase then falls somewhere inside that period, so the glints
        // don't start in step.
        glint.period = 2.5f + 3.0f * MapLayout::Hash(index, 11);
        glint.phase = glint.period * MapLayout::Hash(index, 12);
        glint.size = 0.7f + 0.5f * MapLayout::Hash(index, 13);
        twinkle.Add(std::move(glint));
    }
}

void Clouds(engine::World& world, const MapLayout& layout) {
    engine::GameObject& clouds = world.CreateGameObject("Clouds");
    for (size_t i = 0; i < layout.clouds.size(); ++i) {
        int index = static_cast<int>(i);
        // From 0.9 to 1.4, kept in a variable because the drift limits below depend on it too.
        float scale = 0.9f + 0.5f * MapLayout::Hash(index, 14);
        engine::GameObject& cloud =
            Sprite(world, "Cloud", "map_cloud", &clouds.transform(), layout.clouds[i], scale, kCloudOrder);
        // Clouds draw over the markers and the character, so they must let those show through.
        cloud.GetComponent<engine::SpriteRenderer>()->color.a = 0.55f;
        auto& drift = cloud.AddComponent<MapCloud>();
        // Even clouds get a positive speed and odd ones a negative, between 0.08 and 0.18 in size.
        drift.speed = (i % 2 ? -1.0f : 1.0f) * (0.08f + 0.1f * MapLayout::Hash(index, 15));
        // A cloud leaves the screen whole before it comes back on the other side.
        drift.minX = -MapLayout::kWidth / 2 - 1.4f * scale;
        // At scale 1 the limits are -4.1 and 4.1: half the map's width, 2.7, plus 1.4 for the
        // cloud.
        drift.maxX = MapLayout::kWidth / 2 + 1.4f * scale;
    }
}

void PathDots(engine::World& world, const std::vector<Vector2>& through, engine::GameObject& dots) {
    int n = static_cast<int>(through.size());
    // The curve needs a neighbour on both sides of a segment; past either end of the list the end
    // point stands in for the missing one.
    auto at = [&](int i) { return through[static_cast<size_t>(std::clamp(i, 0, n - 1))]; };
    // One curve per pair of neighbouring points, so a list with a single point draws nothing.
    for (int base = 0; base + 1 < n; ++base) {
        SplineCurve curve;
        curve.ApplyPoints(at(base - 1), at(base), at(base + 1), at(base + 2));
        // Points 2.0 apart give 6 steps, and the loop then sets dots at 2/6, 3/6 and 4/6 of the
        // curve. With fewer than 4 steps there are no dots at all.
        int steps =
            std::max(2, static_cast<int>(Vector2::Distance(at(base), at(base + 1)) / kPathDotSpacing));
        // Leave the ends free: the markers sit there.
        for (int k = 2; k < steps - 1; ++k)
            Sprite(world, "Dot", "map_path_dot", &dots.transform(),
                   curve.GetPoint(static_cast<float>(k) / static_cast<float>(steps)), 1.0f, kPathOrder);
    }
}

// Dots along the curve the character walks, then on to the trophy.
void DrawPath(engine::World& world, const MapLayout& layout) {
    // The stretch to the trophy is a curve of its own, so it doesn't bend the one between the
    // markers. PlantTrees splits the path in the same way to keep trees off it; change both
    // together.
    engine::GameObject& dots = world.CreateGameObject("PathDots");
    PathDots(world, layout.markers, dots);
    PathDots(world, {layout.markers.back(), layout.end}, dots);
}

void TheEnd(engine::World& world, const MapLayout& layout) {
    // The picture is raised by 0.55 but sorted by its foot, like the trees, so that trees standing
    // lower overlap it properly.
    engine::GameObject& end = Sprite(world, "MapEnd", "map_end", nullptr, layout.end + Vector2{0, 0.55f},
                                     1.0f, DepthOrder(layout.end.y));
    // One order above the trophy, or the trophy's picture could cover it.
    engine::GameObject& sparkle = Sprite(world, "Sparkle", "map_glint", &end.transform(), {-0.3f, 0.45f},
                                         0.0f, DepthOrder(layout.end.y) + 1);
    MapTwinkle::Glint glint;
    glint.object = &sparkle;
    glint.period = 2.2f;
    glint.size = 1.4f;
    end.AddComponent<MapTwinkle>().Add(std::move(glint));
}

// The star pictures of a marker: one group per star count, each three stars in an arc.
void MarkerStars(engine::World& world, MapLevel& level) {
    // Two sets of stars share the same three places: four ready-made groups for 0 to 3 stars, and
    // three single stars that can be handled one by one.
    engine::Transform& marker = level.transform();
    const std::array<Vector2, 3> places = {{{-0.36f, 0.5f}, {0, 0.62f}, {0.36f, 0.5f}}};
    engine::GameObject& solid = world.CreateGameObject("SolidStarsHoster", &marker);
    // Indexed by star count, so the loop can fill the matching field of the level.
    std::array<MapLevel::Part*, 4> groups = {&level.SolidStars0, &level.SolidStars1, &level.SolidStars2,
                                             &level.SolidStars3};
    for (int count = 0; count <= 3; ++count) {
        engine::GameObject& group =
            world.CreateGameObject("SolidStars" + std::to_string(count), &solid.transform());
        // A count of 2 gives two full stars and then an empty one.
        for (int i = 0; i < 3; ++i)
            Sprite(world, "Star", i < count ? "star" : "star_empty", &group.transform(),
                   places[static_cast<size_t>(i)], 0.36f, 12);
        *groups[static_cast<size_t>(count)] = &group;
    }
    engine::GameObject& separated = world.CreateGameObject("StarsHoster", &marker);
    std::array<MapLevel::Part*, 3> stars = {&level.Star1, &level.Star2, &level.Star3};
    for (int i = 0; i < 3; ++i)
        *stars[static_cast<size_t>(i)] =
            &Sprite(world, "Star" + std::to_string(i + 1), "star", &separated.transform(),
                    places[static_cast<size_t>(i)], 0.36f, 12);
    level.SolidStarsHoster = &solid;
    level.StarsHoster = &separated;
    // Left until the end, when both sets of stars are in place.
    level.UpdateStarsType(StarsType::Solid);
}

// The number on a marker, drawn by a small canvas that lives on the marker in world space.
void MarkerNumber(engine::World& world, engine::Transform& marker) {
    engine::GameObject& canvasObject = world.CreateGameObject("Canvas", &marker);
    // Canvas units become hundredths of a world unit: the 96 by 96 rectangle covers 0.96 by 0.96,
    // just inside the marker's tap area.
    canvasObject.transform().setLocalScale({0.01f, 0.01f, 1});
    auto& rect = canvasObject.AddComponent<engine::UiRectTransform>();
    rect.setSizeDelta({96, 96});
    canvasObject.AddComponent<engine::UiCanvas>().renderMode = engine::UiRenderMode::WorldSpace;
    engine::GameObject& labelObject = world.CreateGameObject("Number", &canvasObject.transform());
    auto& label = labelObject.AddComponent<engine::UiText>();
    label.rectTransform().Stretch();
    label.fontSize = 40;
    label.alignment = engine::TextAnchor::MiddleCenter;
    // A wide number runs past the rectangle instead of wrapping onto a second line.
    label.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    label.color = engine::Color::White();
    // The marker under the number takes the taps.
    label.raycastTarget = false;
    labelObject.AddComponent<MapLevelNumber>();
}

MapLevel& BuildMarker(engine::World& world, int number, Vector2 place, ::Path& path) {
    engine::GameObject& marker = world.CreateGameObject("Level" + std::to_string(number));
    // Inactive while it is put together, so that its components wake with their fields already
    // set.
    marker.SetActive(false);
    marker.transform().setPosition(Vector3(place));
    SetSprite(marker, "map_marker", 10);
    auto& level = marker.AddComponent<MapLevel>();
    level.Number = number;
    // Half sizes: the tap area is 1 by 1 world unit around the marker's centre.
    level.HitHalfSize = {0.5f, 0.5f};
    engine::GameObject& lock = Sprite(world, "Lock", "map_marker_locked", &marker.transform(), {}, 1.0f, 11);
    // A child of the lock picture, so it shows and hides with it; order 14 puts it above the stars
    // at 12.
    Sprite(world, "Padlock", "lock", &lock.transform(), {0.3f, -0.3f}, 0.5f, 14);
    level.Lock = &lock;
    engine::GameObject& pivot = world.CreateGameObject("PathPivot", &marker.transform());
    level.PathPivot = &pivot;
    // Waypoints carry no level number. Their position in the list is the link, so markers must be
    // built in level order: waypoint 0 belongs to level 1.
    path.Waypoints.push_back(&pivot);
    MarkerStars(world, level);
    MarkerNumber(world, marker.transform());
    marker.SetActive(true);
    return level;
}

// The cub on its leaf beside its marker, clear of the number and the stars; it blinks now and then.
WaypointsMover& Character(engine::World& world, ::Path& path) {
    engine::GameObject& character = world.CreateGameObject("Character");
    character.SetActive(false);
    // The character object itself travels on the path; only its picture is shifted to stand beside
    // the marker.
    engine::GameObject& figure = Sprite(world, "Figure", "map_character", &character.transform(),
                                        MapLayout::kCharacterOffset, 0.72f, 30);
    // Where the picture has the cub's eyes.
    engine::GameObject& lids =
        Sprite(world, "Lids", "map_character_blink", &figure.transform(), {0, 0.073f}, 1.0f, 31);
    figure.AddComponent<MapBlink>().lids = &lids;
    auto& mover = character.AddComponent<WaypointsMover>();
    // Set while the character is still inactive, so the mover wakes with its path.
    mover.Path = &path;
    mover.Speed = 2.5f;
    character.SetActive(true);
    return mover;
}

// The note a tapped locked marker shows, on a canvas of its own below the windows.
void LockedNote(engine::World& world) {
    engine::GameObject& canvasObject = world.CreateGameObject("MapNotes");
    canvasObject.AddComponent<engine::UiCanvas>().sortingOrder = 5;
    engine::GameObject& note = world.CreateGameObject("LockedNote", &canvasObject.transform());
    auto& image = note.AddComponent<engine::UiImage>();
    image.sprite = world.assets().LoadSprite("Sprites/map_toast");
    // The note is only to be read, so taps pass through it.
    image.raycastTarget = false;
    auto& rect = image.rectTransform();
    rect.setSizeDelta({480, 112});
    rect.setAnchoredPosition({0, -330});
    engine::GameObject& textObject = world.CreateGameObject("Text", &note.transform());
    auto& text = textObject.AddComponent<engine::UiText>();
    text.rectTransform().Stretch();
    // On a stretched rectangle the size is relative to the parent: 480 by 112 less these margins
    // leaves 440 by 96 for the text.
    text.rectTransform().setSizeDelta({-40, -16});
    text.fontSize = 26;
    text.alignment = engine::TextAnchor::MiddleCenter;
    // Translations differ in length, so the font size adapts to the rectangle.
    text.resizeTextForBestFit = true;
    text.color = engine::Color::FromBytes(110, 60, 20);
    text.raycastTarget = false;
    textObject.AddComponent<QuillonGames::LangLabel>().stringID = "TID_LEVEL_LOCKED";
    note.SetActive(false);
    // The component sits on the canvas, which stays active; on the hidden note it would be
    // switched off along with it.
    canvasObject.AddComponent<MapLockedNote>().note = &note;
}

} // namespace

int CountLevels(engine::World& world) {
    int count = 0;
    // Stops at the first gap: with files 1, 2 and 4 the count is 2.
    while (count < kMostLevels && world.assets().Resolve("Levels/" + std::to_string(count + 1), ".txt"))
        ++count;
    return count;
}

void BuildMapContent(engine::World& world, engine::GameObject& camera) {
    // Without level files the map still gets one marker, because the path and the trophy are
    // placed from the last one.
    const int levels = std::max(CountLevels(world), 1);
    const MapLayout layout = MapLayout::For(levels);
    Background(world, layout);
    Glints(world, layout);
    engine::GameObject& pathObject = world.CreateGameObject("Path");
    auto& path = pathObject.AddComponent<::Path>();
    path.IsCurved = true;
    // Ascending order matters here, since each marker appends its waypoint to the path.
    for (int number = 1; number <= levels; ++number)
        BuildMarker(world, number, layout.markers[static_cast<size_t>(number - 1)], path);
    DrawPath(world, layout);
    Trees(world, layout);
    TheEnd(world, layout);
    // Comes after the markers, so the path already has its waypoints.
    WaypointsMover& mover = Character(world, path);
    Clouds(world, layout);
    LockedNote(world);

    auto& mapCamera = camera.AddComponent<MapCamera>();
    // Lower left and upper right corners of the area, with x = 0 in the middle of the map.
    mapCamera.Bounds = {{-MapLayout::kWidth / 2, 0}, {MapLayout::kWidth / 2, layout.height}};

    MapLevelsHelper& map = AddConfigured<MapLevelsHelper>(world, "LevelsMap", [&](MapLevelsHelper& helper) {
        helper.WaypointsMover = &mover;
        // Taps wait for the level-start window; the character walks only to a newly opened level.
        helper.TranslationType = TranslationType::Walk;
        helper.IsConfirmationEnabled = true;
        helper.IsGenerated = true;
        // The raised count, not the raw number of files, so it agrees with the markers built
        // above.
        helper.Count = levels;
    });
    auto& news = map.gameObject().AddComponent<MapProgressAnimator>();
    news.map = &map;
    news.camera = &mapCamera;
}
