// Reading a Standard MIDI File once: its program changes, its events, its
// notes in time and its length.
#include "platform/kit_midi_scan.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/bytes.h"

namespace kit::detail {
namespace {

constexpr int kChannels = 16;
constexpr int kPercussionChannel = 9;
constexpr uint32_t kDefaultTempo = 500000;  // microseconds a quarter note (120 beats a minute)

struct TempoChange {
    uint64_t tick;
    uint32_t microsPerQuarter;
};

// What the tracks gave, in ticks.
constexpr uint64_t kNever = UINT64_MAX;

struct TrackFacts {
    bool selected[kPercussionBank + 1][128] = {};  // by bank and program
    // By channel, the first tick of a note-on and of a program change.
    uint64_t firstNote[kChannels];
    uint64_t firstProgram[kChannels];
    uint16_t resetChannels = 0;
    std::vector<uint64_t> noteTicks;
    std::vector<TempoChange> tempos;
    std::size_t events = 0;
    uint64_t lastTick = 0;
    bool tooMany = false;
};

// Reads the events of one track; stops at its end, at the first damage or
// once the file holds too many events.
class TrackReader {
public:
    TrackReader(const uint8_t* data, size_t size, TrackFacts* out) : p_(data), end_(data + size), out_(out) {
        for (int c = 0; c < kChannels; ++c) bank_[c] = c == kPercussionChannel ? kPercussionBank : 0;
    }

