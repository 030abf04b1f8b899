#include "replay_support.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string freshDir() {
    char tmpl[] = "/tmp/tormelin-e2e-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    return dir ? dir : "";
}

std::string quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

}  // namespace

std::string makeSampleCopy() {
    std::string dir = freshDir();
    fs::copy(TORMELIN_SAMPLE_DIR, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return dir;
}

ReplayRun runReplay(const std::string& dataDir, const std::string& keys, int frames,
                    const std::vector<std::string>& extraArgs,
                    const std::vector<std::pair<std::string, std::string>>& files) {
    std::string dir = freshDir();
    fs::copy(dataDir, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (const auto& [name, contents] : files) {
        std::ofstream(dir + "/" + name, std::ios::binary) << contents;
    }
    ReplayRun run = runReplayIn(dir, keys, frames, extraArgs);
    fs::remove_all(dir);
    return run;
}

ReplayRun runReplayIn(const std::string& dir, const std::string& keys, int frames,
                      const std::vector<std::string>& extraArgs) {
    std::ofstream(dir + "/keys.txt") << keys;
    std::string stateFile = dir + "/state.json";
    std::ostringstream cmd;
    cmd << quote(TORMELIN_REPLAY) << ' ' << quote(dir) << " --keys " << quote(dir + "/keys.txt")
        << " --frames " << frames << " --state " << quote(stateFile);
    for (const auto& arg : extraArgs) cmd << ' ' << quote(arg);
    ReplayRun run;
    int status = std::system(cmd.str().c_str());
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(stateFile);
    if (in) run.state = nlohmann::json::parse(in, nullptr, false);
    fs::remove(stateFile);
    return run;
}

std::map<int, nlohmann::json> replayStatesAt(const std::string& dataDir, const std::string& keys,
                                             const std::vector<int>& frames,
                                             const std::vector<std::pair<std::string, std::string>>& files,
                                             const std::vector<std::string>& extraArgs) {
    const std::string dir = freshDir();
    std::vector<std::string> args = extraArgs;
    int last = 1;
    for (int f : frames) {
        args.push_back("--state-at");
        args.push_back(std::to_string(f) + ":" + dir + "/" + std::to_string(f) + ".json");
        last = std::max(last, f);
    }
    ReplayRun run = runReplay(dataDir, keys, last, args, files);
    EXPECT_EQ(run.exitStatus, 0);
    std::map<int, nlohmann::json> out;
    for (int f : frames) {
        std::ifstream in(dir + "/" + std::to_string(f) + ".json");
        out[f] = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    }
    fs::remove_all(dir);
    return out;
}
