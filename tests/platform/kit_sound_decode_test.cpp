// Sound files decoded into the device's samples without an audio device:
// the layouts that play, the headers that are refused, the bounds and the
// samples that come out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/kit_sound_decode.h"
#include "support/le_bytes.h"
#include "support/ogg_writer.h"

namespace {

using kit::detail::decodeSound;
using kit::detail::DeviceLayout;
using kit::detail::kLargestSound;
using kit::detail::SoundDecode;
using Bytes = std::vector<uint8_t>;

constexpr DeviceLayout kDevice{44100, 2};

// Bytes of the device's samples (16-bit stereo at 44.1 kHz) that `frames`
// frames at `rate` make.
std::size_t deviceBytes(uint64_t frames, uint64_t rate) { return frames * 44100 / rate * 4; }

Bytes chunk(const char* id, const Bytes& body) {
    Bytes out(id, id + 4);
    testsupport::put32(out, static_cast<uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2) out.push_back(0);
    return out;
}

Bytes riff(const std::vector<Bytes>& chunks) {
    Bytes body{'W', 'A', 'V', 'E'};
    for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
    return chunk("RIFF", body);
}

// A "fmt " chunk's body; `extra` follows its 16 bytes (its size first).
Bytes format(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, uint16_t blockAlign,
             const Bytes& extra = {}) {
    Bytes out;
    testsupport::put16(out, tag);
    testsupport::put16(out, channels);
    testsupport::put32(out, rate);
    testsupport::put32(out, rate * blockAlign);
    testsupport::put16(out, blockAlign);
    testsupport::put16(out, bits);
    if (!extra.empty()) {
        testsupport::put16(out, static_cast<uint16_t>(extra.size()));
        out.insert(out.end(), extra.begin(), extra.end());
    }
    return out;
}

Bytes wav(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, uint16_t blockAlign, std::size_t dataBytes,
          const Bytes& extra = {}) {
    return riff({chunk("fmt ", format(tag, channels, rate, bits, blockAlign, extra)), chunk("data", Bytes(dataBytes))});
}

// PCM with the block alignment its channels and bits make.
Bytes pcm(uint16_t channels, uint32_t rate, uint16_t bits, std::size_t frames) {
    const auto blockAlign = static_cast<uint16_t>(channels * bits / 8);
    return wav(1, channels, rate, bits, blockAlign, frames * blockAlign);
}

// MS ADPCM's extension: samples per block and the seven standard
// coefficient pairs.
Bytes msAdpcmExtra(uint16_t samplesPerBlock) {
    Bytes out;
    testsupport::put16(out, samplesPerBlock);
    testsupport::put16(out, 7);
    for (int c : {256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232})
        testsupport::put16(out, static_cast<uint16_t>(c));
    return out;
}

Bytes samplesPerBlock(uint16_t count) {
    Bytes out;
    testsupport::put16(out, count);
    return out;
}

// WAVE_FORMAT_EXTENSIBLE's extension for the sub-format `tag`.
Bytes extensible(uint16_t validBits, uint16_t tag) {
    Bytes out;
    testsupport::put16(out, validBits);
    testsupport::put32(out, 3);  // front left and right
    testsupport::put16(out, tag);
    for (int b : {0, 0, 0, 0, 16, 0, 128, 0, 0, 170, 0, 56, 155, 113}) out.push_back(static_cast<uint8_t>(b));
    return out;
}

struct Decoded {
    SoundDecode result;
    Bytes samples;
};

Decoded decode(Bytes file, std::size_t limit = kLargestSound, DeviceLayout device = kDevice) {
    Decoded out;
    out.result = decodeSound(file, device, limit, out.samples);
    return out;
}

std::vector<int16_t> samplesOf(const Bytes& bytes) {
    std::vector<int16_t> out(bytes.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    return out;
}

}  // namespace

TEST(SoundDecode, EachEncodingAndLayoutPlaysAtTheDevicesRate) {
    struct Case {
        const char* what;
        Bytes file;
        std::size_t bytes;
    };
    const Case cases[] = {
        {"16-bit mono at 22,050 Hz", pcm(1, 22050, 16, 1000), deviceBytes(1000, 22050)},
        {"8-bit stereo", pcm(2, 44100, 8, 1000), deviceBytes(1000, 44100)},
        {"24-bit mono at 48 kHz", pcm(1, 48000, 24, 960), deviceBytes(960, 48000)},
        {"32-bit stereo at 32 kHz", pcm(2, 32000, 32, 1000), deviceBytes(1000, 32000)},
        {"32-bit float", wav(3, 1, 11025, 32, 4, 4000), deviceBytes(1000, 11025)},
        {"A-law", wav(6, 1, 8000, 8, 1, 800), deviceBytes(800, 8000)},
        {"mu-law stereo", wav(7, 2, 8000, 8, 2, 1600), deviceBytes(800, 8000)},
        {"MS ADPCM, two blocks", wav(2, 1, 22050, 4, 256, 512, msAdpcmExtra(500)), deviceBytes(1000, 22050)},
        {"IMA ADPCM stereo", wav(0x11, 2, 22050, 4, 512, 512, samplesPerBlock(505)), deviceBytes(505, 22050)},
        {"extensible PCM", wav(0xFFFE, 2, 44100, 16, 4, 400, extensible(16, 1)), deviceBytes(100, 44100)},
        {"3 channels", pcm(3, 44100, 16, 100), deviceBytes(100, 44100)},
        {"5 channels", pcm(5, 44100, 16, 100), deviceBytes(100, 44100)},
        {"7 channels", pcm(7, 22050, 16, 100), deviceBytes(100, 22050)},
        {"8 channels", pcm(8, 44100, 8, 100), deviceBytes(100, 44100)},
        {"the lowest rate, 1,000 Hz", pcm(1, 1000, 8, 10), deviceBytes(10, 1000)},
        {"the highest rate, 384,000 Hz", pcm(1, 384000, 16, 3840), deviceBytes(3840, 384000)},
        {"no samples", pcm(1, 22050, 16, 0), 0},
    };
    for (const Case& c : cases) {
        const Decoded d = decode(c.file);
        EXPECT_EQ(d.result, SoundDecode::decoded) << c.what;
        EXPECT_EQ(d.samples.size(), c.bytes) << c.what;
    }

    // A data chunk claiming more than the file holds plays what it holds.
    Bytes cut = pcm(1, 44100, 16, 1000);
    cut.resize(cut.size() - 1000);
    const Decoded d = decode(cut);
    EXPECT_EQ(d.result, SoundDecode::decoded);
    EXPECT_EQ(d.samples.size(), deviceBytes(500, 44100));
}

TEST(SoundDecode, HeadersNoSoundHasAreRefused) {
    const Bytes pcmFormat = format(1, 1, 22050, 16, 2);
    const Bytes data = chunk("data", Bytes(200));
    Bytes rf64 = pcm(1, 22050, 16, 100);
    std::copy_n("RF64", 4, rf64.begin());
    const std::pair<const char*, Bytes> cases[] = {
        {"rate 0", pcm(1, 0, 16, 100)},
        {"rate 1", pcm(1, 1, 8, 10)},
        {"rate 250", pcm(1, 250, 8, 100)},
        {"rate 999", pcm(1, 999, 8, 100)},
        {"rate 384,001", pcm(1, 384001, 16, 100)},
        {"rate 2^31 - 1", pcm(1, 0x7FFFFFFF, 16, 100)},
        {"rate 2^31", pcm(1, 0x80000000u, 16, 100)},
        {"rate 2^32 - 1", pcm(2, 0xFFFFFFFFu, 16, 100)},
        {"no channel", wav(1, 0, 22050, 16, 2, 200)},
        {"9 channels", pcm(9, 22050, 16, 100)},
        {"255 channels", pcm(255, 22050, 8, 10)},
        {"0 bits", wav(1, 1, 22050, 0, 2, 200)},
        {"7 bits", wav(1, 1, 22050, 7, 1, 200)},
        {"12 bits", wav(1, 1, 22050, 12, 2, 200)},
        {"64-bit float", wav(3, 1, 22050, 64, 8, 800)},
        {"16-bit A-law", wav(6, 1, 22050, 16, 2, 200)},
        {"a block alignment its samples do not fill", wav(1, 1, 22050, 16, 3, 300)},
        {"a block alignment of 0", wav(1, 1, 22050, 16, 0, 300)},
        {"MPEG", wav(0x55, 2, 44100, 0, 1, 200)},
        {"an unknown tag", wav(0x1234, 1, 22050, 16, 2, 200)},
        {"an extensible sub-format SDL does not know", wav(0xFFFE, 1, 22050, 16, 2, 200, extensible(16, 0x55))},
        {"an extensible header cut short", wav(0xFFFE, 1, 22050, 16, 2, 200, samplesPerBlock(16))},
        {"MS ADPCM of 3 channels", wav(2, 3, 22050, 4, 768, 768, msAdpcmExtra(500))},
        {"MS ADPCM, more samples a block than it holds", wav(2, 1, 22050, 4, 256, 512, msAdpcmExtra(65535))},
        {"IMA ADPCM of 3 bits", wav(0x11, 1, 22050, 3, 256, 512, samplesPerBlock(0))},
        {"IMA ADPCM, more samples a block than it holds", wav(0x11, 1, 4000, 4, 4, 4000, samplesPerBlock(65535))},
        {"the format after the data", riff({data, chunk("fmt ", pcmFormat)})},
        {"no data", riff({chunk("fmt ", pcmFormat)})},
        {"no format", riff({data})},
        {"a format of 12 bytes", riff({chunk("fmt ", Bytes(pcmFormat.begin(), pcmFormat.begin() + 12)), data})},
        {"RF64", rf64},
        {"four bytes", {'R', 'I', 'F', 'F'}},
        {"a bare Ogg page header", {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& [what, file] : cases) {
        const Decoded d = decode(file);
        EXPECT_EQ(d.result, SoundDecode::refused) << what;
        EXPECT_TRUE(d.samples.empty()) << what;
    }
}

TEST(SoundDecode, NoSoundPassesItsLimit) {
    // 1,000 frames at 1,000 Hz make one second at the device's rate.
    const std::size_t second = deviceBytes(1000, 1000);
    EXPECT_EQ(decode(pcm(1, 1000, 8, 1000), second).result, SoundDecode::decoded);
    EXPECT_EQ(decode(pcm(1, 1000, 8, 1001), second).result, SoundDecode::tooLarge);
    // ADPCM's size is only known at most from its header: decoding finds
    // the real one.
    EXPECT_EQ(decode(wav(2, 1, 22050, 4, 256, 512, msAdpcmExtra(500)), deviceBytes(1000, 22050)).result,
              SoundDecode::decoded);
    EXPECT_EQ(decode(wav(2, 1, 22050, 4, 256, 512, msAdpcmExtra(500)), deviceBytes(999, 22050)).result,
              SoundDecode::tooLarge);

    // The bound of every sound: 32 MB of the device's samples.
    const std::size_t frames = kLargestSound / 4;
    const Decoded largest = decode(pcm(2, 44100, 16, frames));
    EXPECT_EQ(largest.result, SoundDecode::decoded);
    EXPECT_EQ(largest.samples.size(), kLargestSound);
    EXPECT_EQ(decode(pcm(2, 44100, 16, frames + 1)).result, SoundDecode::tooLarge);
}

TEST(SoundDecode, SamplesKeepTheirLevelAcrossThePiecesTheyAreConvertedIn) {
    // Five seconds of a constant level, converted in pieces of about a
    // second and a half: every frame away from the ends keeps the level on
    // both channels, with no gap or jump where one piece meets the next.
    for (const uint32_t rate : {22050u, 44100u, 48000u, 1000u}) {
        const std::size_t frames = 5 * rate;
        Bytes data;
        for (std::size_t i = 0; i < frames; ++i) testsupport::put16(data, 8000);
        const Bytes file = riff({chunk("fmt ", format(1, 1, rate, 16, 2)), chunk("data", data)});
        const Decoded d = decode(file);
        ASSERT_EQ(d.result, SoundDecode::decoded) << rate;
        const std::vector<int16_t> out = samplesOf(d.samples);
        ASSERT_EQ(out.size(), 2 * 5 * 44100u) << rate;
        int worst = 0;
        for (std::size_t i = 2 * 2000; i < out.size() - 2 * 2000; ++i) worst = std::max(worst, std::abs(out[i] - 8000));
        EXPECT_LE(worst, 40) << rate;
    }

    // At the device's own rate and layout the samples are copied as they are.
    Bytes data;
    for (int i = 0; i < 2000; ++i) testsupport::put16(data, static_cast<uint16_t>(i * 31 - 30000));
    const Decoded same = decode(riff({chunk("fmt ", format(1, 2, 44100, 16, 4)), chunk("data", data)}));
    EXPECT_EQ(same.samples, data);
}

TEST(SoundDecode, OggVorbisPlaysEveryLinkOfItsLayout) {
    std::vector<int16_t> tone(22050);
    for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<int16_t>(i * 37 % 16000 - 8000);
    const Bytes mono = testsupport::oggVorbis(tone, 1, 22050);
    ASSERT_FALSE(mono.empty());
    Decoded d = decode(mono);
    EXPECT_EQ(d.result, SoundDecode::decoded);
    EXPECT_EQ(d.samples.size(), deviceBytes(22050, 22050));

    // Two links of one layout play one after the other.
    Bytes chained = mono;
    const Bytes second = testsupport::oggVorbis(tone, 1, 22050, 2);
    chained.insert(chained.end(), second.begin(), second.end());
    d = decode(chained);
    EXPECT_EQ(d.result, SoundDecode::decoded);
    EXPECT_EQ(d.samples.size(), 2 * deviceBytes(22050, 22050));

    // A link that changes the rate or the channels is no part of one sound.
    for (const Bytes& other : {testsupport::oggVorbis(tone, 1, 44100, 2), testsupport::oggVorbis(tone, 2, 22050, 2)}) {
        Bytes mixed = mono;
        mixed.insert(mixed.end(), other.begin(), other.end());
        EXPECT_EQ(decode(mixed).result, SoundDecode::refused);
    }
}

TEST(SoundDecode, OggVorbisPastTheBoundsIsRefused) {
    const std::vector<int16_t> silence(9 * 4410);
    const Bytes nine = testsupport::oggVorbis(silence, 9, 44100);
    ASSERT_FALSE(nine.empty());
    EXPECT_EQ(decode(nine).result, SoundDecode::refused);

    // Longer than its limit by its last granule position: refused before
    // it is decoded.
    const Bytes second = testsupport::oggVorbis(std::vector<int16_t>(44100), 1, 44100);
    EXPECT_EQ(decode(second, deviceBytes(44100, 44100) - 4).result, SoundDecode::tooLarge);
    Bytes claiming = second;
    testsupport::setLastGranule(claiming, int64_t{1} << 62);
    EXPECT_EQ(decode(claiming).result, SoundDecode::tooLarge);
    // A last granule position claiming a hundred frames does not hold the
    // decoding to them, nor does it let it pass the limit.
    Bytes lying = second;
    testsupport::setLastGranule(lying, 100);
    EXPECT_EQ(decode(lying, deviceBytes(4410, 44100)).result, SoundDecode::tooLarge);
    const Decoded whole = decode(lying);
    EXPECT_EQ(whole.result, SoundDecode::decoded);
    EXPECT_GT(whole.samples.size(), deviceBytes(40000, 44100));

    // Damaged anywhere, a stream is refused or plays what it holds.
    for (std::size_t at = 0; at < second.size(); at += second.size() / 16) {
        Bytes damaged = second;
        damaged[at] ^= 0x5A;
        const Decoded d = decode(damaged);
        EXPECT_LE(d.samples.size(), deviceBytes(44100, 44100)) << at;
    }
}

// Music that is not MIDI is streamed by the mixer, which converts it as it
// plays: it is checked first, with the bounds of a sound, and a WAV file is
// handed over as its one format and its data, nothing else.
TEST(MusicStream, OnlyCheckedOggAndPlainWavReachTheMixer) {
    using kit::detail::MusicStream;
    using kit::detail::prepareMusicStream;
    const Bytes tone = pcm(2, 22050, 16, 100);
    const Bytes formatOnly = chunk("fmt ", format(1, 2, 22050, 16, 4));
    const Bytes data = chunk("data", Bytes(400, 7));
    // Another chunk, and a later format of no channels, which the mixer's
    // own reader would take (and divide by).
    const Bytes cluttered =
        riff({chunk("LIST", Bytes(20, 'x')), formatOnly, data, chunk("fmt ", format(1, 0, 22050, 16, 0))});
    const struct {
        const char* what;
        Bytes file;
        MusicStream kind;
        Bytes handedOver;  // for a WAV file
    } cases[] = {
        {"plain WAV", tone, MusicStream::wave, tone},
        {"cluttered WAV", cluttered, MusicStream::wave, riff({formatOnly, data})},
        {"no channels", wav(1, 0, 22050, 16, 0, 100), MusicStream::none, {}},
        {"1 Hz", pcm(1, 1, 8, 6000), MusicStream::none, {}},
        {"999 Hz", pcm(1, 999, 8, 100), MusicStream::none, {}},
        {"nine channels", pcm(9, 22050, 16, 10), MusicStream::none, {}},
        {"IMA ADPCM", wav(0x11, 1, 22050, 4, 256, 512), MusicStream::none, {}},
        {"FLAC", Bytes{'f', 'L', 'a', 'C', 0, 0, 0, 34}, MusicStream::none, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes file = c.file;
        EXPECT_EQ(prepareMusicStream(file), c.kind);
        if (c.kind == MusicStream::wave) {
            EXPECT_EQ(file, c.handedOver);
        }
    }

    // Ogg Vorbis: every stream it begins must have a rate and channels a
    // sound may have (the header's rate is set here, as no encoder writes 1).
    std::vector<int16_t> samples(4410);
    Bytes ogg = testsupport::oggVorbis(samples, 1, 22050);
    Bytes chained = ogg;
    const Bytes second = testsupport::oggVorbis(samples, 1, 22050, 2);
    chained.insert(chained.end(), second.begin(), second.end());
    EXPECT_EQ(prepareMusicStream(chained), MusicStream::ogg);
    const std::string identification("\x01vorbis", 7);
    const auto rateAt = std::search(chained.rbegin(), chained.rend(), identification.rbegin(), identification.rend());
    ASSERT_NE(rateAt, chained.rend());
    const std::size_t last = static_cast<std::size_t>(chained.rend() - rateAt) - identification.size();
    chained[last + 12] = 1, chained[last + 13] = chained[last + 14] = chained[last + 15] = 0;  // the second link at 1 Hz
    EXPECT_EQ(prepareMusicStream(chained), MusicStream::none);
    Bytes opus{'O', 'g', 'g', 'S'};
    opus.resize(64);
    EXPECT_EQ(prepareMusicStream(opus), MusicStream::none);
}
