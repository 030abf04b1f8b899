/*
 * Gives the fuzz targets one process-wide set-up and a reset between inputs. The first start or
 * startBare makes a temporary folder, works in it, starts the headless kit and the game's shell,
 * and records each base file it writes in baseFiles. Inputs go in through writeFile and frames are
 * played through playFrames. Between inputs, resetFolder deletes every file that is not a base
 * file and rewrites only the base files an input replaced, and newRun resets the kit, the keys and
 * the input.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>

#include "app/game.h"
#include "app/input.h"
#include "app/main_loop.h"
#include "platform/kit.h"
#include "platform/kit_headless.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace fuzz {
namespace {

// A set folder also means the process has started: start and startBare do nothing once it exists.
std::unique_ptr<testsupport::TempDir> folder;
std::map<std::string, std::string> baseFiles;  // name -> contents
// Holds only names that are also in baseFiles, so resetFolder rewrites just the replaced base
// files, not all of them.
std::set<std::string> overwritten;             // base files an input replaced

// At exit: the kit frees what the game loaded, and the folder goes.
void finish() {
    KitEnd();
    folder.reset();
}

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "fuzz: cannot read %s\n", path.c_str());
        std::abort();
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeWhole(const std::string& name, const char* data, std::size_t size) {
    std::FILE* file = std::fopen(name.c_str(), "wb");
    // Failing to open, a short write and a failing close each abort the process.
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) {
        std::fprintf(stderr, "fuzz: cannot write %s in %s\n", name.c_str(), folder->path().c_str());
        std::abort();
    }
}

World& world() { return game.world; }

}  // namespace

namespace {

// The overwrite flag 0 keeps any SDL driver already chosen in the environment.
void startIn(bool withSampleFiles, void (*setUp)()) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);

    folder = std::make_unique<testsupport::TempDir>();
    // After this chdir every relative name the game opens resolves inside the private folder.
    if (folder->path().empty() || ::chdir(folder->path().c_str()) != 0) {
        std::perror("fuzz: private folder");
        std::abort();
    }
    // Written before startKit and loadShell, so their start-up loads find the empty motion file.
    addBaseFile("motion.date", "");
    if (withSampleFiles) addSampleFiles({"NumberW.bmp", "BhpNumber.bmp", "window.bmp"});

    kit::useHeadless(1);
    if (startKit() != 0) {
        std::fprintf(stderr, "fuzz: the kit could not be started\n");
        std::abort();
    }
    loadShell();
    std::atexit(finish);
    if (setUp) setUp();
}

}  // namespace

void start(void (*setUp)()) {
    if (!folder) startIn(true, setUp);
}

void startBare(void (*setUp)()) {
    if (folder) return;
    startIn(false, setUp);
    // Erased from baseFiles first, so a later resetFolder deletes a "motion.date" that the game
    // writes again.
    baseFiles.erase("motion.date");
    std::remove("motion.date");
}

void addBaseFile(const std::string& name, const std::string& contents) {
    baseFiles[name] = contents;
    writeWhole(name, contents.data(), contents.size());
}

std::string heroWithOneOfEach(const char* command, const std::string& more) {
    std::string settings = "setpst hero 100 10 10 10 10\n";
    // Appends 300 lines "command i 1" for i from 0 to 299.
    for (int i = 0; i < 300; ++i) settings += std::string(command) + " " + std::to_string(i) + " 1\n";
    return settings + more;
}

void addSampleFiles(std::initializer_list<const char*> names) {
    for (const char* name : names) addBaseFile(name, sampleFile(name));
}

std::string sampleFile(const char* name) { return readWhole(std::string(TORMELIN_SAMPLE_DIR) + "/" + name); }

void writeFile(const std::string& name, const uint8_t* data, std::size_t size) {
    // Names outside baseFiles need no record, because resetFolder deletes them anyway.
    if (baseFiles.count(name)) overwritten.insert(name);
    writeWhole(name, reinterpret_cast<const char*>(data), size);
}

void resetFolder() {
    std::error_code ignored;
    // Errors are ignored, and every non-base entry, a folder included, is removed with its
    // contents.
    for (const fs::directory_entry& entry : fs::directory_iterator(".", ignored)) {
        const std::string name = entry.path().filename().string();
        if (!baseFiles.count(name)) fs::remove_all(entry.path(), ignored);
    }
    for (const std::string& name : overwritten) {
        // The lookup always finds the name, because writeFile inserts only base names into
        // overwritten.
        const std::string& contents = baseFiles[name];
        writeWhole(name, contents.data(), contents.size());
    }
    overwritten.clear();
}

void newRun() {
    KitStopMusic();
    kit::useHeadless(1);  // seeds the random numbers, clears the frame count and logs
    kit::setHeldKeys(0);
    resetInput();
}

bool holds(const uint8_t* data, std::size_t size, const char* word) {
    const std::size_t n = std::strlen(word);
    // Writing the test as i + n <= size avoids an unsigned wrap when the input is shorter than the
    // word.
    for (std::size_t i = 0; i + n <= size; ++i)
        if (std::memcmp(data + i, word, n) == 0) return true;
    return false;
}

uint32_t keysOf(char c) {
    switch (c) {
    case 'u': return kit::KeyUp;
    case 'd': return kit::KeyDown;
    case 'l': return kit::KeyLeft;
    case 'r': return kit::KeyRight;
    case 'U': return kit::KeyUp | kit::KeyA;
    case 'D': return kit::KeyDown | kit::KeyA;
    case 'L': return kit::KeyLeft | kit::KeyA;
    case 'R': return kit::KeyRight | kit::KeyA;
    case 'z': return kit::KeyZ;
    case 'x': return kit::KeyX;
    case 'a': return kit::KeyA;
    case 's': return kit::KeyLShift;
    // '.' falls through to here, so that frame holds no key.
    default: return 0;
    }
}

void playFrames(const std::string& keys) {
    for (char c : keys) {
        // Checked before each frame, so the remaining keys are dropped once the game asks to exit.
        if (game.isExitRequested()) break;
        kit::setHeldKeys(keysOf(c));
        KitClearScreen();
        pollInput();
        game.frame();
        KitFlipScreen();
    }
    // Releases the keys so that none stays held into the next input.
    kit::setHeldKeys(0);
}

void playNewGame(const char* fileName, const uint8_t* data, std::size_t size, const std::string& keys,
                 void (*prepare)(World&)) {
    // Called without a set-up: a target that needs one must call start with it first, as the later
    // call does nothing.
    start();
    newRun();
    // The input is written before world().init(), so the new game reads it with the base files.
    writeFile(fileName, data, size);
    world().init();
    game.state = kInGame;  // as New game on the title screen leaves it
    if (prepare) prepare(world());
    playFrames(keys);
    resetFolder();
}

namespace {

// The template keeps each variant a capture-free function that fits the `prepare` pointer of
// playNewGame.
template <bool common>
void startScript(World& w) {
    w.currentScript = common ? &w.commonScript : &w.mapScript;
    w.currentScript->pc = 0;
    w.changeScene("Event");
}

}  // namespace

int runScriptInput(const char* fileName, bool common, const uint8_t* data, std::size_t size) {
    // Rejected before any file is written or frame played.
    if (holds(data, size, "gameEnd")) return -1;
    std::string keys;
    // Six repeats of 16 characters give 96 frames.
    for (int i = 0; i < 6; ++i) keys += "z.z.z.d.z.u.z.x.";
    playNewGame(fileName, data, size, keys, common ? startScript<true> : startScript<false>);
    return 0;
}

}  // namespace fuzz
