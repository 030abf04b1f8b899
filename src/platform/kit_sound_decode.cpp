#include "platform/kit_sound_decode.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

#include "platform/bytes.h"
#include "platform/kit_riff.h"

namespace kit::detail {
namespace {

// Sample rates and channel counts of the sounds that play. SDL's stream
// converts up to 8 channels; its resampler works on at least as many
// input frames as a filter's width at a time, so a rate far below the
// device's makes each of those steps hundreds of times larger, and one
// far above it makes the filter's width overflow.
constexpr long kLowestRate = 1000;
constexpr long kHighestRate = 384000;
constexpr long kMostChannels = 8;

// What SDL's WAV reader may hold once it has decoded a file's samples in
// their own format, before they are converted.
constexpr uint64_t kLargestWaveDecode = uint64_t{64} << 20;

// Input is converted in pieces of at most this many output frames (a
// second and a half at 44.1 kHz) or input bytes, whichever comes first.
constexpr uint64_t kPieceFrames = 65536;
constexpr uint64_t kPieceBytes = 256 * 1024;
// Pieces of silence that bring out what the resampler holds back at the
// end (one is enough: it holds back less than a piece).
constexpr int kMostSilentPieces = 4;

constexpr int kDeviceSampleBytes = 2;  // signed 16-bit

bool playable(long rate, long channels) {
    return rate >= kLowestRate && rate <= kHighestRate && channels >= 1 && channels <= kMostChannels;
}

// Bytes of the device's samples that `frames` frames at `rate` make: the
// frames times the device's rate over theirs, rounded down. Saturates.
uint64_t deviceBytes(uint64_t frames, uint64_t rate, DeviceLayout device) {
    constexpr uint64_t kMost = std::numeric_limits<uint64_t>::max();
    const auto deviceRate = static_cast<uint64_t>(device.rate);
    const auto frameBytes = kDeviceSampleBytes * static_cast<uint64_t>(device.channels);
    if (rate == 0 || (deviceRate != 0 && frames > kMost / deviceRate)) return kMost;
    const uint64_t outFrames = frames * deviceRate / rate;
    return frameBytes != 0 && outFrames > kMost / frameBytes ? kMost : outFrames * frameBytes;
}

// Converts samples of one layout into the device's, piece by piece, into
// `out`, which never holds more than the limit. The output of N input
// frames is N * device rate / rate frames (rounded down), worked out
// before each piece is converted.
class Conversion {
public:
    Conversion(SDL_AudioFormat format, int channels, int rate, DeviceLayout device, std::size_t limit,
               std::vector<uint8_t>& out)
        : format_(format),
          rate_(static_cast<uint64_t>(rate)),
          device_(device),
          inFrameBytes_(SDL_AUDIO_BITSIZE(format) / 8 * static_cast<uint64_t>(channels)),
          outFrameBytes_(kDeviceSampleBytes * static_cast<uint64_t>(device.channels)),
          limit_(limit),
          out_(out) {
        if (!playable(rate, channels) || device.rate <= 0 || device.channels <= 0 || inFrameBytes_ == 0) return;
        stream_ = SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS,
                                     static_cast<Uint8>(device.channels), device.rate);
        // As many input frames a piece as make kPieceFrames output frames.
        pieceFrames_ = std::clamp<uint64_t>(kPieceFrames * rate_ / static_cast<uint64_t>(device.rate), 1,
                                            std::max<uint64_t>(kPieceBytes / inFrameBytes_, 1));
    }
    ~Conversion() { SDL_FreeAudioStream(stream_); }
    Conversion(const Conversion&) = delete;
    Conversion& operator=(const Conversion&) = delete;

    bool ready() const { return stream_ != nullptr; }

    uint64_t outputBytes(uint64_t frames) const { return deviceBytes(frames, rate_, device_); }

