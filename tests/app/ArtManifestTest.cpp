// Checks the generated sprite set against the names the game looks up.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

const std::filesystem::path kSprites = std::filesystem::path(BUBBLECUB_GENERATED_DIR) / "Sprites";

// Every sprite the catalogue refers to.
const std::vector<std::string> kExpectedNames = {
    "ball_blue",
    "ball_green",
    "ball_red",
    "ball_violet",
    "ball_yellow",
    "ball_orange",
    "cub_blue",
    "cub_green",
    "cub_red",
    "cub_violet",
    "cub_yellow",
    "cub_orange",
    "cub_free",
    "cub_figure",
    "parachute",
    "shadow",
    "ball_rainbow",
    "powerup_fire",
    "powerup_water",
    "powerup_grow",
    "powerup_triple",
    "ball_triple",
    "wood_2",
    "wood_1",
    "frozen",
    "rock",
    "center",
    "launcher",
    "launcher_stand",
    "wall",
    "top_border",
    "pot_back",
    "pot_front",
    "star",
    "star_empty",
    "target_star",
    "lamp_fire",
    "lamp_water",
    "lamp_grow",
    "lamp_triple",
    "lamp_gauge",
    "lamp_glow",
    "goal_top",
    "goal_round",
    "goal_rescue",
    "button_green",
    "button_blue",
    "button_orange",
    "button_red",
    "button_round",
    "panel",
    "panel_header",
    "progress_bar_bg",
    "progress_bar_fill",
    "icon_gem",
    "icon_pause",
    "icon_sound",
    "icon_sound_off",
    "icon_music",
    "icon_music_off",
    "icon_close",
    "icon_swap",
    "icon_settings",
    "icon_moves",
    "toggle_on",
    "toggle_off",
    "icon_help",
    "icon_info",
    "icon_credits",
    "icon_reset",
    "icon_quit",
    "icon_next",
    "icon_previous",
    "tutorial_aim",
    "tutorial_match",
    "tutorial_cage",
    "tutorial_fall",
    "tutorial_swap",
    "tutorial_bank",
    "tutorial_top",
    "tutorial_round",
    "tutorial_lamps",
    "tutorial_boosts",
    "lock",
    "map_marker",
    "map_marker_locked",
    "map_path_dot",
    "map_character",
    "map_background",
    "background_1",
    "background_2",
    "background_3",
    "particle_circle",
    "particle_spark",
    "particle_leaf",
    "particle_splash",
    "flame",
    "aim_dot",
    "aim_glow",
    "lightning",
    "popup_bubble",
    "crack_flash",
    "shard_wood",
    "shard_ice",
    "dust_puff",
    "cage_bar",
    "cub_blink",
    "aura_orbit",
    "aura_glow",
    "center_halo",
    "map_tree_1",
    "map_tree_2",
    "map_tree_3",
    "map_cloud",
    "map_glint",
    "map_character_blink",
    "map_end",
    "map_toast",
    "ball_rainbow_boost",
    "boost_aim",
    "boost_switch",
    "boost_check",
    "pill",
    "aim_boost_glow",
    "symbol_blue",
    "symbol_green",
    "symbol_red",
    "symbol_violet",
    "symbol_yellow",
    "symbol_orange",
    "app_icon",
};

// Channels are ints, so a failure message prints them as numbers; a stream would write 8-bit
// values as characters.
struct Rgb8 {
    int r, g, b, a;
};

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

/// Loads a PNG converted to RGBA32 so pixels can be read directly.
SurfacePtr LoadRgba(const std::filesystem::path& file) {
    // A file that cannot be loaded gives a null pointer, which callers must check before reading
    // pixels. The converted surface is a separate one, so the loaded original is freed on return.
    SurfacePtr loaded(IMG_Load(file.string().c_str()), SDL_FreeSurface);
    if (!loaded) return {nullptr, SDL_FreeSurface};
    return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
}

