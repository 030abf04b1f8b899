// Saving where the game cannot write: at the sample's save point, slot 2
// is chosen over an old save that the folder, the file or the disk keeps
// from being replaced. The old save stays byte for byte, no temporary file
// is left, and the save screen reports the failure (stat 0, "cancel").
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "replay_support.h"
#include "support/file_size_limit.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// はじめから, up onto the engineer's door, "記録する", slot 2 (chosen in
// frame 38).
const char kSaveInSlotTwo[] = "2 1 Z\n4 8 Up\n20 1 Z\n26 1 Down\n28 1 Z\n34 1 Down\n36 1 Down\n38 1 Z\n";
constexpr int kFrames = 46;

// The key script, written beside the game's folder rather than in it.
std::string writeKeysBeside(const std::string& dir) {
    const std::string keys = dir + ".keys";
    std::ofstream(keys) << kSaveInSlotTwo;
    return keys;
}

// Runs the replay in `dir` and reads its final state back through a pipe.
// With `fileLimit` no file the game writes may grow past that many bytes:
// the disk fills up part way through a write. The pipe is no file, so the
// state still comes back whole.
json runGame(const std::string& dir, const std::string& keysFile, rlim_t fileLimit) {
    int fds[2];
    if (pipe(fds) != 0) return json();
    const std::string frames = std::to_string(kFrames);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        // The limit, and the write failing instead of ending the game, carry
        // across exec.
        std::optional<testsupport::FileSizeLimit> limit;
        if (fileLimit != 0) limit.emplace(fileLimit);
        execl(TORMELIN_REPLAY, TORMELIN_REPLAY, dir.c_str(), "--keys", keysFile.c_str(), "--frames", frames.c_str(),
              "--state", "/dev/stdout", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string out;
    char buffer[65536];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    return json::parse(out, nullptr, false);
}

// The sound played in `frame`, or "".
std::string soundAt(const json& state, int frame) {
    for (const json& entry : state["soundLog"])
        if (entry[0] == frame) return entry[1];
    return "";
}

// How many regular files named "*.tmp" the folder holds (links not counted).
int temporaryFilesIn(const std::string& dir) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file() && !entry.is_symlink() && entry.path().extension() == ".tmp") ++count;
    return count;
}

struct Case {
    const char* what;
    std::function<void(const std::string& dir)> spoil;
    rlim_t fileLimit;  // 0: none
    bool saved;
};

}  // namespace

TEST(SaveSafety, AFailedSaveKeepsTheOldOneAndIsReported) {
    const Case cases[] = {
        {"nothing in the way", [](const std::string&) {}, 0, true},
        {"read-only folder", [](const std::string& d) { chmod(d.c_str(), 0555); }, 0, false},
        {"read-only save", [](const std::string& d) { chmod((d + "/save2.sv").c_str(), 0444); }, 0, false},
        {"full disk", [](const std::string&) {}, 16384, false},
        {"temporary name taken", [](const std::string& d) { fs::create_directory(d + "/save2.sv.tmp"); }, 0, true},
    };
    // The old save: its field name, then bytes that differ from any new one.
    std::string old(32412, '\0');
    old.replace(0, 3, "old");
    for (std::size_t i = 64; i < old.size(); ++i) old[i] = static_cast<char>(i * 7 + 1);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = makeSampleCopy();
        const std::string keys = writeKeysBeside(dir);
        std::ofstream(dir + "/save2.sv", std::ios::binary) << old;
        c.spoil(dir);
        const auto mode = fs::status(dir + "/save2.sv").permissions();

        const json state = runGame(dir, keys, c.fileLimit);
        chmod(dir.c_str(), 0755);
        const json& w = state["world"];
        EXPECT_EQ(w["saveSlotList"]["rows"][2], "NO.2  old");
        EXPECT_EQ(w["saveSlotList"]["cursor"], 2);
        EXPECT_EQ(w["sceneName"], "Walk");  // the event went on
        EXPECT_EQ(w["stat"], c.saved ? 1 : 0);
        EXPECT_EQ(soundAt(state, 38), c.saved ? "kettei.wav" : "cancel.wav");
        const std::string now = readFile(dir + "/save2.sv");
        if (c.saved) {
            EXPECT_EQ(now.size(), old.size());
            EXPECT_NE(now, old);
        } else {
            EXPECT_TRUE(now == old) << "the old save changed";
            EXPECT_EQ(fs::status(dir + "/save2.sv").permissions(), mode);
        }
        EXPECT_EQ(temporaryFilesIn(dir), 0);
        fs::remove_all(dir);
        fs::remove(keys);
    }
}

TEST(SaveSafety, AFolderNamedLikeASaveIsNoSave) {
    const std::string dir = makeSampleCopy();
    const std::string keys = writeKeysBeside(dir);
    fs::create_directory(dir + "/save2.sv");

    const json state = runGame(dir, keys, 0);
    EXPECT_EQ(state["game"]["slotList"]["rows"][2], "NoDate");
    EXPECT_EQ(state["world"]["saveSlotList"]["rows"][2], " NoDate ");
    EXPECT_EQ(state["world"]["stat"], 0);  // nor can a save replace it
    EXPECT_EQ(soundAt(state, 38), "cancel.wav");
    EXPECT_TRUE(fs::is_directory(dir + "/save2.sv"));
    EXPECT_TRUE(fs::is_empty(dir + "/save2.sv"));
    fs::remove_all(dir);
    fs::remove(keys);
}

// A folder from a stranger may hold links named like the files the game
// writes or their temporary files, pointing at the player's own files. A
// start without "motion.date" and a save replace the links in the folder
// with the files written; the files they pointed at stay byte for byte.
TEST(SaveSafety, LinksInTheFolderAreNeverWrittenThrough) {
    const std::string dir = makeSampleCopy();
    const std::string keys = writeKeysBeside(dir);
    const std::string outside = freshDir();
    fs::remove(dir + "/motion.date");
    const std::string links[] = {"save2.sv", "save2.sv.tmp", "motion.date.tmp"};
    for (const std::string& link : links) {
        std::ofstream(outside + "/" + link, std::ios::binary) << "the player's own " << link;
        fs::create_symlink(outside + "/" + link, dir + "/" + link);
    }

    const json state = runGame(dir, keys, 0);
    EXPECT_EQ(state["world"]["stat"], 1);  // saved
    for (const std::string& link : links) {
        SCOPED_TRACE(link);
        EXPECT_EQ(readFile(outside + "/" + link), "the player's own " + link);
    }
    for (const char* written : {"save2.sv", "motion.date"}) {
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir + "/" + written))) << written;
        EXPECT_GT(fs::file_size(dir + "/" + written), 1000u) << written;
    }
    EXPECT_EQ(temporaryFilesIn(dir), 0);
    fs::remove_all(dir);
    fs::remove_all(outside);
    fs::remove(keys);
}
