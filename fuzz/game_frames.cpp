// A few hundred frames of the whole game, title screen first, on a data
// folder made from the input. The input is a small archive of named files
// plus the keys to hold:
//
//   KEYS\n
//   == NAME\n
//   CONTENTS\n
//   == NAME\n
//   CONTENTS
//
// KEYS holds one character per frame (see fuzz::keysOf: "s" starts a game
// from the title, "u d l r" walk, "z x" confirm and cancel, "." waits), at
// most kMaxFrames of them. Each "== NAME" line at the start of a line starts
// a file; its contents run up to the newline before the next such line, or
// to the end of the input. A name that is not a plain file name of the
// folder (empty, longer than 63 bytes, "." or "..", holding "/" or a NUL) is
// passed over with its contents; a later file of the same name replaces an
// earlier one. The files go into the working folder over its base files.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "app/game.h"
#include "fuzz_support.h"

namespace {

constexpr std::size_t kMaxFrames = 400;
constexpr std::size_t kMaxFiles = 64;
constexpr std::string_view kMarker = "== ";

bool plainName(std::string_view name) {
    return !name.empty() && name.size() <= 63 && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// Writes the files of the archive part of the input; returns the keys.
std::string unpack(std::string_view input) {
    const std::size_t keysEnd = input.find('\n');
    std::string keys(input.substr(0, keysEnd));
    if (keys.size() > kMaxFrames) keys.resize(kMaxFrames);
    if (keysEnd == std::string_view::npos) return keys;

    std::string_view rest = input.substr(keysEnd + 1);
    std::size_t files = 0;
    while (rest.substr(0, kMarker.size()) == kMarker && files < kMaxFiles) {
        rest.remove_prefix(kMarker.size());
        const std::size_t nameEnd = rest.find('\n');
        const std::string_view name = rest.substr(0, nameEnd);
        rest = nameEnd == std::string_view::npos ? std::string_view() : rest.substr(nameEnd + 1);
        std::size_t contentsEnd = rest.find(std::string("\n").append(kMarker));
        const std::string_view contents = rest.substr(0, contentsEnd);
        rest = contentsEnd == std::string_view::npos ? std::string_view() : rest.substr(contentsEnd + 1);
        if (!plainName(name)) continue;
        fuzz::writeFile(std::string(name), reinterpret_cast<const uint8_t*>(contents.data()), contents.size());
        ++files;
    }
    return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // That command ends the process, as it must.
    if (fuzz::holds(data, size, "gameEnd")) return -1;
    fuzz::start();
    fuzz::newRun();
    const std::string keys = unpack(std::string_view(reinterpret_cast<const char*>(data), size));
    game.init();
    fuzz::playFrames(keys);
    fuzz::resetFolder();
    return 0;
}