    // Converts whole input frames.
    SoundDecode add(const uint8_t* data, std::size_t bytes) {
        uint64_t frames = bytes / inFrameBytes_;
        while (frames > 0) {
            const uint64_t piece = std::min(frames, pieceFrames_);
            if (outputBytes(framesIn_ + piece) > limit_) return SoundDecode::tooLarge;
            framesIn_ += piece;
            if (SDL_AudioStreamPut(stream_, data, static_cast<int>(piece * inFrameBytes_)) != 0)
                return SoundDecode::refused;
            data += piece * inFrameBytes_;
            frames -= piece;
            take();
        }
        return SoundDecode::decoded;
    }

    // Converts what the stream still holds: the output is then as long as
    // the input makes. The resampler holds back the last frames it was
    // given until frames after them come (a flush does not give them out),
    // so silence follows the sound until they are out.
    SoundDecode finish() {
        const auto size = static_cast<std::size_t>(outputBytes(framesIn_));
        if (out_.size() < size) {
            const uint8_t silence = SDL_AUDIO_ISSIGNED(format_) ? 0 : 0x80;
            const std::vector<uint8_t> after(static_cast<std::size_t>(pieceFrames_ * inFrameBytes_), silence);
            for (int piece = 0; piece < kMostSilentPieces && out_.size() < size; ++piece) {
                if (SDL_AudioStreamPut(stream_, after.data(), static_cast<int>(after.size())) != 0)
                    return SoundDecode::refused;
                take();
            }
        }
        if (out_.capacity() - out_.size() > out_.size() / 8) out_.shrink_to_fit();
        return SoundDecode::decoded;
    }

private:
    // Moves the stream's converted frames into the output, as many as the
    // input so far makes (the resampler may give a frame more before its
    // end; that stays in the stream).
    void take() {
        const auto most = static_cast<std::size_t>(outputBytes(framesIn_));
        for (;;) {
            const auto available = static_cast<std::size_t>(std::max(SDL_AudioStreamAvailable(stream_), 0));
            std::size_t bytes = std::min(available, most - std::min(most, out_.size()));
            bytes -= bytes % outFrameBytes_;
            if (bytes == 0) return;
            const std::size_t have = out_.size();
            // Grown by doubling, within the limit: an Ogg file whose granule
            // positions claim less than it holds comes in many small pieces.
            if (have + bytes > out_.capacity())
                out_.reserve(std::max(have + bytes, std::min(limit_, 2 * out_.capacity())));
            out_.resize(have + bytes);
            const int got = SDL_AudioStreamGet(stream_, out_.data() + have, static_cast<int>(bytes));
            out_.resize(have + static_cast<std::size_t>(std::max(got, 0)));
            if (got <= 0) return;
        }
    }

