// Name resolution for the game's data files (internal to src/platform/).
#pragma once

#include <sys/stat.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kit::detail {

// The path on disk for a name from the game's data (only a regular file
// counts as one, and only folders on the way to it): backslashes become
// folder separators (never the second byte of a two-byte Shift-JIS
// character), the exact name is taken when it exists, otherwise each part
// of the path is matched without regard to ASCII case in its folder (also
// against the UTF-8 spelling of a Shift-JIS name). With `forWrite` a last
// part that matches nothing keeps the name as given, so it can be created.
// Returns an empty text when nothing matches.
std::string resolvePath(const char* name, bool forWrite = false);

// Which file a path led to and which version of it: a file replaced,
// rewritten or touched has another stamp. Loads keyed by it are not
// repeated for the same unchanged file.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    int64_t modifiedNs = 0;
    int64_t changedNs = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
FileStamp stampOf(const struct stat& info);
// The stamp of the regular file at `path`; false when there is none.
bool stampFile(const std::string& path, FileStamp& stamp);

// Opens the file at `path` with the open(2) `flags` (O_CLOEXEC is added)
// when it is a regular file, asked of the opened file itself: a FIFO or a
// device put in the file's place after its name was resolved is refused
// at once instead of blocking the opening thread. The descriptor is left
// blocking. `info`, when given, gets what fstat says. -1 on failure.
int openRegularFile(const std::string& path, int flags, struct stat* info = nullptr);

// Reads the whole regular file at `path` into `bytes`, from one opening;
// false when it cannot be opened or read, when it is larger than `limit`
// bytes, or when it holds more bytes than its size says (a file of /proc
// claims none and may read without end), so that no read goes on past the
// file's size. `stamp`, when given, gets the stamp of the file read. The
// read is given up, and false returned, once `cancel` is set (another
// thread may set it to stop a long read).
bool readFile(const std::string& path, std::size_t limit, std::vector<uint8_t>& bytes, FileStamp* stamp = nullptr,
              const std::atomic<bool>* cancel = nullptr);

}  // namespace kit::detail
