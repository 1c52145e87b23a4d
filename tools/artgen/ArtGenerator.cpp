/*
 * Turns the recipes of a catalogue into pixel images in memory, then into files on disk. Render
 * comes first, and its result feeds both Write, which saves a PNG per image and a JSON manifest,
 * and WriteContactSheet, which packs thumbnails into one picture. Painting and PNG saving share a
 * small thread pool that blocks until its work is done, so callers get finished results. Failures
 * come back as message strings, with an empty string or list meaning success.
 */
#include "ArtGenerator.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "PngFile.h"

namespace {

/// Runs job(i) for every i below count on a small pool of threads.
template <typename Job> void ParallelFor(size_t count, unsigned threads, Job job) {
    // Each fetch-and-add hands an index to exactly one worker, so slow and fast jobs even out
    // without a fixed split.
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < count; i = next++)
            job(i);
    };
    // The jthreads join when the pool is destroyed. It is declared after the counter and the
    // lambda, so it goes first and no worker outlives what it refers to.
    std::vector<std::jthread> pool;
    // Counting starts at 1 because the calling thread works too: 8 threads means 7 spawned, and 0
    // or 1 means none.
    for (unsigned t = 1; t < std::max(threads, 1u); ++t)
        pool.emplace_back(worker);
    worker();
}

std::string WriteManifest(const std::vector<ArtGenerator::Image>& images, const std::filesystem::path& file) {
    nlohmann::json sprites = nlohmann::json::object();
    for (const auto& image : images) {
        // Four decimals keep the file readable without the float's binary tail.
        double pixelsPerUnit = std::round(static_cast<double>(image.pixelsPerUnit) * 1e4) / 1e4;
        // Keyed by name, so a repeated name would keep only its last entry.
        sprites[image.name] = {
            {"width", image.width}, {"height", image.height}, {"pixelsPerUnit", pixelsPerUnit}};
    }
    std::ofstream out(file, std::ios::trunc);
    out << nlohmann::json{{"sprites", sprites}}.dump(2) << '\n';
    // A failed open also ends up here, because writing to a failed stream leaves it failed.
    return out ? std::string() : "cannot write " + file.string();
}

} // namespace

std::vector<ArtGenerator::Image> ArtGenerator::Render(const SpriteCatalog& catalog, unsigned threads) {
    const auto& recipes = catalog.Recipes();
    // Sized up front so that each worker fills its own slot: no lock is needed and the catalogue's
    // order survives.
    std::vector<Image> images(recipes.size());
    ParallelFor(recipes.size(), threads, [&](size_t i) {
        const SpriteRecipe& recipe = recipes[i];
        Canvas canvas(recipe.width, recipe.height, recipe.supersample);
        // Recipes run at the same time on different threads, so a draw function must not change
        // shared state.
        recipe.draw(canvas);
        images[i] = {recipe.name, recipe.width, recipe.height, recipe.pixelsPerUnit, canvas.Pixels()};
    });
    return images;
}

std::vector<std::string> ArtGenerator::Write(const std::vector<Image>& images,
                                             const std::filesystem::path& folder, unsigned threads) {
    std::vector<std::string> errors;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Without the folder every save would fail, so one message replaces a long list.
    if (ec) return {"cannot create " + folder.string() + ": " + ec.message()};
    std::mutex errorsLock;
    ParallelFor(images.size(), threads, [&](size_t i) {
        const Image& image = images[i];
        std::filesystem::path file = folder / (image.name + ".png");
        std::string error = PngFile::Save(file, image.width, image.height, image.rgba);
        if (error.empty()) return;
        // Workers share the error list. Its order depends on which thread fails first.
        std::scoped_lock lock(errorsLock);
        errors.push_back("cannot write " + file.string() + ": " + error);
    });
    // Runs after all PNG jobs have ended, so the list needs no lock here.
    std::string manifestError = WriteManifest(images, folder / "sprites.json");
    if (!manifestError.empty()) errors.push_back(manifestError);
    return errors;
}

std::string ArtGenerator::WriteContactSheet(const std::vector<Image>& images,
                                            const std::filesystem::path& file) {
    constexpr int kCell = 136, kInner = 128, kColumns = 12;
    // Rounds up to whole rows: 25 images give (25 + 11) / 12 = 3.
    int rows = static_cast<int>((images.size() + kColumns - 1) / kColumns);
    int width = kCell * kColumns, height = kCell * rows;
    // Filling with 255 makes the sheet opaque; the loops below change only the colour bytes.
    std::vector<std::uint8_t> sheet(static_cast<size_t>(width) * height * 4, 255);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Squares of 8 pixels in two greys make transparent areas visible.
            bool dark = ((x / 8) + (y / 8)) % 2 == 0;
            std::uint8_t* o = &sheet[(static_cast<size_t>(y) * width + x) * 4];
            o[0] = o[1] = o[2] = dark ? 150 : 190;
        }
    }
    for (size_t n = 0; n < images.size(); ++n) {
        const Image& image = images[n];
        // Shrinks but never enlarges: 540x960 becomes 72x128, while a 40x40 image stays as it is.
        float scale = std::min(1.0f, static_cast<float>(kInner) / std::max(image.width, image.height));
        int w = std::max(1, static_cast<int>(image.width * scale)),
            h = std::max(1, static_cast<int>(image.height * scale));
        int ox = static_cast<int>(n % kColumns) * kCell + (kCell - w) / 2;
        int oy = static_cast<int>(n / kColumns) * kCell + (kCell - h) / 2;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Nearest sample is enough to judge the look at thumbnail size.
                int sx = std::min(image.width - 1, static_cast<int>((x + 0.5f) / scale));
                // Half a pixel is added to sample at the middle of the thumbnail pixel; the clamp
                // keeps rounding from reading past the last row.
                int sy = std::min(image.height - 1, static_cast<int>((y + 0.5f) / scale));
                const std::uint8_t* s = &image.rgba[(static_cast<size_t>(sy) * image.width + sx) * 4];
                std::uint8_t* o = &sheet[(static_cast<size_t>(oy + y) * width + ox + x) * 4];
                // Blends over the checkerboard by alpha: white at alpha 128 over grey 150 gives
                // 203.
                float a = s[3] / 255.0f;
                for (int c = 0; c < 3; ++c)
                    o[c] = static_cast<std::uint8_t>(std::lround(s[c] * a + o[c] * (1.0f - a)));
            }
        }
    }
    return PngFile::Save(file, width, height, sheet);
}