    SDL_AudioStream* stream_ = nullptr;
    SDL_AudioFormat format_;
    uint64_t rate_;
    DeviceLayout device_;
    uint64_t inFrameBytes_, outFrameBytes_;
    uint64_t pieceFrames_ = 1;
    uint64_t framesIn_ = 0;
    std::size_t limit_;
    std::vector<uint8_t>& out_;
};

// ---- WAV -----------------------------------------------------------------

constexpr uint16_t kPcm = 0x0001;
constexpr uint16_t kMsAdpcm = 0x0002;
constexpr uint16_t kFloat = 0x0003;
constexpr uint16_t kALaw = 0x0006;
constexpr uint16_t kMuLaw = 0x0007;
constexpr uint16_t kImaAdpcm = 0x0011;
constexpr uint16_t kExtensible = 0xFFFE;

// What SDL's WAV reader will make of a file: the layout of its samples and
// at most how many frames and bytes it decodes them to.
struct WaveLayout {
    uint16_t encoding = 0;
    uint32_t channels = 0;
    uint32_t rate = 0;
    uint64_t frames = 0;
    uint64_t decodedBytes = 0;
};

struct ChunkAt {
    std::size_t at = 0;
    uint32_t length = 0;
    bool found = false;
};

// Finds the "fmt " and "data" chunks as SDL does: the first of each, the
// format before the data, searched no further than the RIFF length (all
// of the file when it is 0 or there is no RIFF header), and at most 10,000
// chunks. The lengths have been cut to the file.
bool findWaveChunks(const std::vector<uint8_t>& file, ChunkAt& format, ChunkAt& data) {
    uint64_t end = 0, at = 0, length = 0;
    if (std::memcmp(file.data(), "RIFF", 4) == 0) {
        const uint32_t riffLength = endian::little32(file.data() + 4);
        end = 8 + (riffLength != 0 ? riffLength : uint64_t{UINT32_MAX});
        at = 12;
    } else if (std::memcmp(file.data(), "WAVE", 4) == 0) {
        end = UINT32_MAX;
        at = 4;
    } else {
        return false;  // RF64: SDL does not read it
    }
    for (int chunks = 0; end > at + length + (length & 1); ++chunks) {
        if (chunks >= 10000) return false;
        const uint64_t next = at + length + (length & 1);
        if (next > file.size()) return false;  // SDL cannot seek there
        if (next + 8 > file.size()) break;
        const uint8_t* header = file.data() + next;
        length = endian::little32(header + 4);
        at = next + 8;
        if (std::memcmp(header, "fmt ", 4) == 0 && !format.found) {
            if (data.found) return false;
            format = {static_cast<std::size_t>(at), static_cast<uint32_t>(length), true};
        } else if (std::memcmp(header, "data", 4) == 0 && !data.found) {
            data = {static_cast<std::size_t>(at), static_cast<uint32_t>(length), true};
        }
        if (format.found && data.found) break;
    }
    return format.found && data.found;
}

// The format tag an extensible header's sub-format stands for (its GUID is
// the tag followed by the standard 14 bytes), 0 for another.
uint16_t extensibleEncoding(const uint8_t* guid) {
    static constexpr uint8_t kSuffix[14] = {0, 0, 0, 0, 16, 0, 128, 0, 0, 170, 0, 56, 155, 113};
    if (std::memcmp(guid + 2, kSuffix, sizeof kSuffix) != 0) return 0;
    const uint16_t tag = endian::little16(guid);
    for (uint16_t known : {kPcm, kMsAdpcm, kFloat, kALaw, kMuLaw, kImaAdpcm})
        if (tag == known) return tag;
    return 0;
}

// Reads a WAV file's format as SDL does and works out at most how much its
// decoder makes of the data: false for the files it refuses.
bool readWaveLayout(const std::vector<uint8_t>& file, WaveLayout& wave) {
    ChunkAt formatChunk, dataChunk;
    if (!findWaveChunks(file, formatChunk, dataChunk)) return false;
    // SDL reads at most 1046 bytes of the format (MS ADPCM's coefficients).
    const std::size_t formatLength = std::min<std::size_t>(formatChunk.length, 1046);
    if (formatLength < 14) return false;
    const uint8_t* f = file.data() + formatChunk.at;
    const uint16_t tag = endian::little16(f);
    wave.encoding = tag;
    wave.channels = endian::little16(f + 2);
    wave.rate = endian::little32(f + 4);
    const uint32_t blockAlign = endian::little16(f + 12);
    if (formatLength < 16) return false;  // every decoded encoding needs its bits per sample
    const uint32_t bits = endian::little16(f + 14);
    const uint32_t extraSize = formatLength >= 18 ? endian::little16(f + 16) : 0;
    uint32_t samplesPerBlock = 0;
    if (tag == kExtensible) {
        if (formatLength < 40 || extraSize < 22) return false;
        samplesPerBlock = endian::little16(f + 18);
        wave.encoding = extensibleEncoding(f + 24);
    }
    if (wave.channels == 0 || wave.channels > 255 || wave.rate == 0 || wave.rate > INT32_MAX) return false;
    if (bits == 0 || blockAlign == 0) return false;

    const uint64_t dataLength = dataChunk.length;
    const uint64_t channels = wave.channels;
    switch (wave.encoding) {
    case kPcm:
    case kFloat: {
        const bool bitsKnown =
            wave.encoding == kFloat ? bits == 32 : bits == 8 || bits == 16 || bits == 24 || bits == 32;
        if (!bitsKnown || blockAlign * 8 != channels * bits) return false;
        wave.frames = dataLength / blockAlign;
        wave.decodedBytes = wave.frames * (bits == 24 ? 4 * channels : blockAlign);  // 24 bits widen to 32
        break;
    }
    case kALaw:
    case kMuLaw:
        if (bits != 8 || blockAlign != channels) return false;
        wave.frames = dataLength / blockAlign;
        wave.decodedBytes = wave.frames * channels * 2;
        break;
    case kMsAdpcm:
    case kImaAdpcm: {
        // Blocks of a header (7 or 4 bytes a channel) and 4-bit samples;
        // each block decodes to samplesPerBlock frames, a block cut short to
        // fewer.
        const bool ms = wave.encoding == kMsAdpcm;
        const uint64_t header = channels * (ms ? 7 : 4);
        if (bits != 4 || blockAlign < header) return false;
        if (ms && (channels > 2 || tag == kExtensible || formatLength < 22)) return false;
        if (!ms && blockAlign % 4 != 0) return false;
        if (tag != kExtensible && formatLength >= 20 && extraSize >= 2) samplesPerBlock = endian::little16(f + 18);
        const uint64_t blockDataSamples = (blockAlign - header) * 8 / (bits * channels);
        if (samplesPerBlock == 0) samplesPerBlock = static_cast<uint32_t>(blockDataSamples + (ms ? 2 : 1));
        if (samplesPerBlock > blockDataSamples + 2) return false;
        wave.frames = (dataLength + blockAlign - 1) / blockAlign * samplesPerBlock;
        wave.decodedBytes = wave.frames * channels * 2;
        break;
    }
    default:
        return false;
    }
    return true;
}

SoundDecode decodeWave(std::vector<uint8_t>& file, DeviceLayout device, std::size_t limit,
                       std::vector<uint8_t>& samples) {
    fitRiffChunkLengths(file);
    WaveLayout wave;
    if (file.size() > static_cast<std::size_t>(INT32_MAX) || !readWaveLayout(file, wave)) return SoundDecode::refused;
    if (!playable(wave.rate, wave.channels) || wave.decodedBytes > kLargestWaveDecode) return SoundDecode::refused;
    // The output's size is known now (for ADPCM, at most this much: a
    // block may hold fewer frames than its header says).
    const bool exact = wave.encoding != kMsAdpcm && wave.encoding != kImaAdpcm;
    if (exact && deviceBytes(wave.frames, wave.rate, device) > limit) return SoundDecode::tooLarge;

    SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    if (!rw) return SoundDecode::refused;
    SDL_AudioSpec decodedAs;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    const bool loaded = SDL_LoadWAV_RW(rw, 1, &decodedAs, &buffer, &length) != nullptr;
    const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> decoded(buffer, &SDL_FreeWAV);
    std::vector<uint8_t>().swap(file);
    if (!loaded) return SoundDecode::refused;
    // What SDL read must be what was checked.
    if (decodedAs.freq != static_cast<int>(wave.rate) || decodedAs.channels != wave.channels ||
        length > wave.decodedBytes)
        return SoundDecode::refused;

    Conversion conversion(decodedAs.format, decodedAs.channels, decodedAs.freq, device, limit, samples);
    if (!conversion.ready()) return SoundDecode::refused;
    const uint64_t frameBytes = SDL_AUDIO_BITSIZE(decodedAs.format) / 8 * uint64_t{decodedAs.channels};
    const uint64_t outputBytes = conversion.outputBytes(length / frameBytes);
    if (outputBytes > limit) return SoundDecode::tooLarge;
    samples.reserve(static_cast<std::size_t>(outputBytes));
    SoundDecode result = conversion.add(buffer, length);
    if (result == SoundDecode::decoded) result = conversion.finish();
    return result;
}

// ---- Ogg Vorbis ------------------------------------------------------------

// libvorbisfile's reader over the bytes in memory. It cannot seek, so the
// file is read as a stream, each link of a chain as it comes: when it can
// seek, libvorbisfile first looks for every link, and loses memory where a
// link after the first is damaged.
struct MemoryReader {
    const uint8_t* data;
    std::size_t size;
    std::size_t at = 0;

