// Control of the headless backend, for tests and tools.
//
// A headless run draws with the same code into the same 640 x 480 back
// buffer but opens no window: input comes from a key script, the clock
// advances only through KitDelay (so a frame lasts exactly its frame time),
// random numbers come from a seeded generator, audio goes to SDL's dummy
// driver, and every sound and music start is logged. MIDI music plays
// silently there (it starts, loops and ends as in a window) and the sound
// font is not read, unless the run asks for it with useSoundFont.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kit {

// Keys a key script can hold.
enum HeadlessKey : uint32_t {
    KeyUp = 1u << 0,
    KeyDown = 1u << 1,
    KeyLeft = 1u << 2,
    KeyRight = 1u << 3,
    KeyZ = 1u << 4,
    KeyX = 1u << 5,
    KeyA = 1u << 6,
    KeyLShift = 1u << 7,
    KeyEscape = 1u << 8,
    KeyF1 = 1u << 9,
    KeyF2 = 1u << 10,
    KeyF3 = 1u << 11,
};

// Parses a key name ("Up", "Down", "Left", "Right", "Z", "X", "A", "LShift",
// "Escape", "F1", "F2", "F3"); 0 for an unknown name.
uint32_t headlessKeyByName(const std::string& name);

// Keys held from frame `first` for `count` frames.
struct KeyHold {
    int first = 1;
    int count = 1;
    uint32_t keys = 0;
};

// Selects the headless backend; call before KitInit. Also resets the
// frame counter, the clock, the key script and the logs.
void useHeadless(uint32_t seed);
bool isHeadless();
// Selects the window backend again (the default); call before KitInit.
void useWindow();

// Replaces the key script. Frame 1 is the first frame shown.
void setKeyScript(std::vector<KeyHold> holds);
// Holds exactly these keys from now on (tests that drive frame by frame).
void setHeldKeys(uint32_t keys);

// The frame being built: 1 + the number of KitFlipScreen calls so far.
int currentFrame();

// Reseeds the random generator (headless only).
void seedRandom(uint32_t seed);

// The back buffer, 640 x 480, each pixel 0x00RRGGBB.
uint32_t backBufferPixel(int x, int y);
// Writes the back buffer as PNG. Returns false on failure.
bool saveBackBufferPng(const std::string& path);

struct SoundLogEntry {
    int frame;
    std::string file;  // the name the game used when loading the sound
};
struct MusicLogEntry {
    int frame;
    std::string file;
    int type;
};
const std::vector<SoundLogEntry>& soundLog();
const std::vector<MusicLogEntry>& musicLog();

// True while a piece of music plays. Music is loaded in the background and
// starts at the first KitFlipScreen after it is ready (wall-clock time).
bool musicPlaying();

// Lets this headless run read the General MIDI sound font and mix MIDI
// music audibly, as a window does; call after useHeadless, before KitInit.
void useSoundFont(bool use);

// Milliseconds of wall-clock time from the last KitPlayMusic to the first
// audible sample of its MIDI piece handed to the audio device; negative
// while none has been (or the piece is not MIDI).
double musicLatencyMs();

// Asks the window to close, as the player closing it would: a headless run
// reports it from KitProcessMessages on; a window gets a quit event.
void requestClose();

}  // namespace kit
