/*
 * Cuts and counts Shift-JIS texts by whole characters, stepping with charLength from one character
 * to the next; copy and truncated both rest on boundedLength, so no cut splits a two-byte
 * character.
 */
#include "app/sjis.h"

#include <cstring>

namespace sjis {

std::size_t boundedLength(const char* text, std::size_t maxBytes) {
    std::size_t i = 0;
    for (int n = charLength(text); n > 0; n = charLength(text + i)) {
        // A character that would cross the limit ends the scan: with maxBytes 3 over one
        // single-byte then two two-byte characters, i goes 1, 3, then stops at 3.
        if (i + static_cast<std::size_t>(n) > maxBytes) break;
        i += static_cast<std::size_t>(n);
    }
    return i;
}

void copy(char* dst, std::size_t size, const char* src) {
    if (size == 0) return;
    // size - 1 keeps room for the terminator; a null source gives an all-zero dst.
    std::size_t n = src ? boundedLength(src, size - 1) : 0;
    if (n > 0) std::memmove(dst, src, n);
    std::memset(dst + n, 0, size - n);
}

int countCharacters(const char* text) {
    int count = 0;
    for (int n = charLength(text); n > 0; n = charLength(text)) {
        text += n;
        ++count;
    }
    return count;
}

std::string truncated(const std::string& text, std::size_t maxBytes) {
    return text.substr(0, boundedLength(text.c_str(), maxBytes));
}

}  // namespace sjis
