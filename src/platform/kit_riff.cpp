#include "platform/kit_riff.h"

#include <cstring>

#include "platform/bytes.h"

namespace kit::detail {
namespace {

constexpr std::size_t kHeaderBytes = 12;  // "RIFF", length, "WAVE"
constexpr std::size_t kChunkHeaderBytes = 8;

// Cuts the little-endian length at `p` to at most `available`.
void fitLength(uint8_t* p, std::size_t available) {
    if (endian::little32(p) <= available) return;
    endian::putLittle32(p, static_cast<uint32_t>(available));
}

}  // namespace

bool isWaveFile(const std::vector<uint8_t>& bytes) {
    if (bytes.size() >= kHeaderBytes && std::memcmp(bytes.data() + 8, "WAVE", 4) == 0 &&
        (std::memcmp(bytes.data(), "RIFF", 4) == 0 || std::memcmp(bytes.data(), "RF64", 4) == 0))
        return true;
    return bytes.size() >= 4 && std::memcmp(bytes.data(), "WAVE", 4) == 0;
}

void fitRiffChunkLengths(std::vector<uint8_t>& bytes) {
    if (!isWaveFile(bytes) || bytes.size() > UINT32_MAX) return;
    std::size_t at = 4;  // a bare "WAVE" file: its chunks follow at once
    if (std::memcmp(bytes.data(), "WAVE", 4) != 0) {
        fitLength(bytes.data() + 4, bytes.size() - 8);
        at = kHeaderBytes;
    }
    while (bytes.size() - at >= kChunkHeaderBytes) {
        const std::size_t body = at + kChunkHeaderBytes;
        fitLength(bytes.data() + at + 4, bytes.size() - body);
        const std::size_t length = endian::little32(bytes.data() + at + 4);
        at = body + length + (length & 1);  // chunks are padded to an even length
        if (at > bytes.size()) break;
    }
}

}  // namespace kit::detail
