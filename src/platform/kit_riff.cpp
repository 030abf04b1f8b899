#include "platform/kit_riff.h"

#include <cstring>

namespace kit::detail {
namespace {

constexpr std::size_t kHeaderBytes = 12;  // "RIFF", length, "WAVE"
constexpr std::size_t kChunkHeaderBytes = 8;

uint32_t readLength(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// Cuts the little-endian length at `p` to at most `available`.
void fitLength(uint8_t* p, std::size_t available) {
    if (readLength(p) <= available) return;
    const uint32_t fitted = static_cast<uint32_t>(available);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(fitted >> (8 * i));
}

}  // namespace

void fitRiffChunkLengths(std::vector<uint8_t>& bytes) {
    if (bytes.size() < kHeaderBytes || bytes.size() > UINT32_MAX) return;
    const bool riff = std::memcmp(bytes.data(), "RIFF", 4) == 0 || std::memcmp(bytes.data(), "RF64", 4) == 0;
    if (!riff || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) return;
    fitLength(bytes.data() + 4, bytes.size() - 8);
    std::size_t at = kHeaderBytes;
    while (bytes.size() - at >= kChunkHeaderBytes) {
        const std::size_t body = at + kChunkHeaderBytes;
        fitLength(bytes.data() + at + 4, bytes.size() - body);
        const std::size_t length = readLength(bytes.data() + at + 4);
        at = body + length + (length & 1);  // chunks are padded to an even length
        if (at > bytes.size()) break;
    }
}

}  // namespace kit::detail