    void read() {
        while (p_ < end_) {
            uint32_t delta;
            if (!readNumber(&delta)) return;
            tick_ += delta;
            if (++out_->events > kMostMidiEvents) {
                out_->tooMany = true;
                return;
            }
            if (!readEvent()) return;
            out_->lastTick = std::max(out_->lastTick, tick_);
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

    bool readMeta() {
        if (p_ >= end_) return false;
        const uint8_t type = *p_++;
        uint32_t length;
        if (!readNumber(&length) || length > static_cast<size_t>(end_ - p_)) return false;
        if (type == 0x51 && length == 3)
            out_->tempos.push_back({tick_, uint32_t{p_[0]} << 16 | uint32_t{p_[1]} << 8 | p_[2]});
        p_ += length;
        return true;
    }

    bool readEvent() {
        if (p_ >= end_) return false;  // a delta time with no event after it
        uint8_t status = *p_;
        if (status >= 0x80) {
            ++p_;
        } else if (running_ == 0) {
            return false;  // data byte with no status to run on
        } else {
            status = running_;
        }
        if (status == 0xFF) return readMeta();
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
        if (kind == 0xC0) {
            out_->selected[bank_[channel]][p_[0] & 0x7F] = true;
            out_->firstProgram[channel] = std::min(out_->firstProgram[channel], tick_);
        }
        if (kind == 0x90 && (p_[1] & 0x7F) != 0) {
            out_->noteTicks.push_back(tick_);
            out_->firstNote[channel] = std::min(out_->firstNote[channel], tick_);
        }
        p_ += dataBytes;
        return true;
    }

    const uint8_t* p_;
    const uint8_t* end_;
    TrackFacts* out_;
    uint64_t tick_ = 0;
    uint8_t running_ = 0;
    int bank_[kChannels];
};

// The presets marked, in order.
std::vector<MidiPreset> presetsOf(const TrackFacts& facts) {
    std::vector<MidiPreset> presets;
    for (int bank = 0; bank <= kPercussionBank; ++bank)
        for (int program = 0; program < 128; ++program)
            if (facts.selected[bank][program]) presets.push_back({bank, program});
    return presets;
}

void readTracks(const uint8_t* data, size_t size, TrackFacts& facts) {
    std::fill(std::begin(facts.firstNote), std::end(facts.firstNote), kNever);
    std::fill(std::begin(facts.firstProgram), std::end(facts.firstProgram), kNever);
    // Chunks: four-byte type, four-byte length, then the contents; a track
    // whose length runs past the end is read as far as it goes.
    size_t at = 0;
    while (size - at >= 8 && !facts.tooMany) {
        const uint8_t* chunk = data + at;
        const size_t length = std::min<size_t>(endian::big32(chunk + 4), size - at - 8);
        if (std::memcmp(chunk, "MTrk", 4) == 0) TrackReader(chunk + 8, length, &facts).read();
        at += 8 + length;
    }
    // A channel that plays before its first program change plays its
    // reset instrument (the piano, or the standard kit on the percussion
    // channel).
    for (int c = 0; c < kChannels; ++c) {
        if (facts.firstNote[c] == kNever || facts.firstNote[c] >= facts.firstProgram[c]) continue;
        facts.resetChannels |= static_cast<uint16_t>(1u << c);
        facts.selected[c == kPercussionChannel ? kPercussionBank : 0][0] = true;
    }
}

// Turns ticks into milliseconds by the file's time division and its tempo
// changes, which hold for every track from their tick on (as a player
// applies them). Ticks must be asked for in rising order.
class Clock {
public:
    Clock(const uint8_t* header, size_t size, std::vector<TempoChange> tempos) : tempos_(std::move(tempos)) {
        std::stable_sort(tempos_.begin(), tempos_.end(),
                         [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
        if (size < 14) return;  // no division: no time
        const uint16_t division = endian::big16(header + 12);
        if (division & 0x8000) {
            // Frames a second (a negative byte) times ticks a frame.
            const int framesPerSecond = -static_cast<int8_t>(division >> 8);
            const int ticksPerSecond = framesPerSecond * (division & 0xFF);
            fixedMsPerTick_ = ticksPerSecond > 0 ? 1000.0 / ticksPerSecond : 0;
            smpte_ = true;
        } else {
            ticksPerQuarter_ = division;
        }
    }

    double ms(uint64_t tick) {
        if (smpte_) return static_cast<double>(tick) * fixedMsPerTick_;
        if (ticksPerQuarter_ == 0) return 0;
        while (next_ < tempos_.size() && tempos_[next_].tick <= tick) {
            startMs_ += msFor(tempos_[next_].tick - startTick_);
            startTick_ = tempos_[next_].tick;
            tempo_ = tempos_[next_].microsPerQuarter;
            ++next_;
        }
        return startMs_ + msFor(tick - startTick_);
    }

private:
    double msFor(uint64_t ticks) const {
        return static_cast<double>(ticks) * tempo_ / 1000.0 / ticksPerQuarter_;
    }

    std::vector<TempoChange> tempos_;
    bool smpte_ = false;
    double fixedMsPerTick_ = 0;
    unsigned ticksPerQuarter_ = 0;
    size_t next_ = 0;
    uint64_t startTick_ = 0;
    double startMs_ = 0;
    uint32_t tempo_ = kDefaultTempo;
};

}  // namespace

bool isMidiFile(const uint8_t* data, size_t size) { return size >= 4 && std::memcmp(data, "MThd", 4) == 0; }

MidiSummary scanMidi(const uint8_t* data, size_t size) {
    MidiSummary summary;
    if (!isMidiFile(data, size)) return summary;
    auto facts = std::make_unique<TrackFacts>();
    readTracks(data, size, *facts);
    summary.presets = presetsOf(*facts);
    summary.resetChannels = facts->resetChannels;
    summary.events = facts->events;
    summary.notes = facts->noteTicks.size();
    summary.tooHeavy = facts->tooMany;
    if (facts->tooMany) return summary;

    std::vector<uint64_t>& noteTicks = facts->noteTicks;
    std::sort(noteTicks.begin(), noteTicks.end());
    Clock clock(data, size, std::move(facts->tempos));
    int64_t window = -1;
    int inWindow = 0;
    for (uint64_t tick : noteTicks) {
        const auto at = static_cast<int64_t>(clock.ms(tick) / kBurstWindowMs);
        inWindow = at == window ? inWindow + 1 : 1;
        window = at;
        summary.densestBurst = std::max(summary.densestBurst, inWindow);
    }
    // The last tick lies at or after every note's, so the clock may go on.
    summary.lengthMs = clock.ms(std::max(facts->lastTick, noteTicks.empty() ? 0 : noteTicks.back()));
    summary.tooHeavy = summary.densestBurst > kMostNotesInBurst;
    return summary;
}

}  // namespace kit::detail
