// The instruments a MIDI file's program changes select, read from its bytes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/kit_midi_scan.h"
#include "support/midi_writer.h"

namespace kit::detail {
// gtest uses this overload to print a preset as bank:program when an expected list does not match.
void PrintTo(const MidiPreset& preset, std::ostream* out) { *out << preset.bank << ':' << preset.program; }
}  // namespace kit::detail

namespace {

using kit::detail::MidiPreset;
using testsupport::MidiBytes;
using testsupport::midiFile;

// MThd with length 6, format 1, one track and a division of 96 ticks a quarter note, followed by
// no track.
MidiBytes header() { return {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 1, 0, 96}; }

// The length field is the big-endian `claimed` value, whatever the body holds. For example, a
// claim of 100 over a 5-byte body gives a track cut short.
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
    // Expected lists are unique and in ascending bank, then program, order. Channel 9 (0xC9)
    // always gives bank 128, and a bank select on it (0xB9) is ignored. Channel 0 takes bank 8
    // from its own 0xB0 0 8, while the later 0xC1 48 stays in bank 0. Running status repeats the
    // last program change. A system exclusive event cancels running status, so the next data byte
    // (9) has no status and ends the track, and 0xC3 10 is never read. Four delta-time bytes that
    // all carry the continuation bit are overlong.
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
        {"channels that play before their first program change need their reset instrument",
         midiFile({{0, 0x90, 60, 100, 10, 0xC0, 5}, {0, 0x99, 36, 100}}),
         {{0, 0}, {0, 5}, {128, 0}}},
        {"a program change at the first note's tick, in another track, comes first",
         midiFile({{0, 0x90, 60, 100}, {0, 0xC0, 5}}),
         {{0, 5}}},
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
    // Only the presets are compared here. Note counts and length are checked in the next test.
    for (const ScanCase& c : cases) {
        EXPECT_EQ(kit::detail::scanMidi(c.file.data(), c.file.size()).presets, c.presets) << c.what;
    }
}

namespace {

// A format 1 file of the given tracks with its own time division.
MidiBytes withDivision(MidiBytes file, uint8_t high, uint8_t low) {
    // Header bytes 12 and 13 are the time division, high byte first.
    file[12] = high;
    file[13] = low;
    return file;
}

// `count` note-ons `spacing` ticks apart on channel 1 (running status), no note-offs.
MidiBytes notes(int count, uint8_t spacing) {
    MidiBytes events = {0, 0x90, 60, 100};
    // Each later note-on uses running status with a delta of `spacing`, and its pitch cycles
    // through 30 to 89.
    for (int i = 1; i < count; ++i) events.insert(events.end(), {spacing, static_cast<uint8_t>(30 + i % 60), 100});
    return events;
}

// This is a set-tempo meta event at tick 0, half the default 500,000, so anything after it lasts
// half as long.
const MidiBytes kHalfTempo = {0, 0xFF, 0x51, 3, 0x03, 0xD0, 0x90};  // 250,000 microseconds a quarter note

struct SummaryCase {
    const char* what;
    MidiBytes file;
    std::size_t notes;
    double lengthMs;
    bool silent;
};

}  // namespace

TEST(MidiScan, NotesAndLengthFollowTheTempoAndDivision) {
    using testsupport::midiTune;
    MidiBytes halfTempoTune = kHalfTempo;
    const MidiBytes tune = midiTune(0, 19, 4);  // four 16th notes: 96 ticks
    halfTempoTune.insert(halfTempoTune.end(), tune.begin(), tune.end());
    // The tune is 96 ticks, one quarter note at a division of 96, so 500 ms at the default tempo
    // and 250 ms at half tempo. A high division byte of 0xE7 is -25, meaning 25 frames a second,
    // and 40 ticks a frame gives 1000 ticks a second, so 96 ticks last 96 ms. Silence follows from
    // no counted note or no length. A note-on of velocity 0 is not counted, yet its delta still
    // adds length, and a division of 0 gives no length.
    const SummaryCase cases[] = {
        {"four 16th notes at 120 beats a minute", midiFile({tune}), 4, 500, false},
        {"a tempo change", midiFile({halfTempoTune}), 4, 250, false},
        {"a tempo in another track holds for every track", midiFile({kHalfTempo, tune}), 4, 250, false},
        {"25 frames a second of 40 ticks", withDivision(midiFile({tune}), 0xE7, 40), 4, 96, false},
        {"no tracks", header(), 0, 0, true},
        {"tracks without events", midiFile({{}, {}}), 0, 0, true},
        {"a tempo and nothing else", midiFile({{0, 0xFF, 0x51, 3, 0x07, 0xA1, 0x20, 96, 0xFF, 0x01, 1, 'x'}}), 0, 500,
         true},
        {"note-ons of velocity 0 only", midiFile({{0, 0x90, 60, 0, 96, 0x80, 60, 0}}), 0, 500, true},
        {"notes that last no time", midiFile({{0, 0x90, 60, 100, 0, 0x80, 60, 0}}), 1, 0, true},
        {"a division of 0 ticks", withDivision(midiFile({tune}), 0, 0), 4, 0, true},
    };
    for (const SummaryCase& c : cases) {
        const auto summary = kit::detail::scanMidi(c.file.data(), c.file.size());
        EXPECT_EQ(summary.notes, c.notes) << c.what;
        EXPECT_NEAR(summary.lengthMs, c.lengthMs, 0.01) << c.what;
        EXPECT_EQ(kit::detail::midiIsSilent(summary), c.silent) << c.what;
        // None of these files comes near the event or burst bounds.
        EXPECT_FALSE(summary.tooHeavy) << c.what;
    }
}

TEST(MidiScan, FilesNoRealPieceResemblesAreTooHeavy) {
    // A flood of program changes: more events than the bound, counted no
    // further than it.
    MidiBytes flood = {0, 0xC0, 5};
    // The first program change plus kMostMidiEvents + 1 running-status repeats is more than the
    // bound. The expected count of kMostMidiEvents + 1 shows counting stops once the bound is
    // passed.
    for (std::size_t i = 0; i <= kit::detail::kMostMidiEvents; ++i) flood.insert(flood.end(), {0, 6});
    const auto flooded = kit::detail::scanMidi(midiFile({flood}).data(), midiFile({flood}).size());
    EXPECT_TRUE(flooded.tooHeavy);
    EXPECT_EQ(flooded.events, kit::detail::kMostMidiEvents + 1);

    const int most = kit::detail::kMostNotesInBurst;
    MidiBytes quickTempo = {0, 0xFF, 0x51, 3, 0, 0, 1};  // a microsecond a quarter note
    // These notes are a tick apart, so at the default tempo they are not one burst. At one
    // microsecond a quarter note they all fall within a few microseconds and count as one.
    const MidiBytes spread = notes(most + 1, 1);
    quickTempo.insert(quickTempo.end(), spread.begin(), spread.end());
    const struct {
        const char* what;
        MidiBytes file;
        bool tooHeavy;
    } cases[] = {
        {"as many notes at once as the bound", midiFile({notes(most, 0)}), false},
        {"one more note at once", midiFile({notes(most, 0), notes(1, 0)}), true},
        {"64 KB of note-ons at once", midiFile({notes(21800, 0)}), true},
        {"the same notes a tick apart", midiFile({notes(most + 1, 1)}), false},
        {"a tick apart at a tempo that squeezes them together", midiFile({quickTempo}), true},
    };
    // Only tooHeavy is checked for these cases.
    for (const auto& c : cases)
        EXPECT_EQ(kit::detail::scanMidi(c.file.data(), c.file.size()).tooHeavy, c.tooHeavy) << c.what;
}
