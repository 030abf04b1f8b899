// Writes small BMP pictures for tests: 24 bits per pixel, uncompressed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// Writes a width x height picture to `path`. `pixels` holds width x height
// colours 0xRRGGBB, row by row from the top-left. Returns false when the
// file cannot be written or `pixels` has the wrong size.
bool writeBmp(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels);

// The same picture filled with one colour.
bool writeBmp(const std::string& path, int width, int height, uint32_t colour);

}  // namespace testsupport