    static size_t read(void* into, size_t size, size_t count, void* source) {
        auto& r = *static_cast<MemoryReader*>(source);
        if (size == 0) return 0;
        const std::size_t items = std::min(count, (r.size - r.at) / size);
        std::memcpy(into, r.data + r.at, items * size);
        r.at += items * size;
        return items;
    }
};

// Calls `page(header, content, first)` for each page of an Ogg file, in
// order: its 27-byte header, what follows its segment sizes (at least 16
// bytes of it, or all there is), and whether it is a first page of its
// stream. Bytes that are no page are passed over.
template <typename Page>
void forEachOggPage(const std::vector<uint8_t>& file, Page page) {
    constexpr uint8_t kFirstPage = 0x02;
    std::size_t at = 0;
    while (at + 27 <= file.size()) {
        const uint8_t* header = file.data() + at;
        if (std::memcmp(header, "OggS", 4) != 0) {
            ++at;
            continue;
        }
        const std::size_t segments = header[26];
        if (at + 27 + segments > file.size()) break;
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i) body += header[27 + i];
        const std::size_t contentAt = at + 27 + segments;
        page(header, file.data() + contentAt, file.size() - contentAt, (header[5] & kFirstPage) != 0);
        at = contentAt + body;
    }
}

// Whether a page's content starts a Vorbis stream (its identification
// header: type 1, "vorbis", version, channels, rate).
bool isVorbisIdentification(const uint8_t* content, std::size_t size) {
    return size >= 16 && std::memcmp(content, "\x01vorbis", 7) == 0;
}

