// Runs the replay tool on a data folder and reads back what it recorded.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// Files added to a data folder or replacing its own: (name, contents).
using Files = std::vector<std::pair<std::string, std::string>>;

struct ReplayRun {
    int exitStatus = -1;
    nlohmann::json state;  // the --state dump, when asked for
};

// Copies `dataDir` into a fresh temporary folder (so that save files written
// by one test do not leak into another), writes `keys` as the key script and
// runs the replay tool there for `frames` frames. `extraArgs` are passed on.
// `files` adds or replaces files in the copy (name, contents).
ReplayRun runReplay(const std::string& dataDir, const std::string& keys, int frames,
                    const std::vector<std::string>& extraArgs = {},
                    const Files& files = {});

// Runs the replay tool in `dir` itself, keeping what it writes there (save
// files), so that a later run can go on from it.
ReplayRun runReplayIn(const std::string& dir, const std::string& keys, int frames,
                      const std::vector<std::string>& extraArgs = {});

// Runs the replay like runReplay up to the last of `frames` and returns the
// state dumped after each of them (null JSON where none was written).
std::map<int, nlohmann::json> replayStatesAt(const std::string& dataDir, const std::string& keys,
                                             const std::vector<int>& frames,
                                             const Files& files = {},
                                             const std::vector<std::string>& extraArgs = {});

// A fresh temporary folder holding a copy of the sample game.
std::string makeSampleCopy();

// A fresh, empty temporary folder; "" (and a failed test) when none can be
// made.
std::string freshDir();

// The whole of a file's bytes; "" when it cannot be read.
std::string readFile(const std::string& path);

// The sample town's settings file "start.set" with `more` commands after
// it, then a battle against `enemy` on the first step.
std::pair<std::string, std::string> battleOnFirstStep(const std::string& enemy, const std::string& more = "");

// Keys that start the game from the title (Left Shift) and take the one
// step right that meets the battle of battleOnFirstStep; then Z every 12
// frames from `firstZ` while before `lastZ` (none when lastZ <= firstZ).
std::string battleKeys(int firstZ = 0, int lastZ = 0);

// A picture as 0x00RRGGBB pixels, row by row from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A binary PPM, as the replay tool writes a shot named "*.ppm"; an empty
// picture when the file is missing or not such a PPM.
Picture readPpm(const std::string& path);
// An uncompressed BMP of 8 or 24 bits per pixel, as the sample's pictures
// are; an empty picture otherwise.
Picture readBmp(const std::string& path);
// The share (0..1) of the picture's pixels other than the colour key (pure
// green) that `screen` shows unchanged with the picture's top-left corner at
// (x, y); 0 for a picture without such pixels.
double shownShare(const Picture& screen, const Picture& picture, int x, int y);
