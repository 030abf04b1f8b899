/*
 * Lists the MIDI files in a folder and in its direct subfolders within a bound on entries read, on
 * time and on files kept, stopping early when `cancel` is set. A single counter and deadline are
 * shared by every listing, so the top folder and all the subfolders draw on the same allowance.
 * The top folder is listed first and notes its subfolders; these are then sorted and listed in
 * turn without noting deeper ones.
 */
#include "platform/kit_folder_scan.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace kit::detail {
namespace {

bool hasMidiName(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".mid" || ext == ".midi";
}

}  // namespace

std::vector<std::string> findMidiFiles(const std::string& folder, const FolderScanBounds& bounds,
                                       const std::atomic<bool>& cancel) {
    namespace fs = std::filesystem;
    const uint32_t deadline = SDL_GetTicks() + bounds.mostMs;
    std::size_t entries = 0;
    // Each entry is counted before it is looked at, so with mostEntries 20000 the 20001st entry
    // read, in any folder, ends the look; once it is false, later listings stop at their first
    // entry.
    auto goOn = [&] {
        return ++entries <= bounds.mostEntries && !SDL_TICKS_PASSED(SDL_GetTicks(), deadline) &&
               !cancel.load(std::memory_order_relaxed);
    };
    std::vector<std::string> paths;
    std::vector<fs::path> folders;
    auto list = [&](const fs::path& where, bool noteFolders) {
        std::error_code error;
        for (fs::directory_iterator it(where, error), end; !error && it != end && goOn(); it.increment(error)) {
            std::error_code kindError;
            // The name is checked first, so only MIDI names cost a file-kind query; the error_code
            // overloads keep a broken entry from throwing.
            if (hasMidiName(it->path()) && it->is_regular_file(kindError)) {
                if (paths.size() < bounds.mostFiles) paths.push_back(it->path().string());
            } else if (noteFolders && folders.size() < bounds.mostFiles && it->is_directory(kindError)) {
                folders.push_back(it->path());
            }
        }
    };
    list(folder, true);
    // Sorted so that the subfolders are visited in path order, which decides which files fit when
    // a bound cuts the look short.
    std::sort(folders.begin(), folders.end());
    for (const fs::path& sub : folders) list(sub, false);
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace kit::detail
