// tormelin-replay: runs the game headless in a data folder from a key
// script, writes PNG screenshots at chosen frames and JSON dumps of the
// game state.
//
//   tormelin-replay DATA_DIR [--keys FILE] [--frames N] [--seed S]
//                   [--shot FRAME:FILE.png]... [--state FILE.json]
//                   [--state-at FRAME:FILE.json]... [--music]
//
// --music reads the General MIDI sound font and mixes MIDI music audibly,
// as the game's window does (headless runs otherwise play it silently).
//
// A shot whose name ends in ".ppm" is written as a binary PPM instead.
//
// Key script: one hold per line, "FRAME COUNT KEY[+KEY...]": the keys are
// held during frames FRAME .. FRAME+COUNT-1; '#' starts a comment.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "platform/kit_headless.h"
#include "state_dump.h"

namespace {

// Command-line settings. main fills them, and observeFrame and the exit handler read them. frames
// is the frame at which the run stops; seed goes to the headless kit.
struct Options {
    std::string dataDir;
    std::string keysFile;
    int frames = 60;
    uint32_t seed = 1;
    // Multimaps let several shots or dumps share one frame. Their files are stored as absolute
    // paths because main later changes into the data folder.
    std::multimap<int, std::string> shots;
    std::multimap<int, std::string> statesAt;
    std::string finalState;
    bool music = false;
};

// These are globals because observeFrame and the atexit handler are called without any context
// argument.
Options options;
// lastFrame is the most recent frame passed to observeFrame; the final state reports it.
int lastFrame = 0;
bool stoppedAtLimit = false;
// Keeps the final state from being written twice, once by main and again by the atexit handler.
bool finalStateWritten = false;

int usage(const char* message) {
    std::fprintf(stderr,
                 "tormelin-replay: %s\n"
                 "usage: tormelin-replay DATA_DIR [--keys FILE] [--frames N] [--seed S]\n"
                 "       [--shot FRAME:FILE.png]... [--state FILE.json] [--state-at FRAME:FILE.json]... [--music]\n",
                 message);
    // Exit status 2 marks a usage error; main returns 1 when the kit cannot start.
    return 2;
}

bool parseInt(const std::string& text, long long low, long long high, long long* out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // Parses base-10 text. Empty text, trailing characters and values outside [low, high] are
    // rejected; for example "12x" fails at the end check.
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0' || value < low || value > high) return false;
    *out = value;
    return true;
}

bool parseFrameFile(const std::string& arg, std::multimap<int, std::string>* into) {
    // The split is at the first colon, so the file part may contain colons: "30:a:b.png" gives
    // frame 30 and file "a:b.png".
    auto colon = arg.find(':');
    if (colon == std::string::npos) return false;
    long long frame;
    // The frame must be between 1 and 2^30.
    if (!parseInt(arg.substr(0, colon), 1, 1 << 30, &frame)) return false;
    std::string file = arg.substr(colon + 1);
    if (file.empty()) return false;
    into->emplace(static_cast<int>(frame), std::filesystem::absolute(file).string());
    return true;
}

bool parseKeyScript(const std::string& path, std::vector<kit::KeyHold>* holds, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read key script " + path;
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        auto hash = line.find('#');
        // Everything from '#' onward is dropped, and blank or comment-only lines are skipped by
        // the first read.
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string first, count, keys;
        if (!(words >> first)) continue;
        long long f, c;
        // "10 5 KEYS" holds KEYS during frames 10 to 14. A count of 0 is accepted, and any words
        // after the key list are ignored. The key list itself can contain no spaces.
        if (!(words >> count >> keys) || !parseInt(first, 1, 1 << 30, &f) || !parseInt(count, 0, 1 << 30, &c)) {
            *error = "bad key script line " + std::to_string(number);
            return false;
        }
        kit::KeyHold hold;
        hold.first = static_cast<int>(f);
        hold.count = static_cast<int>(c);
        std::istringstream names(keys);
        // Each '+'-separated name is looked up. A result of 0 means an unknown name and rejects
        // the whole script; known names are OR-ed together into one hold.
        for (std::string name; std::getline(names, name, '+');) {
            uint32_t key = kit::headlessKeyByName(name);
            if (key == 0) {
                *error = "unknown key '" + name + "' on key script line " + std::to_string(number);
                return false;
            }
            hold.keys |= key;
        }
        holds->push_back(hold);
    }
    return true;
}

void writeJson(const std::string& path, const nlohmann::json& value) {
    std::ofstream out(path);
    // The JSON is pretty-printed with a two-space indent. A failed write is only reported; the run
    // goes on.
    out << value.dump(2) << '\n';
    if (!out) std::fprintf(stderr, "tormelin-replay: cannot write %s\n", path.c_str());
}

void writeFinalState(bool exited, int exitCode) {
    // Does nothing without --state, and writes at most once, whether called from main or at exit.
    if (finalStateWritten || options.finalState.empty()) return;
    finalStateWritten = true;
    writeJson(options.finalState, dumpState(lastFrame, exited, exitCode));
}

