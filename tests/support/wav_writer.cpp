/*
 * Builds a mono 16-bit PCM WAV file in memory, a 44-byte header followed by the samples, and
 * writes it in one fwrite. squareTone makes sample vectors to feed it.
 */
#include "support/wav_writer.h"

#include <cstdio>

#include "support/le_bytes.h"

namespace testsupport {
namespace {

void putTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool writeWav(const std::string& path, const std::vector<int16_t>& samples, int sampleRate) {
    if (sampleRate <= 0) return false;
    // Each mono 16-bit sample takes two bytes, so 22050 samples give 44100 data bytes.
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size counts everything after this field: 4 ("WAVE") + 24 (fmt chunk) + 8 (data
    // header) + the data, which gives 36 + dataBytes.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<uint32_t>(sampleRate));
    put32(out, static_cast<uint32_t>(sampleRate) * 2);  // bytes per second
    put16(out, 2);                                      // bytes per frame
    put16(out, 16);                                     // bits per sample
    putTag(out, "data");
    put32(out, dataBytes);
    for (int16_t s : samples) put16(out, static_cast<uint16_t>(s));
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    // fclose runs even when fwrite fell short, so the file is always closed; the result is true
    // only if both steps succeeded.
    return std::fclose(file) == 0 && written;
}

std::vector<int16_t> squareTone(int milliseconds, int hertz, int sampleRate) {
    std::vector<int16_t> samples;
    if (milliseconds <= 0 || hertz <= 0 || sampleRate <= 0) return samples;
    // For example, 100 ms at 22050 Hz gives 22050 * 100 / 1000 = 2205 samples.
    const long count = static_cast<long>(sampleRate) * milliseconds / 1000;
    // This is half a period in samples. At 22050 Hz and 440 Hz it is 22050 / 880 = 25 (integer
    // division), so the level flips every 25 samples. It is clamped to 1 when hertz is above half
    // the rate.
    const long half = sampleRate / (2 * hertz) > 0 ? sampleRate / (2 * hertz) : 1;
    samples.reserve(static_cast<std::size_t>(count));
    // i / half counts half-periods; the odd ones take -8000 and the even ones +8000.
    for (long i = 0; i < count; ++i) samples.push_back((i / half) % 2 ? -8000 : 8000);
    return samples;
}

}  // namespace testsupport
