/*
 * Builds a whole 24-bit BMP in memory, with a 14-byte file header, a 40-byte info header and
 * padded pixel rows, then writes it out in one go. The single-colour overload only expands its
 * colour into a pixel vector and hands it to the general writer.
 */
#include "support/bmp_writer.h"

#include <cstdio>

#include "support/le_bytes.h"

namespace testsupport {

bool writeBmp(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) return false;
    // For example, width 5 gives 15 bytes, and (15 + 3) & ~3 is 16, the next multiple of 4.
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) & ~3u;  // rows padded to 4 bytes
    const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(height);
    std::vector<uint8_t> out;
    out.reserve(54 + imageBytes);
    // File header.
    out.push_back('B');
    out.push_back('M');
    put32(out, 54 + imageBytes);
    put32(out, 0);
    put32(out, 54);
    // Info header (BITMAPINFOHEADER).
    put32(out, 40);
    put32(out, static_cast<uint32_t>(width));
    put32(out, static_cast<uint32_t>(height));  // positive: rows stored bottom-up
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);  // no compression
    put32(out, imageBytes);
    // Both resolutions are pixels per metre. The two zeros that follow mean no palette count and
    // no count of important colours.
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    // The header's height is positive, so the bottom picture row must be written first.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            uint32_t c = pixels[static_cast<std::size_t>(y) * width + x];
            out.push_back(static_cast<uint8_t>(c));        // blue
            out.push_back(static_cast<uint8_t>(c >> 8));   // green
            out.push_back(static_cast<uint8_t>(c >> 16));  // red
        }
        for (uint32_t pad = static_cast<uint32_t>(width) * 3; pad < rowBytes; ++pad) out.push_back(0);
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    // The file is closed even when fwrite fails, and a failing close also counts as failure,
    // because buffered bytes may only reach the file then.
    return std::fclose(file) == 0 && written;
}

bool writeBmp(const std::string& path, int width, int height, uint32_t colour) {
    if (width <= 0 || height <= 0) return false;
    return writeBmp(path, width, height, std::vector<uint32_t>(static_cast<std::size_t>(width) * height, colour));
}

}  // namespace testsupport