// The frames an Ogg Vorbis file claims, from its pages' granule positions:
// for each link (a group of streams begun together), the largest position
// of its Vorbis stream; they add up.
uint64_t oggFramesClaimed(const std::vector<uint8_t>& file) {
    constexpr uint64_t kMost = std::numeric_limits<uint64_t>::max();
    uint64_t total = 0, link = 0;
    uint32_t serial = 0;
    bool counting = false, previousFirst = false;
    forEachOggPage(file, [&](const uint8_t* page, const uint8_t* content, std::size_t size, bool first) {
        if (first && !previousFirst) {
            total = link > kMost - total ? kMost : total + link;
            link = 0;
            counting = false;
        }
        if (first && !counting && size >= 7 && std::memcmp(content, "\x01vorbis", 7) == 0) {
            serial = endian::little32(page + 14);
            counting = true;
        }
        const auto granule = static_cast<int64_t>(uint64_t{endian::little32(page + 6)} |
                                                  uint64_t{endian::little32(page + 10)} << 32);
        if (counting && endian::little32(page + 14) == serial && granule > 0)
            link = std::max(link, static_cast<uint64_t>(granule));
        previousFirst = first;
    });
    return link > kMost - total ? kMost : total + link;
}

SoundDecode decodeOgg(const std::vector<uint8_t>& file, DeviceLayout device, std::size_t limit,
                      std::vector<uint8_t>& samples) {
    MemoryReader reader{file.data(), file.size()};
    const ov_callbacks callbacks{&MemoryReader::read, nullptr, nullptr, nullptr};
    OggVorbis_File vorbis;
    if (ov_open_callbacks(&reader, &vorbis, nullptr, 0, callbacks) != 0) return SoundDecode::refused;
    const std::unique_ptr<OggVorbis_File, decltype(&ov_clear)> opened(&vorbis, &ov_clear);

    const vorbis_info* first = ov_info(&vorbis, -1);
    if (!first || !playable(first->rate, first->channels)) return SoundDecode::refused;
    const long rate = first->rate;
    const int channels = first->channels;
    Conversion conversion(AUDIO_S16SYS, channels, static_cast<int>(rate), device, limit, samples);
    if (!conversion.ready()) return SoundDecode::refused;
    // The length the granule positions claim; decoding stops at the limit
    // all the same, as they may lie.
    const uint64_t expected = conversion.outputBytes(oggFramesClaimed(file));
    if (expected > limit) return SoundDecode::tooLarge;
    samples.reserve(static_cast<std::size_t>(expected));

    const int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
    char piece[16384];
    for (;;) {
        int link = 0;
        const long bytes = ov_read(&vorbis, piece, sizeof piece, bigEndian, kDeviceSampleBytes, 1, &link);
        if (bytes == 0) break;
        if (bytes == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
        if (bytes < 0) return SoundDecode::refused;
        // A link of a chain that changes the rate or the channels is no
        // part of one sound effect: the file is refused.
        const vorbis_info* info = ov_info(&vorbis, -1);
        if (!info || info->rate != rate || info->channels != channels) return SoundDecode::refused;
        const SoundDecode result =
            conversion.add(reinterpret_cast<const uint8_t*>(piece), static_cast<std::size_t>(bytes));
        if (result != SoundDecode::decoded) return result;
    }
    return conversion.finish();
}

}  // namespace

