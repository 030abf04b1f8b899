// Shift-JIS decoding for drawing and for file names (internal to
// src/platform/). The game's rule: a byte of 0x80 or above followed by a
// non-zero byte starts a two-byte character.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kit::detail {

// Bytes of the character that starts at `text` (1 or 2; 0 at the end).
inline int sjisCharLength(const char* text) {
    if (text[0] == '\0') return 0;
    return static_cast<unsigned char>(text[0]) >= 0x80 && text[1] != '\0' ? 2 : 1;
}

// The Unicode code point of one character (one or two bytes, code page
// 932); U+FFFD when it does not decode.
uint32_t sjisCodePoint(const char* bytes, int length);

// A Shift-JIS text in UTF-8.
std::string sjisToUtf8(const char* text);

// Closes the converter (KitEnd).
void endSjis();

}  // namespace kit::detail
