/*
 * Assembles Standard MIDI File bytes in memory: midiFile wraps event lists in an MThd header and
 * MTrk chunks, midiTune makes one such event list, and writeBytes saves the result.
 */
#include "support/midi_writer.h"

#include <fstream>

namespace testsupport {
namespace {

// MIDI lengths are big-endian, so this deliberately differs from the little-endian put32 in
// le_bytes.h.
void put32(MidiBytes& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

}  // namespace

MidiBytes midiFile(const std::vector<MidiBytes>& tracks) {
    MidiBytes out = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    out.push_back(0);
    // The track count is written as one byte, so it only holds up to 255 tracks.
    out.push_back(static_cast<uint8_t>(tracks.size()));
    out.push_back(0);
    out.push_back(96);
    for (const MidiBytes& events : tracks) {
        out.insert(out.end(), {'M', 'T', 'r', 'k'});
        // The chunk length includes the four end-of-track bytes appended after the events.
        put32(out, static_cast<uint32_t>(events.size() + 4));
        out.insert(out.end(), events.begin(), events.end());
        out.insert(out.end(), {0x00, 0xFF, 0x2F, 0x00});
    }
    return out;
}

MidiBytes midiTune(int channel, int program, int notes) {
    const auto ch = static_cast<uint8_t>(channel);
    MidiBytes events = {0x00, static_cast<uint8_t>(0xC0 | ch), static_cast<uint8_t>(program)};
    for (int i = 0; i < notes; ++i) {
        // Keys cycle through 60 to 71, so the 13th note repeats the first.
        const auto key = static_cast<uint8_t>(60 + i % 12);
        events.insert(events.end(), {0x00, static_cast<uint8_t>(0x90 | ch), key, 100});
        // At 96 ticks per quarter note, 24 ticks is a 16th note.
        events.insert(events.end(), {24, static_cast<uint8_t>(0x80 | ch), key, 0});  // a 16th note later
    }
    return events;
}

bool writeBytes(const std::string& path, const MidiBytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace testsupport
