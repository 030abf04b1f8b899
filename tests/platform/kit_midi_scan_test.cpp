// The instruments a MIDI file's program changes select, read from its bytes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/kit_midi_scan.h"
#include "support/midi_writer.h"

namespace kit::detail {
void PrintTo(const MidiPreset& preset, std::ostream* out) { *out << preset.bank << ':' << preset.program; }
}  // namespace kit::detail

namespace {

using kit::detail::MidiPreset;
using testsupport::MidiBytes;
using testsupport::midiFile;

MidiBytes header() { return {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 0, 96}; }

MidiBytes withChunk(MidiBytes file, const char* type, uint32_t claimed, const MidiBytes& body) {
    file.insert(file.end(), type, type + 4);
    for (int shift = 24; shift >= 0; shift -= 8) file.push_back(static_cast<uint8_t>(claimed >> shift));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

struct ScanCase {
    const char* what;
    MidiBytes file;
    std::vector<MidiPreset> presets;
};

}  // namespace

TEST(MidiScan, ProgramChangesGiveTheirPresets) {
    const ScanCase cases[] = {
        {"melodic and percussion channels",
         midiFile({{0, 0xC0, 5, 0, 0xC9, 16}}),
         {{0, 5}, {128, 16}}},
        {"bank select sets its own melodic channel only",
         midiFile({{0, 0xB0, 0, 8, 0, 0xC0, 48, 0, 0xB9, 0, 5, 0, 0xC9, 1, 0, 0xC1, 48}}),
         {{0, 48}, {8, 48}, {128, 1}}},
        {"running status, meta and system exclusive events between",
         midiFile({{0, 0xC0, 1, 0, 2, 0, 0xFF, 0x03, 2, 'a', 'b', 0, 0xF0, 2, 0x7E, 0xF7, 0, 0xC2, 7}}),
         {{0, 1}, {0, 2}, {0, 7}}},
        {"repeats across tracks count once", midiFile({{0, 0xC0, 5}, {0, 0xC3, 5}}), {{0, 5}}},
        {"a data byte with no status ends the track",
         midiFile({{0, 0xC0, 1, 0, 0xF0, 1, 0xF7, 0, 9, 0, 0xC3, 10}}),
         {{0, 1}}},
        {"an overlong delta time ends the track", midiFile({{0xFF, 0xFF, 0xFF, 0xFF, 0, 0xC0, 5}}), {}},
        {"a track cut short is read up to the cut",
         withChunk(header(), "MTrk", 100, {0, 0xC0, 5, 0, 0xC1}),
         {{0, 5}}},
        {"other chunks are skipped",
         withChunk(withChunk(header(), "XFIH", 2, {0xC0, 9}), "MTrk", 3, {0, 0xC0, 6}),
         {{0, 6}}},
        {"a chunk whose length runs past the end", withChunk(header(), "XFIH", 0xFFFFFFFF, {0, 0xC0, 6}), {}},
        {"not a MIDI file", {'R', 'I', 'F', 'F', 0, 0, 0, 4, 'W', 'A', 'V', 'E'}, {}},
        {"nothing but the header's name", {'M', 'T', 'h', 'd'}, {}},
    };
    for (const ScanCase& c : cases) {
        EXPECT_EQ(kit::detail::midiPresets(c.file.data(), c.file.size()), c.presets) << c.what;
    }
}