SoundDecode decodeSound(std::vector<uint8_t>& file, DeviceLayout device, std::size_t limit,
                        std::vector<uint8_t>& samples) {
    samples.clear();
    SoundDecode result = SoundDecode::refused;
    if (file.size() >= 4 && std::memcmp(file.data(), "OggS", 4) == 0)
        result = decodeOgg(file, device, limit, samples);
    else if (isWaveFile(file))
        result = decodeWave(file, device, limit, samples);
    if (result != SoundDecode::decoded) std::vector<uint8_t>().swap(samples);
    return result;
}

namespace {

// Whether every Vorbis stream an Ogg file begins has a rate and channels a
// sound may have (and there is one).
bool oggStreamsPlayable(const std::vector<uint8_t>& file) {
    bool any = false, all = true;
    forEachOggPage(file, [&](const uint8_t*, const uint8_t* content, std::size_t size, bool first) {
        if (!first || !isVorbisIdentification(content, size)) return;
        any = true;
        all = all && playable(static_cast<long>(endian::little32(content + 12)), content[11]);
    });
    return any && all;
}

void putTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }
void putLittle(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The WAV file as one plain "fmt " chunk and its "data" chunk, as SDL's
// reader finds them, when it is of an encoding the mixer streams (PCM,
// 32-bit float, A-law, mu-law) at a rate and channels a sound may have.
bool plainWaveForMusic(std::vector<uint8_t>& file) {
    fitRiffChunkLengths(file);
    WaveLayout wave;
    ChunkAt formatChunk, dataChunk;
    if (file.size() > static_cast<std::size_t>(INT32_MAX) || !readWaveLayout(file, wave) ||
        !findWaveChunks(file, formatChunk, dataChunk) || !playable(wave.rate, wave.channels))
        return false;
    if (wave.encoding != kPcm && wave.encoding != kFloat && wave.encoding != kALaw && wave.encoding != kMuLaw)
        return false;
    const uint8_t* format = file.data() + formatChunk.at;
    const uint32_t blockAlign = endian::little16(format + 12);
    const uint32_t bits = endian::little16(format + 14);
    const uint32_t length = dataChunk.length;
    std::vector<uint8_t> plain;
    plain.reserve(44 + length + 1);
    putTag(plain, "RIFF");
    putLittle(plain, 36 + length + (length & 1), 4);
    putTag(plain, "WAVE");
    putTag(plain, "fmt ");
    putLittle(plain, 16, 4);
    putLittle(plain, wave.encoding, 2);
    putLittle(plain, wave.channels, 2);
    putLittle(plain, wave.rate, 4);
    putLittle(plain, wave.rate * blockAlign, 4);
    putLittle(plain, blockAlign, 2);
    putLittle(plain, bits, 2);
    putTag(plain, "data");
    putLittle(plain, length, 4);
    plain.insert(plain.end(), file.begin() + static_cast<std::ptrdiff_t>(dataChunk.at),
                 file.begin() + static_cast<std::ptrdiff_t>(dataChunk.at + length));
    if (length & 1) plain.push_back(0);
    file = std::move(plain);
    return true;
}

}  // namespace

MusicStream prepareMusicStream(std::vector<uint8_t>& file) {
    if (file.size() >= 4 && std::memcmp(file.data(), "OggS", 4) == 0)
        return oggStreamsPlayable(file) ? MusicStream::ogg : MusicStream::none;
    if (isWaveFile(file) && plainWaveForMusic(file)) return MusicStream::wave;
    return MusicStream::none;
}

}  // namespace kit::detail
