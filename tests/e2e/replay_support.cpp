/*
 * Helpers for the end-to-end tests. runReplay copies a data folder into a fresh temporary folder,
 * writes the given files over it and runs the replay tool there through runReplayIn, which writes
 * the key script, runs the tool as a shell command and reads back its final JSON state.
 * replayStatesAt adds one state dump per asked frame and runs until the latest of them. runReplay
 * deletes its copy after the run, while runReplayIn leaves the folder to its caller. The picture
 * readers turn BMP and PPM files into 0xRRGGBB pixels for shownShare to match against a
 * screenshot.
 */
#include "replay_support.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Wraps the text in single quotes for the shell; an inner quote closes the quoting, adds an
// escaped quote and reopens it, so "it's" becomes 'it'\''s'.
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

// mkdtemp fills in the X's and creates the folder; on failure the test is marked failed without
// stopping and the empty result tells the caller.
std::string freshDir() {
    char tmpl[] = "/tmp/tormelin-e2e-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    if (!dir) ADD_FAILURE() << "no temporary folder";
    return dir ? dir : "";
}

// A missing or unreadable file gives an empty string, since both iterators then meet at once.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::pair<std::string, std::string> battleOnFirstStep(const std::string& enemy, const std::string& more) {
    // The newline keeps the added lines off the last line of the sample's own start.set.
    return {"start.set", readFile(std::string(TORMELIN_SAMPLE_DIR) + "/start.set") + "\n" + more +
                             "enemyencounter 1\nsetenemy " + enemy + " 1000\n"};
}

std::string battleKeys(int firstZ, int lastZ) {
    std::string keys = "1 1 LShift\n2 30 Right\n";
    // Z is tapped every 12 frames from firstZ up to, not including, lastZ: 420 and 6000 give 420,
    // 432 and so on up to 5988.
    for (int f = firstZ; f < lastZ; f += 12) keys += std::to_string(f) + " 1 Z\n";
    return keys;
}

std::string makeSampleCopy() {
    std::string dir = freshDir();
    fs::copy(TORMELIN_SAMPLE_DIR, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return dir;
}

ReplayRun runReplay(const std::string& dataDir, const std::string& keys, int frames,
                    const std::vector<std::string>& extraArgs,
                    const Files& files) {
    std::string dir = freshDir();
    // The listed files are written after the copy, so they replace the sample's own.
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
    // A run killed by a signal has no exit code and reports -1.
    run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(stateFile);
    // Parsing without exceptions turns bad JSON into a discarded value, and a missing file leaves
    // the state null.
    if (in) run.state = nlohmann::json::parse(in, nullptr, false);
    fs::remove(stateFile);
    return run;
}

std::map<int, nlohmann::json> replayStatesAt(const std::string& dataDir, const std::string& keys,
                                             const std::vector<int>& frames,
                                             const Files& files,
                                             const std::vector<std::string>& extraArgs) {
    const std::string dir = freshDir();
    std::vector<std::string> args = extraArgs;
    // Starting at 1 still plays one frame when no frame is asked for.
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
        // A frame whose dump was never written maps to null, which callers can skip.
        out[f] = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    }
    fs::remove_all(dir);
    return out;
}

Picture readPpm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    // Only binary PPM with 8-bit channels is read; anything else gives an empty picture.
    if (!(in >> magic >> width >> height >> maxValue) || magic != "P6" || maxValue != 255 || width <= 0 ||
        height <= 0)
        return {};
    // Skips the single white-space character that separates the header from the pixel bytes.
    in.get();  // the one white-space character before the pixels
    std::vector<unsigned char> bytes(static_cast<std::size_t>(width) * height * 3);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return {};
    Picture out{width, height, {}};
    for (std::size_t i = 0; i < bytes.size(); i += 3)
        out.pixels.push_back(uint32_t{bytes[i]} << 16 | uint32_t{bytes[i + 1]} << 8 | bytes[i + 2]);
    return out;
}

namespace {

uint32_t littleEndian(const std::string& bytes, std::size_t at, int size) {
    uint32_t value = 0;
    // Reads the lowest byte first: bytes 34 12 with size 2 give 0x1234.
    for (int k = size - 1; k >= 0; --k) value = value << 8 | static_cast<unsigned char>(bytes[at + k]);
    return value;
}

}  // namespace

Picture readBmp(const std::string& path) {
    const std::string bytes = readFile(path);
    if (bytes.size() < 54 || bytes.compare(0, 2, "BM") != 0) return {};
    const uint32_t dataAt = littleEndian(bytes, 10, 4);
    const uint32_t headerSize = littleEndian(bytes, 14, 4);
    const int width = static_cast<int32_t>(littleEndian(bytes, 18, 4));
    const int height = static_cast<int32_t>(littleEndian(bytes, 22, 4));
    const uint32_t bits = littleEndian(bytes, 28, 2);
    // Only uncompressed 8- or 24-bit pictures with a positive height, which means bottom-up rows,
    // are read.
    if (littleEndian(bytes, 30, 4) != 0 || width <= 0 || height <= 0 || (bits != 8 && bits != 24)) return {};
    // Rows are padded to four bytes: 10 pixels at 24 bits take 30 bytes, stored as 32.
    const std::size_t rowSize = (static_cast<std::size_t>(width) * bits / 8 + 3) / 4 * 4;
    if (bytes.size() < dataAt + rowSize * height) return {};
    Picture out{width, height, std::vector<uint32_t>(static_cast<std::size_t>(width) * height)};
    for (int y = 0; y < height; ++y) {
        const std::size_t row = dataAt + rowSize * (height - 1 - y);  // bottom-up
        for (int x = 0; x < width; ++x) {
            // A pixel, or the palette entry it names, is stored blue, green, red.
            std::size_t at = row + static_cast<std::size_t>(x) * 3;
            // The palette follows the 14-byte file header and the info header, with four bytes per
            // entry.
            if (bits == 8) at = 14 + headerSize + 4 * static_cast<std::size_t>(static_cast<unsigned char>(bytes[row + x]));
            if (at + 3 > bytes.size()) return {};
            // Three stored bytes, blue, green and red, read lowest first give 0xRRGGBB.
            out.pixels[static_cast<std::size_t>(y) * width + x] = littleEndian(bytes, at, 3);
        }
    }
    return out;
}

// Share of the picture's pixels that are not the colour key and appear in the same colour on the
// screen at offset x, y; pixels off the screen count as not shown, and a picture made only of key
// colour gives 0.
double shownShare(const Picture& screen, const Picture& picture, int x, int y) {
    constexpr uint32_t kColourKey = 0x00FF00;
    int opaque = 0, shown = 0;
    for (int py = 0; py < picture.height; ++py) {
        for (int px = 0; px < picture.width; ++px) {
            const uint32_t colour = picture.at(px, py);
            if (colour == kColourKey) continue;
            ++opaque;
            const int sx = x + px, sy = y + py;
            if (sx >= 0 && sy >= 0 && sx < screen.width && sy < screen.height && screen.at(sx, sy) == colour) ++shown;
        }
    }
    return opaque == 0 ? 0.0 : static_cast<double>(shown) / opaque;
}
