// The General MIDI synthesizer of the run (internal to src/platform/).
//
// One FluidSynth synthesizer renders MIDI music into the mixer's music slot,
// beside the sound effects. Its sound font is read once and kept for the
// run, with samples loaded only for the instruments the pieces use: each
// piece's instruments are loaded by the loader thread before the piece
// starts, so the audio thread never reads the disk.
//
// Threads: the loader thread makes pieces, one at a time, and only while no
// MIDI piece plays; the game's thread plays and frees them; the audio
// thread renders the piece that plays.
#pragma once

#include <cstdint>
#include <vector>

namespace kit::detail {

struct MidiPiece;

// Called once the audio device is open, with its settings. Nothing is made
// or read yet. Without `readSoundFont` MIDI pieces play silently (they
// start, loop and end as usual) and the sound font is never read.
void openSynth(int frequency, uint16_t format, int channels, bool readSoundFont);
// After every piece has been freed, before the audio device closes.
void closeSynth();

// Loader thread. Makes the synthesizer and reads the sound font unless done
// already.
void prepareSynth();
// A piece from the bytes of a Standard MIDI File, played once or looped,
// its instruments loaded; nullptr when MIDI cannot be played at all.
MidiPiece* loadMidiPiece(const std::vector<uint8_t>& file, bool loop);

// Game thread. Mixed from the next audio block on; the piece that played
// before has been freed.
void playMidiPiece(MidiPiece* piece);
// Stops it first when it plays.
void freeMidiPiece(MidiPiece* piece);
bool midiPiecePlaying(const MidiPiece* piece);
// When its first audible sample was mixed (SDL's performance counter);
// 0 while none has been.
uint64_t midiPieceHeardAt(const MidiPiece* piece);

}  // namespace kit::detail
