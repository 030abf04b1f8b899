// Shift-JIS (code page 932) texts: the one place that knows their bytes.
//
// Two rules live here side by side:
//  - the game's rule for counting characters and cutting texts: a byte of
//    0x80 or above followed by a non-zero byte starts a two-byte character
//    (`isLeadByte`, `charLength`);
//  - code page 932 as Windows decodes it, for drawing and for UTF-8: ASCII
//    and half-width katakana (0xA1..0xDF) are one byte, a lead byte
//    (0x81..0x9F, 0xE0..0xFC) pairs with a trail byte (0x40..0x7E,
//    0x80..0xFC) (`decodeCp932`, `toUtf8`).
//
// A pure header: no SDL, usable by the game as well as by the kit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace sjis {

inline bool isLeadByte(unsigned char c) { return c >= 0x80; }

// Bytes of the character that starts at `text` by the game's rule (1 or 2;
// 0 at the terminator).
inline int charLength(const char* text) {
    if (text[0] == '\0') return 0;
    return isLeadByte(static_cast<unsigned char>(text[0])) && text[1] != '\0' ? 2 : 1;
}

constexpr uint32_t kReplacement = 0xFFFD;

// One character of code page 932: its bytes (1 or 2; 0 at the terminator)
// and its Unicode code point, kReplacement when it does not decode. A byte
// that cannot start a character, and a lead byte without a trail byte
// after it, are one undecodable byte; a lead and trail byte that the table
// does not assign are one undecodable two-byte character.
struct Cp932Char {
    int length;
    uint32_t codePoint;
    bool operator==(const Cp932Char&) const = default;
};
Cp932Char decodeCp932(const char* text);

// The text decoded as code page 932, in UTF-8 (for drawing, file names and
// JSON); undecodable characters become U+FFFD. Bytes after a zero byte of
// the string are converted too.
std::string toUtf8(const std::string& text);

}  // namespace sjis