// Expects a surface from LoadRgba, whose four bytes per pixel lie in the order r, g, b, a, and
// coordinates inside it. Rows are stepped by pitch, in bytes, because a row can be padded beyond
// four times the width.
Rgb8 PixelAt(const SDL_Surface& surface, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
    const std::uint8_t* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

/// Colour at texture coordinates (u, v) with v up from the bottom, as the aiming dots sample it.
Rgb8 ColourAtUv(const SDL_Surface& surface, float u, float v) {
    // Surface rows run downwards, so v is flipped. On a 128x128 sprite, (0.6, 0.6) reads x = 76
    // and y = 51, right of and above the centre. Keep u below 1 and v above 0, since the far edges
    // would land one pixel outside.
    int x = static_cast<int>(u * surface.w);
    int y = static_cast<int>((1.0f - v) * surface.h);
    return PixelAt(surface, x, y);
}

// A missing file gives a JSON null and a malformed one a discarded value. Neither is an object, so
// a single check in SetUp catches both.
nlohmann::json ReadManifest() {
    std::ifstream in(kSprites / "sprites.json");
    if (!in) return nullptr;
    return nlohmann::json::parse(in, nullptr, false);
}

// Reads the manifest afresh for each test. A failed assertion in SetUp keeps the test body from
// running, so the bodies can index "sprites" without checking it again.
class ArtManifestTest : public ::testing::Test {
protected:
    void SetUp() override {
        manifest_ = ReadManifest();
        ASSERT_TRUE(manifest_.is_object()) << "missing or broken " << (kSprites / "sprites.json");
        ASSERT_TRUE(manifest_.contains("sprites") && manifest_["sprites"].is_object());
    }

    nlohmann::json manifest_;
};

TEST_F(ArtManifestTest, ListsExactlyTheExpectedSprites) {
    std::set<std::string> listed;
    for (const auto& [name, entry] : manifest_["sprites"].items())
        listed.insert(name);
    // Comparing sets ignores order and repeats, and fails for a missing sprite as well as for an
    // extra one.
    std::set<std::string> expected(kExpectedNames.begin(), kExpectedNames.end());
    EXPECT_EQ(listed, expected);
}

TEST_F(ArtManifestTest, EverySpriteLoadsWithItsManifestSizeAndHasContent) {
    for (const std::string& name : kExpectedNames) {
        SCOPED_TRACE(name);
        // Indexing a name that is not listed inserts a null entry, which the next assertion
        // reports. The insertion stays within this test's own copy of the manifest.
        const nlohmann::json& entry = manifest_["sprites"][name];
        ASSERT_TRUE(entry.is_object());
        // World sizes are found by dividing by this value, so it must be positive; the default of
        // 0 makes an absent key fail.
        ASSERT_GT(entry.value("pixelsPerUnit", 0.0), 0.0);
        SurfacePtr surface = LoadRgba(kSprites / (name + ".png"));
        ASSERT_TRUE(surface) << IMG_GetError();
        // The default of -1 can match no real surface, so an entry without a width or height fails
        // here.
        EXPECT_EQ(surface->w, entry.value("width", -1));
        EXPECT_EQ(surface->h, entry.value("height", -1));

        // Fully transparent pixels count neither as visible nor as a colour, whatever their hidden
        // rgb values are.
        int visible = 0;
        std::set<std::uint32_t> colours; // alpha counts: white tintable sprites differ only there
        for (int y = 0; y < surface->h; ++y) {
            for (int x = 0; x < surface->w; ++x) {
                Rgb8 p = PixelAt(*surface, x, y);
                if (p.a == 0) continue;
                ++visible;
                // Inserting stops once nine colours are held. That is enough for the check below
                // and keeps the set small on large sprites, while visible goes on counting.
                if (colours.size() <= 8)
                    colours.insert(std::uint32_t(p.r) << 24 | std::uint32_t(p.g) << 16 |
                                   std::uint32_t(p.b) << 8 | std::uint32_t(p.a));
            }
        }
        // The limit is a fiftieth of the area: a 100x100 sprite needs more than 200 visible
        // pixels.
        EXPECT_GT(visible, surface->w * surface->h / 50) << "almost fully transparent";
        EXPECT_GT(colours.size(), 8u) << "flat, placeholder-like image";
    }
}

TEST_F(ArtManifestTest, WorldSizesMatchThePlayField) {
    struct Case {
        const char* name;
        float worldWidth;
    };
    // Bubbles fill one grid cell; the backdrop spans the 13.6-unit view height at 540x960.
    const Case cases[] = {{"ball_red", 0.68f}, {"cub_green", 0.68f}, {"launcher", 1.4f},
                          {"wall", 0.25f},     {"top_border", 8.0f}, {"pot_front", 1.3f},
                          {"lamp_fire", 0.7f}, {"cub_figure", 0.9f}};
    for (const Case& c : cases) {
        const nlohmann::json& entry = manifest_["sprites"][c.name];
        // World width is pixels divided by pixels per unit, so 68 pixels at 100 per unit would
        // give 0.68. Changing a sprite's resolution passes as long as both values change together.
        EXPECT_NEAR(entry.value("width", 0) / entry.value("pixelsPerUnit", 1.0), c.worldWidth, 0.01)
            << c.name;
    }
    const nlohmann::json& background = manifest_["sprites"]["background_1"];
    EXPECT_NEAR(background.value("height", 0) / background.value("pixelsPerUnit", 1.0), 13.6, 0.05);
}

TEST_F(ArtManifestTest, BubbleColourAtTheAimSamplePointIsTheBubblesColour) {
    struct Case {
        const char* name;
        std::function<bool(const Rgb8&)> looksRight;
    };
    // The tests compare channels with margins rather than exact values, leaving room for shading.
    // For example, rgb 230,60,50 passes as red (230 > 160 and 230 > 110) but not as orange,
    // because 60 is not above 90.
    const Case cases[] = {
        {"ball_blue", [](const Rgb8& c) { return c.b > c.r + 60 && c.b > c.g + 20; }},
        {"ball_green", [](const Rgb8& c) { return c.g > c.r + 60 && c.g > c.b + 60; }},
        {"ball_red", [](const Rgb8& c) { return c.r > c.g + 100 && c.r > c.b + 60; }},
        {"ball_violet", [](const Rgb8& c) { return c.b > c.g + 100 && c.r > c.g + 40; }},
        {"ball_yellow", [](const Rgb8& c) { return c.r > c.b + 100 && c.g > c.b + 80; }},
        {"ball_orange", [](const Rgb8& c) { return c.r > c.g + 40 && c.g > c.b + 40; }},
    };
    for (const Case& c : cases) {
        SurfacePtr surface = LoadRgba(kSprites / (std::string(c.name) + ".png"));
        ASSERT_TRUE(surface) << c.name;
        Rgb8 sample = ColourAtUv(*surface, 0.6f, 0.6f);
        // Full opacity shows that the sample fell on the bubble's body and not on a soft or
        // transparent edge.
        EXPECT_EQ(sample.a, 255) << c.name;
        EXPECT_TRUE(c.looksRight(sample))
            << c.name << " has rgb " << sample.r << "," << sample.g << "," << sample.b;
    }
}

} // namespace
