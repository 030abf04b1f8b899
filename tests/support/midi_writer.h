// Builds small Standard MIDI Files for tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

using MidiBytes = std::vector<uint8_t>;

// A format 1 file (96 ticks per quarter note) of the given tracks, each
// given as its events (delta time, then the event's bytes); an end-of-track
// event is added to each.
MidiBytes midiFile(const std::vector<MidiBytes>& tracks);

// One track of `notes` notes, each a 16th note (125 ms) long, on `channel`
// after a program change to `program`.
MidiBytes midiTune(int channel, int program, int notes);

// Writes bytes to a file. Returns false when it cannot be written.
bool writeBytes(const std::string& path, const MidiBytes& bytes);

}  // namespace testsupport
