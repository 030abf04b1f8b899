/*
 * Decodes code page 932 text one character at a time and converts whole strings to UTF-8. ASCII
 * and half-width katakana are worked out directly from the byte. A lead and trail pair is looked
 * up in a table that is filled once, on first use, by asking the C library's iconv to convert
 * every valid pair to UTF-32LE. toUtf8 walks the string with decodeCp932, moving ahead by each
 * character's length, and appendUtf8 writes each code point as one to three UTF-8 bytes.
 */
#include "platform/sjis.h"

#include <iconv.h>

#include <array>

namespace sjis {
namespace {

bool isCp932Lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
bool isCp932Trail(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

// The two-byte half of code page 932 by lead and trail byte: every code
// point of the table lies in the Basic Multilingual Plane, 0 marks an
// unassigned pair. Built once from the C library's converter.
class DoubleByteTable {
public:
    DoubleByteTable() {
        iconv_t converter = iconv_open("UTF-32LE", "CP932");
        // If the converter cannot be opened, the table stays all zeros, so every two-byte
        // character decodes to kReplacement.
        if (converter == reinterpret_cast<iconv_t>(-1)) return;
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!isCp932Lead(static_cast<unsigned char>(lead))) continue;
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                if (!isCp932Trail(static_cast<unsigned char>(trail))) continue;
                char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                unsigned char out[8];
                char* inp = in;
                char* outp = reinterpret_cast<char*>(out);
                std::size_t inLeft = sizeof in, outLeft = sizeof out;
                // A pair is kept only when iconv uses up both bytes and writes exactly one 4-byte
                // unit whose upper two bytes are zero, that is, a code point in the Basic
                // Multilingual Plane; any other result leaves the entry 0.
                if (iconv(converter, &inp, &inLeft, &outp, &outLeft) == static_cast<std::size_t>(-1) ||
                    inLeft != 0 || outLeft != sizeof out - 4 || out[2] != 0 || out[3] != 0) {
                    // Resets the converter's state after a failed pair so the next pair starts
                    // fresh.
                    iconv(converter, nullptr, nullptr, nullptr, nullptr);
                    continue;
                }
                // The output is little-endian, low byte first: out = {0x42, 0x30, 0, 0} stores
                // 0x3042.
                codes_[index(lead, trail)] = static_cast<uint16_t>(out[0] | (out[1] << 8));
            }
        }
        iconv_close(converter);
    }

    uint32_t operator()(unsigned char lead, unsigned char trail) const {
        uint16_t code = codes_[index(lead, trail)];
        return code != 0 ? code : kReplacement;
    }

private:
    // Leads 0x81..0x9F take rows 0..30 and leads 0xE0..0xFC take rows 31..59, giving 60 rows of
    // 256 trail slots. For example, lead 0xE0 with trail 0x40 gives 31 * 256 + 64 = 8000.
    static std::size_t index(int lead, int trail) {
        return static_cast<std::size_t>((lead < 0xE0 ? lead - 0x81 : lead - 0xE0 + 31) * 256 + trail);
    }
    std::array<uint16_t, 60 * 256> codes_{};
};

// For example, U+3042 becomes 0xE3, 0x81, 0x82: 0x3042 >> 12 = 3, then (0x3042 >> 6) & 0x3F =
// 0x01, then 0x3042 & 0x3F = 0x02.
void appendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // Code page 932 decodes into the Basic Multilingual Plane only.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

Cp932Char decodeCp932(const char* text) {
    const auto first = static_cast<unsigned char>(text[0]);
    if (first == 0) return {0, 0};
    if (first < 0x80) return {1, first};
    // 0xA1 maps to U+FF61 and 0xDF maps to U+FF9F, one to one.
    if (first >= 0xA1 && first <= 0xDF) return {1, 0xFF61u + (first - 0xA1u)};
    // This point is reached only when the first byte is non-zero, so text[1] is at worst the
    // terminator. The terminator fails isCp932Trail, which gives a one-byte replacement.
    const auto second = static_cast<unsigned char>(text[1]);
    if (!isCp932Lead(first) || !isCp932Trail(second)) return {1, kReplacement};
    static const DoubleByteTable table;  // built on first use, thread-safe
    return {2, table(first, second)};
}

std::string toUtf8(const std::string& text) {
    std::string out;
    // Sized for text made of two-byte characters, each of which becomes three UTF-8 bytes; longer
    // output simply grows the string.
    out.reserve(text.size() * 3 / 2);
    for (std::size_t i = 0; i < text.size();) {
        // decodeCp932 returns length 0 at a zero byte, which would stall the loop. Each zero byte
        // is therefore copied and stepped over here, so the bytes after it are converted too.
        if (text[i] == '\0') {
            out += '\0';
            ++i;
            continue;
        }
        // c_str() has a NUL after the last byte, so a lead byte at the very end sees the
        // terminator as its trail byte.
        Cp932Char c = decodeCp932(text.c_str() + i);
        appendUtf8(out, c.codePoint);
        i += static_cast<std::size_t>(c.length);
    }
    return out;
}

}  // namespace sjis
