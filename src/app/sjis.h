// The game's helpers for its Shift-JIS (code page 932) text fields: cutting
// and counting by the game's rule (a byte of 0x80 or above starts a
// two-byte character). The bytes themselves, both rules and the conversion
// to UTF-8 live in the kit's pure header platform/sjis.h.
#pragma once

#include <cstddef>
#include <string>

#include "platform/sjis.h"

namespace sjis {

// Length in bytes of the longest prefix of `text` that is at most `maxBytes`
// long and does not end inside a two-byte character. A lead byte followed by
// the terminating zero counts as one character and ends the text.
std::size_t boundedLength(const char* text, std::size_t maxBytes);

// Copies `src` into `dst` (capacity `size` bytes, terminator included), cut
// on a character boundary; the rest of `dst` is zero-filled.
void copy(char* dst, std::size_t size, const char* src);

template <std::size_t N>
void copy(char (&dst)[N], const char* src) {
    copy(dst, N, src);
}
template <std::size_t N>
void copy(char (&dst)[N], const std::string& src) {
    copy(dst, N, src.c_str());
}

// Number of characters of a text (a two-byte character counts once).
int countCharacters(const char* text);

// The text cut to at most `maxBytes` bytes on a character boundary.
std::string truncated(const std::string& text, std::size_t maxBytes);

}  // namespace sjis
