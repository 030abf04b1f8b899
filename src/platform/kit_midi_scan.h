// What a Standard MIDI File asks of a General MIDI synthesizer (internal to
// src/platform/): the instruments its program changes select, so that their
// samples can be loaded before the piece starts instead of while it plays.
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

// True when the bytes begin as a Standard MIDI File ("MThd").
bool isMidiFile(const uint8_t* data, size_t size);

// The presets selected by the file's program changes, sorted and without
// repeats. Bank select (controller 0) sets the bank of a melodic channel;
// it is read within each track, where it stands before its program change.
// A damaged or cut-off track is read up to the damage.
std::vector<MidiPreset> midiPresets(const uint8_t* data, size_t size);

}  // namespace kit::detail
