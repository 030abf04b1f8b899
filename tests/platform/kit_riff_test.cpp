// RIFF chunk lengths cut to the bytes a WAV file really holds.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/kit_riff.h"

namespace {

void put32(std::vector<uint8_t>& bytes, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void putId(std::vector<uint8_t>& bytes, const char* id) { bytes.insert(bytes.end(), id, id + 4); }
uint32_t get32(const std::vector<uint8_t>& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

// A RIFF WAVE file: "fmt " of 16 bytes, an odd "LIST" chunk padded to even,
// then "data" claiming `dataLength` bytes with `present` bytes after it.
std::vector<uint8_t> wave(uint32_t riffLength, uint32_t dataLength, std::size_t present) {
    std::vector<uint8_t> bytes;
    putId(bytes, "RIFF");
    put32(bytes, riffLength);
    putId(bytes, "WAVE");
    putId(bytes, "fmt ");
    put32(bytes, 16);
    bytes.insert(bytes.end(), 16, 1);
    putId(bytes, "LIST");
    put32(bytes, 3);
    bytes.insert(bytes.end(), 4, 0);  // 3 bytes and the pad byte
    putId(bytes, "data");
    put32(bytes, dataLength);
    bytes.insert(bytes.end(), present, 0);
    return bytes;
}

constexpr std::size_t kRiffLengthAt = 4;
constexpr std::size_t kDataLengthAt = 12 + 24 + 12 + 4;

}  // namespace

TEST(RiffChunks, LengthsAreCutToTheBytesPresent) {
    struct Case {
        const char* what;
        uint32_t riffLength, dataLength;
        std::size_t present;
        uint32_t riffAfter, dataAfter;
    };
    const Case cases[] = {
        {"a sound file as written", 4 + 24 + 12 + 8 + 100, 100, 100, 4 + 24 + 12 + 8 + 100, 100},
        {"a data chunk claiming 4 GB", 0xFFFFFFFFu, 0xFFFFFF80u, 100, 4 + 24 + 12 + 8 + 100, 100},
        {"a file cut short", 4 + 24 + 12 + 8 + 400, 400, 10, 4 + 24 + 12 + 8 + 10, 10},
        {"a data chunk with nothing after it", 100, 64, 0, 100 - 52, 0},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = wave(c.riffLength, c.dataLength, c.present);
        kit::detail::fitRiffChunkLengths(bytes);
        EXPECT_EQ(get32(bytes, kRiffLengthAt), c.riffAfter) << c.what;
        EXPECT_EQ(get32(bytes, kDataLengthAt), c.dataAfter) << c.what;
        EXPECT_EQ(get32(bytes, 12 + 24 + 4), 3u) << c.what;  // the odd chunk, already inside the file
    }
}

TEST(RiffChunks, ABareWaveFileIsFittedToo) {
    // SDL also reads a WAV file without its RIFF header.
    std::vector<uint8_t> bytes = wave(0, 0xFFFFFFFFu, 20);
    bytes.erase(bytes.begin(), bytes.begin() + 8);  // "WAVE" comes first
    ASSERT_TRUE(kit::detail::isWaveFile(bytes));
    kit::detail::fitRiffChunkLengths(bytes);
    EXPECT_EQ(get32(bytes, kDataLengthAt - 8), 20u);
}

TEST(RiffChunks, OtherFilesAreLeftAlone) {
    const std::vector<std::vector<uint8_t>> others = {
        {},
        {'R', 'I', 'F', 'F'},
        {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF},
        {'R', 'I', 'F', 'F', 0xFF, 0xFF, 0xFF, 0xFF, 'A', 'V', 'I', ' ', 'd', 'a', 't', 'a'},
    };
    for (const auto& original : others) {
        std::vector<uint8_t> bytes = original;
        EXPECT_FALSE(kit::detail::isWaveFile(bytes));
        kit::detail::fitRiffChunkLengths(bytes);
        EXPECT_EQ(bytes, original);
    }
}
