// What the fuzz targets share: a private working folder, the kit's headless
// backend, the one game object, and frames played with given keys.
//
// A target is a function LLVMFuzzerTestOneInput that takes the bytes of one
// input. The game reads its data files by name from the working folder, so
// a target writes its input there as the file the game reads, and lets the
// game read it as it reads a player's data. Every input starts from the same
// state: the folder is put back and the game objects are built again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

class World;

namespace fuzz {

// Once per process (later calls do nothing): makes a private temporary
// folder and works in it (it is removed at exit), selects SDL's dummy
// drivers, starts the kit headless with the game's start-up loads, and
// writes the base files of the folder:
//  - an empty "motion.date", so that building the battle reads no motions
//    instead of writing its 2.9 MB of default motions in every run;
//  - the digit sheets and the window skin of the sample game, so that
//    numbers and windows placed by data are really drawn.
// Then `setUp`, when given, adds what a target needs for every input.
void start(void (*setUp)() = nullptr);
// The same for the targets that only read their input with one reader: the
// folder holds no files of the sample game, and the empty "motion.date" is
// there only while `setUp` runs. So a name that an input gives (a picture,
// a sound, a piece of music) finds no file, and nothing beyond the reading
// is loaded, played or kept from one input to the next.
void startBare(void (*setUp)() = nullptr);

// Adds a file to the base files of the folder (from start()'s set-up, or
// after start()).
void addBaseFile(const std::string& name, const std::string& contents);
// Map settings that give the hero a plain robot (100 HP, every value 10)
// and one of each of the 300 entries of a catalogue through `command`
// ("setpweapon", "setpitem"), then `more`.
std::string heroWithOneOfEach(const char* command, const std::string& more = "");
// Adds files of the sample game, by name, to the base files (the robot
// sheets "Bmascot0.bmp" and "Bmascot1.bmp", for one, so that robots placed
// by data are really drawn).
void addSampleFiles(std::initializer_list<const char*> names);
// The bytes of a file of the sample game.
std::string sampleFile(const char* name);

// Writes a file of the working folder.
void writeFile(const std::string& name, const uint8_t* data, std::size_t size);

// Puts the working folder back as start() left it: whatever the target or
// the game wrote is removed and the base files are written again.
void resetFolder();

// Starts a run: random numbers seeded, the headless frame count and logs
// and the input counters reset, no key held.
void newRun();

// True when `word` occurs anywhere in the bytes. Scripts that hold
// "gameEnd" are not run: that command ends the process, as it must.
bool holds(const uint8_t* data, std::size_t size, const char* word);

// Keys of a frame written as one character:
//   u d l r   Up, Down, Left, Right     U D L R   the same with A (dash)
//   z x a     Z (confirm), X (cancel), A (dash)
//   s         Left Shift (starts a game from the title screen)
// Any other character holds nothing.
uint32_t keysOf(char c);

// Plays frames of the game as the main loop does (clear, read the input,
// one frame of the game, show), one frame per character of `keys`: the
// title screen's after game.init(), the World's in a game. Stops early when
// the game asks to exit.
void playFrames(const std::string& keys);

// The common road of the targets that play the game: writes the input as
// the file `fileName`, builds a new game (which reads it, with the base
// files) and enters it, lets `prepare` set the scene up, plays the frames
// of `keys` and puts the folder back.
void playNewGame(const char* fileName, const uint8_t* data, std::size_t size, const std::string& keys,
                 void (*prepare)(World&) = nullptr);

// The event-script targets: the input is the script `fileName`, run from
// its first command (the common script when `common`, else the map script)
// for a few seconds of frames, with Z pressed again and again and now and
// then Down, Up and X. Returns -1 (not worth keeping) for a script that
// holds "gameEnd".
int runScriptInput(const char* fileName, bool common, const uint8_t* data, std::size_t size);

}  // namespace fuzz
