/*
 * Encodes pixels in memory first and then writes the finished bytes in one go, so a compression
 * failure is reported before the target file is opened. Encode picks three or four channels,
 * filters the rows, deflates them into a single IDAT chunk and wraps it between the header and end
 * chunks.
 */
#include "PngFile.h"

#include <zlib.h>

#include <array>
#include <cstring>
#include <fstream>

namespace {

constexpr std::uint8_t kColorRgb = 2, kColorRgba = 6, kFilterSub = 1;

// PNG stores integers with the most significant byte first: 384 becomes 0, 0, 1, 128.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    Put32(out, static_cast<std::uint32_t>(data.size()));
    // The length written above counts the data alone, while the checksum covers type and data, so
    // its start is taken after the length.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    Put32(out, static_cast<std::uint32_t>(crc));
}

bool Opaque(const std::vector<std::uint8_t>& rgba) {
    for (size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255) return false;
    return true;
}

/// The rows as the file stores them before compression: each a filter byte, then its samples
/// less those of the pixel to their left.
std::vector<std::uint8_t> FilteredRows(int width, int height, const std::vector<std::uint8_t>& rgba,
                                       size_t channels) {
    size_t rowBytes = static_cast<size_t>(width) * channels;
    std::vector<std::uint8_t> rows;
    rows.reserve((rowBytes + 1) * static_cast<size_t>(height));
    std::vector<std::uint8_t> row(rowBytes);
    for (int y = 0; y < height; ++y) {
        // Source pixels are four bytes wide even when three channels are kept; the copy then drops
        // the alpha byte. The buffer must hold width * height * 4 bytes, which Save checks.
        const std::uint8_t* pixel = &rgba[static_cast<size_t>(y) * width * 4];
        for (int x = 0; x < width; ++x)
            std::memcpy(&row[static_cast<size_t>(x) * channels], pixel + static_cast<size_t>(x) * 4,
                        channels);
        rows.push_back(kFilterSub);
        // Differences wrap modulo 256, and a decoder's addition wraps back: 10 after 20 is stored
        // as 246. The first pixel has no left neighbour and is stored as it is.
        for (size_t i = 0; i < rowBytes; ++i)
            rows.push_back(static_cast<std::uint8_t>(row[i] - (i >= channels ? row[i - channels] : 0)));
    }
    return rows;
}

} // namespace

std::vector<std::uint8_t> PngFile::Encode(int width, int height, const std::vector<std::uint8_t>& rgba) {
    // This one answer sets both the row layout and the colour type in the header; the two must
    // agree or the picture cannot be decoded.
    bool opaque = Opaque(rgba);
    std::vector<std::uint8_t> rows = FilteredRows(width, height, rgba, opaque ? 3 : 4);
    std::vector<std::uint8_t> packed(compressBound(static_cast<uLong>(rows.size())));
    // Goes in as the buffer's capacity and comes back as the compressed length.
    uLongf packedSize = static_cast<uLongf>(packed.size());
    if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return {};
    packed.resize(packedSize);

    static constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> file(kSignature.begin(), kSignature.end());
    std::vector<std::uint8_t> header;
    Put32(header, static_cast<std::uint32_t>(width));
    Put32(header, static_cast<std::uint32_t>(height));
    // 8 bits a sample; deflate, adaptive filtering, no interlace.
    for (std::uint8_t b : {std::uint8_t{8}, opaque ? kColorRgb : kColorRgba, std::uint8_t{0}, std::uint8_t{0},
                           std::uint8_t{0}})
        header.push_back(b);
    Chunk(file, "IHDR", header);
    Chunk(file, "IDAT", packed);
    Chunk(file, "IEND", {});
    return file;
}

std::string PngFile::Save(const std::filesystem::path& path, int width, int height,
                          const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4)
        return "pixel buffer does not match its size";
    std::vector<std::uint8_t> bytes = Encode(width, height, rgba);
    if (bytes.empty()) return "pixels not compressed";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test flushes buffered bytes, so a late write error is reported as well as
    // a failed open.
    out.close();
    return out ? std::string() : "not written";
}
