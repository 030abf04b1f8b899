// What a Standard MIDI File asks of a General MIDI synthesizer (internal to
// src/platform/): the instruments its program changes select, so that their
// samples can be loaded before the piece starts instead of while it plays,
// and how much work it is, so that a file no real piece resembles (a flood
// of events or of notes at once) is refused before the synthesizer reads it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kit::detail {

// A bank and program of the sound font. The percussion channel (channel 10)
// uses bank 128, as General MIDI synthesizers do.
struct MidiPreset {
    int bank = 0;
    int program = 0;
    friend bool operator==(const MidiPreset&, const MidiPreset&) = default;
    friend auto operator<=>(const MidiPreset&, const MidiPreset&) = default;
};

constexpr int kPercussionBank = 128;

// Larger than any piece of MIDI music; a larger file is refused rather than
// read whole.
constexpr std::size_t kLargestMidiFile = 64u * 1024 * 1024;

// More events than any real piece holds (a long orchestral piece holds some
// tens of thousands); the synthesizer keeps every event of a file in memory.
constexpr std::size_t kMostMidiEvents = 300000;
// More notes started within one burst window than any real piece starts
// (every channel striking a full chord at once stays well below): each note
// is work for the synthesizer within the same few milliseconds of sound.
constexpr int kMostNotesInBurst = 256;
constexpr double kBurstWindowMs = 10.0;
// A piece shorter than this holds no time: it ends at once rather than
// being started (and, looped, read again and again).
constexpr double kShortestPieceMs = 50.0;

// True when the bytes begin as a Standard MIDI File ("MThd").
bool isMidiFile(const uint8_t* data, size_t size);

// What one reading of the file found. A damaged or cut-off track counts up
// to the damage. Ticks of different tracks are compared as the same time.
struct MidiSummary {
    // The presets selected by the file's program changes, and the reset
    // instrument of each channel that plays a note before its first program
    // change, sorted and without repeats. Bank select (controller 0) sets the
    // bank of a melodic channel; it is read within each track, where it
    // stands before its program change.
    std::vector<MidiPreset> presets;
    uint16_t resetChannels = 0;       // channels that play before their first program change
    std::size_t events = 0;           // every event of every track
    std::size_t notes = 0;            // note-ons with a velocity
    int densestBurst = 0;             // most note-ons within one burst window
    double lengthMs = 0;              // time of the last event of any track
    bool tooHeavy = false;            // more events or a denser burst than the bounds
};

// Reads the whole file once. Stops counting (and gives tooHeavy) as soon as
// the events pass kMostMidiEvents, so its work and memory stay bounded.
MidiSummary scanMidi(const uint8_t* data, size_t size);

// A piece that holds no note or no time: nothing to play.
inline bool midiIsSilent(const MidiSummary& summary) {
    return summary.notes == 0 || summary.lengthMs < kShortestPieceMs;
}

}  // namespace kit::detail
