// The General MIDI synthesizer of the run (internal to src/platform/).
//
// One FluidSynth synthesizer renders MIDI music on a thread of its own into
// a ring of short blocks; the audio callback only copies from the ring, after
// the mixer has mixed the sound effects and its own music, so neither the
// audio callback nor the game's calls ever wait for FluidSynth. Its sound
// font is read once and kept for the run, with samples loaded only for the
// instruments that pieces use; an instrument once loaded stays loaded, and
// the instruments of the game folder's pieces are loaded at start-up, so a
// piece can start within the frame it is asked for.
//
// Threads: the loader thread reads the sound font and makes pieces, one at a
// time; the game's thread asks for pieces to play, stops and frees them;
// the synthesizer's thread renders the piece asked for and frees the pieces
// let go; the audio thread copies the rendered blocks, fading the last piece
// out over a few milliseconds when the piece asked for changes.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kit::detail {

struct MidiPiece;

// Called once the audio device is open, with its settings. Nothing is made
// or read yet. Without `readSoundFont` MIDI pieces play silently (they
// start, loop and end as usual) and the sound font is never read.
void openSynth(int frequency, uint16_t format, int channels, bool readSoundFont);
// After every piece has been freed, before the audio device closes.
void closeSynth();

// Loader thread. Makes the synthesizer, reads the sound font and starts the
// synthesizer's thread unless done already.
void prepareSynth();
// Loads the instruments of the MIDI files among `paths` (the game folder's
// pieces), reading at most `byteBudget` bytes of them, until SDL's tick
// count passes `deadline` or `cancel` is set. Loader thread.
void preloadInstruments(const std::vector<std::string>& paths, std::size_t byteBudget, uint32_t deadline,
                        const std::atomic<bool>& cancel);
// A piece from the bytes of a Standard MIDI File, played once or looped;
// nullptr when MIDI cannot be played at all or the file is refused (more
// events, or more notes at once, than any real piece). A piece that holds
// no note or no time is made, but ends at once. Reads no sound font: the
// game's thread may call it while the loader thread is idle.
MidiPiece* makeMidiPiece(std::vector<uint8_t> file, bool loop);
// True while some instrument of the piece is still to be loaded (only while
// the loader thread is idle).
bool midiPieceNeedsInstruments(const MidiPiece* piece);
// Loader thread: loads the piece's instruments from the sound font, one at
// a time, until `cancel` is set.
void loadMidiInstruments(const MidiPiece* piece, const std::atomic<bool>& cancel);

// Game thread. Heard from the next audio block on, after the piece asked for
// before has faded out.
void playMidiPiece(MidiPiece* piece);
// Stops it first (fading out) when it plays; the synthesizer's thread frees
// it.
void freeMidiPiece(MidiPiece* piece);
// False once a piece played once has ended and fallen silent, or at once
// for a piece that holds no note or no time.
bool midiPiecePlaying(const MidiPiece* piece);
// When its first audible sample was mixed (SDL's performance counter);
// 0 while none has been.
uint64_t midiPieceHeardAt(const MidiPiece* piece);

// Reads a MIDI file as a piece is read when it is loaded: the checks, then
// FluidSynth's player on a synthesizer of its own, with no sound font and no
// audio device, run for `ms` milliseconds of music at a low sample rate.
// True when the file was accepted. For fuzzing the reader; one thread only.
bool readMidiOffline(const uint8_t* data, std::size_t size, int ms);

}  // namespace kit::detail
