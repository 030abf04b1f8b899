// Reading the program changes of a Standard MIDI File.
#include "platform/kit_midi_scan.h"

#include <algorithm>
#include <cstring>

#include "platform/bytes.h"

namespace kit::detail {
namespace {

constexpr int kChannels = 16;
constexpr int kPercussionChannel = 9;

// Reads the events of one track; stops at its end or at the first damage.
class TrackReader {
public:
    TrackReader(const uint8_t* data, size_t size, std::vector<MidiPreset>* out)
        : p_(data), end_(data + size), out_(out) {
        for (int c = 0; c < kChannels; ++c) bank_[c] = c == kPercussionChannel ? kPercussionBank : 0;
    }

    void read() {
        while (p_ < end_) {
            uint32_t delta;
            if (!readNumber(&delta) || !readEvent()) return;
        }
    }

private:
    // A variable-length number: at most four bytes of seven bits.
    bool readNumber(uint32_t* value) {
        *value = 0;
        for (int i = 0; i < 4; ++i) {
            if (p_ >= end_) return false;
            uint8_t byte = *p_++;
            *value = (*value << 7) | (byte & 0x7F);
            if ((byte & 0x80) == 0) return true;
        }
        return false;
    }

    bool skip(uint32_t count) {
        if (count > static_cast<size_t>(end_ - p_)) return false;
        p_ += count;
        return true;
    }

    bool readEvent() {
        uint8_t status = *p_;
        if (status >= 0x80) {
            ++p_;
        } else if (running_ == 0) {
            return false;  // data byte with no status to run on
        } else {
            status = running_;
        }
        if (status == 0xFF) {  // meta event: type, length, data
            uint32_t length;
            return skip(1) && readNumber(&length) && skip(length);
        }
        if (status == 0xF0 || status == 0xF7) {  // system exclusive
            uint32_t length;
            running_ = 0;
            return readNumber(&length) && skip(length);
        }
        if (status >= 0xF0) return false;  // no other system message belongs in a file
        running_ = status;
        const int channel = status & 0x0F;
        const int kind = status & 0xF0;
        const uint32_t dataBytes = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
        if (dataBytes > static_cast<size_t>(end_ - p_)) return false;
        if (kind == 0xB0 && p_[0] == 0 && channel != kPercussionChannel) bank_[channel] = p_[1] & 0x7F;
        if (kind == 0xC0) out_->push_back({bank_[channel], p_[0] & 0x7F});
        p_ += dataBytes;
        return true;
    }

    const uint8_t* p_;
    const uint8_t* end_;
    std::vector<MidiPreset>* out_;
    uint8_t running_ = 0;
    int bank_[kChannels];
};

}  // namespace

bool isMidiFile(const uint8_t* data, size_t size) { return size >= 4 && std::memcmp(data, "MThd", 4) == 0; }

std::vector<MidiPreset> midiPresets(const uint8_t* data, size_t size) {
    std::vector<MidiPreset> presets;
    if (!isMidiFile(data, size)) return presets;
    // Chunks: four-byte type, four-byte length, then the contents; a track
    // whose length runs past the end is read as far as it goes.
    size_t at = 0;
    while (size - at >= 8) {
        const uint8_t* chunk = data + at;
        const size_t length = std::min<size_t>(endian::big32(chunk + 4), size - at - 8);
        if (std::memcmp(chunk, "MTrk", 4) == 0) TrackReader(chunk + 8, length, &presets).read();
        at += 8 + length;
    }
    std::sort(presets.begin(), presets.end());
    presets.erase(std::unique(presets.begin(), presets.end()), presets.end());
    return presets;
}

}  // namespace kit::detail
