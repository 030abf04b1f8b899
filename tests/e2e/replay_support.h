// Runs the replay tool on a data folder and reads back what it recorded.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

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
                    const std::vector<std::pair<std::string, std::string>>& files = {});

// Runs the replay tool in `dir` itself, keeping what it writes there (save
// files), so that a later run can go on from it.
ReplayRun runReplayIn(const std::string& dir, const std::string& keys, int frames,
                      const std::vector<std::string>& extraArgs = {});

// Runs the replay like runReplay up to the last of `frames` and returns the
// state dumped after each of them (null JSON where none was written).
std::map<int, nlohmann::json> replayStatesAt(const std::string& dataDir, const std::string& keys,
                                             const std::vector<int>& frames,
                                             const std::vector<std::pair<std::string, std::string>>& files = {},
                                             const std::vector<std::string>& extraArgs = {});

// A fresh temporary folder holding a copy of the sample game.
std::string makeSampleCopy();
