/*
 * Turns Shift JIS (CP932) characters into Unicode code points and whole strings into UTF-8,
 * through one iconv converter that opens on first use and stays open until endSjis closes it.
 * sjisToUtf8 walks the text one character at a time with sjisCharLength.
 */
#include "platform/kit_sjis.h"

#include <iconv.h>

namespace kit::detail {
namespace {

// iconv_open's failure value marks the converter as not open, so a failed open is tried again on
// the next call.
iconv_t converter = reinterpret_cast<iconv_t>(-1);

bool openConverter() {
    if (converter == reinterpret_cast<iconv_t>(-1)) converter = iconv_open("UTF-32LE", "CP932");
    return converter != reinterpret_cast<iconv_t>(-1);
}

// Example: 0xE9 is below 0x800, so it becomes 0xC3 0xA9.
void appendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

uint32_t sjisCodePoint(const char* bytes, int length) {
    constexpr uint32_t kReplacement = 0xFFFD;
    // ASCII bytes skip iconv, so plain text converts even when the converter cannot open.
    if (length == 1 && static_cast<unsigned char>(bytes[0]) < 0x80) return static_cast<unsigned char>(bytes[0]);
    if (!openConverter()) return kReplacement;
    char in[2] = {bytes[0], length == 2 ? bytes[1] : '\0'};
    unsigned char out[8] = {};
    char* inp = in;
    char* outp = reinterpret_cast<char*>(out);
    std::size_t inLeft = static_cast<std::size_t>(length), outLeft = sizeof out;
    // The call succeeds only if it consumed all the input and wrote exactly one four-byte UTF-32
    // code point.
    if (iconv(converter, &inp, &inLeft, &outp, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0 ||
        outLeft != sizeof out - 4) {
        // Resets the converter's shift state so the next character starts fresh.
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        return kReplacement;
    }
    return out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<uint32_t>(out[3]) << 24);
}

std::string sjisToUtf8(const char* text) {
    std::string out;
    for (int n = sjisCharLength(text); n > 0; text += n, n = sjisCharLength(text))
        appendUtf8(out, sjisCodePoint(text, n));
    return out;
}

void endSjis() {
    if (converter != reinterpret_cast<iconv_t>(-1)) iconv_close(converter);
    converter = reinterpret_cast<iconv_t>(-1);
}

}  // namespace kit::detail