// The game may end the process from inside a frame; the final state is
// still written then.
void writeFinalStateAtExit() { writeFinalState(true, 0); }

// The back buffer as a binary PPM (P6): a format a test reads without a
// decoder.
bool saveBackBufferPpm(const std::string& path) {
    // The PPM is a fixed 640x480 image read pixel by pixel from the back buffer.
    constexpr int kWidth = 640;
    constexpr int kHeight = 480;
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << kWidth << ' ' << kHeight << "\n255\n";
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t pixel = kit::backBufferPixel(x, y);
            // Bits 16-23 of the pixel are red, 8-15 green and 0-7 blue; the top byte is dropped.
            const char rgb[3] = {static_cast<char>(pixel >> 16), static_cast<char>(pixel >> 8), static_cast<char>(pixel)};
            out.write(rgb, 3);
        }
    }
    return static_cast<bool>(out);
}

bool saveShot(const std::string& path) {
    // The suffix check is case-sensitive, so a ".PPM" name is written as PNG.
    const bool ppm = path.size() >= 4 && path.compare(path.size() - 4, 4, ".ppm") == 0;
    return ppm ? saveBackBufferPpm(path) : kit::saveBackBufferPng(path);
}

// Called by runGame with each frame number. Its result becomes false once the frame reaches
// --frames.
bool observeFrame(int frame) {
    lastFrame = frame;
    auto shots = options.shots.equal_range(frame);
    for (auto it = shots.first; it != shots.second; ++it) {
        // Shots are taken before the state dumps of the same frame. Failures are reported and the
        // run continues.
        if (!saveShot(it->second)) std::fprintf(stderr, "tormelin-replay: cannot write %s\n", it->second.c_str());
    }
    auto states = options.statesAt.equal_range(frame);
    for (auto it = states.first; it != states.second; ++it) writeJson(it->second, dumpState(frame, false, 0));
    // With --frames 60, frames 1 to 59 return true and frame 60 returns false.
    stoppedAtLimit = frame >= options.frames;
    return !stoppedAtLimit;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // An option with no following argument skips its branch and is rejected below as "unknown
        // or incomplete".
        bool hasValue = i + 1 < args.size();
        long long number;
        if (arg == "--keys" && hasValue) {
            options.keysFile = std::filesystem::absolute(args[++i]).string();
        } else if (arg == "--frames" && hasValue) {
            if (!parseInt(args[++i], 1, 1 << 30, &number)) return usage("--frames takes a positive number");
            options.frames = static_cast<int>(number);
        } else if (arg == "--seed" && hasValue) {
            if (!parseInt(args[++i], 0, 0xffffffffLL, &number)) return usage("--seed takes a number");
            options.seed = static_cast<uint32_t>(number);
        } else if (arg == "--shot" && hasValue) {
            if (!parseFrameFile(args[++i], &options.shots)) return usage("--shot takes FRAME:FILE.png");
        } else if (arg == "--state" && hasValue) {
            options.finalState = std::filesystem::absolute(args[++i]).string();
        } else if (arg == "--state-at" && hasValue) {
            if (!parseFrameFile(args[++i], &options.statesAt)) return usage("--state-at takes FRAME:FILE.json");
        } else if (arg == "--music") {
            options.music = true;
        } else if (arg.rfind("--", 0) == 0) {
            return usage(("unknown or incomplete option " + arg).c_str());
        } else if (options.dataDir.empty()) {
            options.dataDir = arg;
        } else {
            return usage("more than one data folder");
        }
    }
    if (options.dataDir.empty()) return usage("no data folder");

    std::vector<kit::KeyHold> holds;
    std::string error;
    if (!options.keysFile.empty() && !parseKeyScript(options.keysFile, &holds, &error)) return usage(error.c_str());
    // After this call, relative paths resolve inside the data folder, which is why the file
    // arguments were made absolute while parsing.
    if (chdir(options.dataDir.c_str()) != 0) return usage(("cannot enter " + options.dataDir).c_str());

    // The kit is set up (headless mode with the seed, the sound font choice, the key script)
    // before the exit handler is registered and the game runs.
    kit::useHeadless(options.seed);
    kit::useSoundFont(options.music);
    kit::setKeyScript(holds);
    // If the game ends the process in the middle of a frame, this handler still writes the final
    // state, with exited true and exit code 0.
    std::atexit(writeFinalStateAtExit);

    int result = runGame(observeFrame);
    // A non-zero result is reported as a kit start-up failure, and no final state is written here.
    if (result != 0) {
        std::fprintf(stderr, "tormelin-replay: the kit could not be started\n");
        return 1;
    }
    // exited is true when the run ended before the frame limit, that is, when the game stopped on
    // its own.
    writeFinalState(!stoppedAtLimit, result);
    return 0;
}
