// The look for the game folder's MIDI files at start-up, whose instruments
// are loaded before the first frame (internal to src/platform/).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kit::detail {

// How far the look may go. A stranger's folder may hold a hundred thousand
// entries, or links to such a folder from many folders: the look reads at
// most `mostEntries` entries of folders in all, for at most `mostMs`
// milliseconds, and finds at most `mostFiles` files.
struct FolderScanBounds {
    std::size_t mostEntries = 20000;
    uint32_t mostMs = 200;
    std::size_t mostFiles = 256;
};

// The regular files named "*.mid" or "*.midi" (any case) in `folder` and in
// its folders one level down, by path, sorted: what the look reached within
// its bounds, or before `cancel` was set.
std::vector<std::string> findMidiFiles(const std::string& folder, const FolderScanBounds& bounds,
                                       const std::atomic<bool>& cancel);

}  // namespace kit::detail
