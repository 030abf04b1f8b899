// Little-endian byte access for the records that the save file holds. Each
// record writes and reads its fields at fixed offsets through these helpers;
// no record is ever copied to or from a file as its memory image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace byteio {

// The game's texts in a file: 64 bytes, NUL-terminated.
constexpr std::size_t kTextBytes = 64;

inline void putInt32(uint8_t* out, int32_t value) {
    uint32_t v = static_cast<uint32_t>(value);
    out[0] = static_cast<uint8_t>(v);
    out[1] = static_cast<uint8_t>(v >> 8);
    out[2] = static_cast<uint8_t>(v >> 16);
    out[3] = static_cast<uint8_t>(v >> 24);
}

inline int32_t getInt32(const uint8_t* in) {
    uint32_t v = static_cast<uint32_t>(in[0]) | static_cast<uint32_t>(in[1]) << 8 |
                 static_cast<uint32_t>(in[2]) << 16 | static_cast<uint32_t>(in[3]) << 24;
    return static_cast<int32_t>(v);
}

// Writes a text into a 64-byte field: its bytes up to the NUL (at most 63),
// then zeros to the end of the field.
inline void putText(uint8_t* out, const char (&text)[kTextBytes]) {
    std::size_t n = strnlen(text, kTextBytes - 1);
    std::memcpy(out, text, n);
    std::memset(out + n, 0, kTextBytes - n);
}

// Reads a 64-byte text field; the last byte is always made a NUL.
inline void getText(char (&text)[kTextBytes], const uint8_t* in) {
    std::memcpy(text, in, kTextBytes);
    text[kTextBytes - 1] = '\0';
}

}  // namespace byteio
