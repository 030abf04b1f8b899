// Opening the game's data files: Windows names on a case-sensitive disk.
#include "platform/kit_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/kit.h"
#include "platform/sjis.h"

namespace kit::detail {
namespace {

// What a part of a path must be on disk: a folder on the way, a regular
// file at its end. Anything else (a folder named like a data file, a device,
// a broken link) is not there for the game.
enum class Kind { folder, file };

bool isKind(const std::string& path, Kind kind) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) return false;
    return kind == Kind::folder ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode);
}

char foldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Compares a name on disk with a wanted Shift-JIS name: ASCII letters
// without regard to case, the bytes of two-byte characters exactly.
bool sameNameSjis(const char* entry, const char* wanted) {
    while (*wanted != '\0') {
        int n = sjis::charLength(wanted);
        if (n == 2) {
            if (entry[0] != wanted[0] || entry[1] != wanted[1]) return false;
        } else if (foldAscii(*entry) != foldAscii(*wanted)) {
            return false;
        }
        entry += n;
        wanted += n;
    }
    return *entry == '\0';
}

// The same for a UTF-8 name: bytes of 0x80 and above are never letters.
bool sameNameUtf8(const char* entry, const char* wanted) {
    for (; *wanted != '\0'; ++entry, ++wanted)
        if (foldAscii(*entry) != foldAscii(*wanted)) return false;
    return *entry == '\0';
}

// The entry of `folder` ("" for the current one) of the given kind that
// matches `part`.
std::string findInFolder(const std::string& folder, const std::string& part, Kind kind) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return {};
    std::string utf8 = sjis::toUtf8(part);
    bool tryUtf8 = utf8 != part;
    std::string found;
    while (dirent* entry = ::readdir(dir)) {
        bool same = sameNameSjis(entry->d_name, part.c_str()) || (tryUtf8 && sameNameUtf8(entry->d_name, utf8.c_str()));
        if (same && isKind(folder + entry->d_name, kind)) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

// The original game writes its files in place, which fails on a read-only
// file, and the game treats a read-only folder as a failure as well. Root
// may write there all the same, so the permission bits are asked too: a
// file or folder without its owner's write permission is read-only here
// for everyone, as a read-only file is on the original's system.
// `info` is what stat gave for `path`.
bool isReadOnly(const std::string& path, const struct stat& info) {
    return (info.st_mode & S_IWUSR) == 0 || ::access(path.c_str(), W_OK) != 0;
}

bool isReadOnly(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) != 0 || isReadOnly(path, info);
}

std::string folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Whether the file at `path` may be written where it stands: a regular
// file that is not read-only, or a new file in a folder that is not.
// `info` is what stat gave for `path`, null when there is nothing there.
bool mayWriteInPlace(const std::string& path, const struct stat* info) {
    if (!info) return !isReadOnly(folderOf(path));
    return S_ISREG(info->st_mode) && !isReadOnly(path, *info);
}

bool mayWriteInPlace(const std::string& path) {
    struct stat info;
    return mayWriteInPlace(path, ::stat(path.c_str(), &info) == 0 ? &info : nullptr);
}

// Creates a new file beside `path` to write it in full before it takes the
// file's place: "<path>.tmp", or when that name is taken (by anything: a
// file, a folder, a link a stranger's folder brings along) "<path>.1.tmp"
// and so on. The file is always made anew, never opened through a link.
// Returns its descriptor and name, or -1.
int createTemporaryBeside(const std::string& path, mode_t mode, std::string& temporary) {
    constexpr int kTries = 100;
    for (int i = 0; i < kTries; ++i) {
        temporary = path + (i == 0 ? std::string() : "." + std::to_string(i)) + ".tmp";
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool writeWhole(int fd, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string resolvePath(const char* name, bool forWrite) {
    if (!name || name[0] == '\0') return {};
    std::string path;
    for (int n = sjis::charLength(name); n > 0; name += n, n = sjis::charLength(name)) {
        if (n == 1 && name[0] == '\\')
            path += '/';
        else
            path.append(name, static_cast<std::size_t>(n));
    }
    if (isKind(path, Kind::file)) return path;

    std::string resolved = path[0] == '/' ? "/" : "";
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        bool last = end == path.size();
        start = end + 1;
        if (part.empty()) continue;
        const Kind kind = last ? Kind::file : Kind::folder;
        std::string folder = resolved;
        std::string candidate = folder + part;
        if (!isKind(candidate, kind)) {
            std::string match = part == "." || part == ".." ? std::string() : findInFolder(folder, part, kind);
            if (!match.empty())
                candidate = folder + match;
            else if (!(forWrite && last))
                return {};
        }
        resolved = last ? candidate : candidate + "/";
    }
    return resolved;
}

FileStamp stampOf(const struct stat& info) {
    auto ns = [](const struct timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; };
    return FileStamp{info.st_dev, info.st_ino, info.st_size, ns(info.st_mtim), ns(info.st_ctim)};
}

bool stampFile(const std::string& path, FileStamp& stamp) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    stamp = stampOf(info);
    return true;
}

int openRegularFile(const std::string& path, int flags, struct stat* info) {
    // Opening a FIFO for reading waits for a writer, so the file is opened
    // without waiting and only then asked what it is.
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    struct stat opened;
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) ||
        ((flags & O_NONBLOCK) == 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)) {
        ::close(fd);
        return -1;
    }
    if (info) *info = opened;
    return fd;
}

bool readFile(const std::string& path, std::size_t limit, std::vector<uint8_t>& bytes, FileStamp* stamp,
              const std::atomic<bool>* cancel) {
    std::vector<uint8_t>().swap(bytes);
    struct stat info;
    const int fd = openRegularFile(path, O_RDONLY, &info);
    if (fd < 0) return false;
    if (stamp) *stamp = stampOf(info);
    // The file is read up to the size it claims, in pieces, and one byte
    // further: a file that holds more than it claims (a file of /proc claims
    // none and may read without end) is refused, so that no read goes past
    // the limit or holds more memory than the file's size.
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    const std::size_t claimed = info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
    bool read = claimed <= limit;
    if (read) bytes.resize(claimed);
    std::size_t have = 0;
    while (read && have < claimed) {
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            read = false;
            break;
        }
        const ssize_t got = ::read(fd, bytes.data() + have, std::min(kPiece, claimed - have));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) read = false;
        if (got <= 0) break;  // the file has become shorter: what it holds is read
        have += static_cast<std::size_t>(got);
    }
    uint8_t more;
    ssize_t extra;
    do extra = read ? ::read(fd, &more, 1) : 0;
    while (extra < 0 && errno == EINTR);
    ::close(fd);
    if (!read || extra != 0) {
        std::vector<uint8_t>().swap(bytes);
        return false;
    }
    bytes.resize(have);
    return true;
}

}  // namespace kit::detail

FILE* KitOpenFile(const char* name, const char* mode) {
    if (!mode) return nullptr;
    bool creates = std::strchr(mode, 'w') != nullptr || std::strchr(mode, 'a') != nullptr;
    std::string path = kit::detail::resolvePath(name, creates);
    if (path.empty()) return nullptr;
    const bool writes = creates || std::strchr(mode, '+') != nullptr;
    if (writes && !kit::detail::mayWriteInPlace(path)) return nullptr;
    int flags = std::strchr(mode, '+') ? O_RDWR : creates ? O_WRONLY : O_RDONLY;
    if (std::strchr(mode, 'w')) flags |= O_CREAT | O_TRUNC;
    if (std::strchr(mode, 'a')) flags |= O_CREAT | O_APPEND;
    const int fd = kit::detail::openRegularFile(path, flags);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, mode);
    if (!file) ::close(fd);
    return file;
}

int KitWriteFileReplacing(const char* name, const void* data, std::size_t size) {
    std::string path = kit::detail::resolvePath(name, true);
    if (path.empty()) return -1;
    struct stat old;
    const bool exists = ::stat(path.c_str(), &old) == 0;
    // Written only where writing the file in place could be, and beside it,
    // so the folder must take the temporary file (for a new file writing in
    // place has asked that already).
    if (!kit::detail::mayWriteInPlace(path, exists ? &old : nullptr) ||
        (exists && kit::detail::isReadOnly(kit::detail::folderOf(path))))
        return -1;
    std::string temporary;
    const int fd = kit::detail::createTemporaryBeside(path, exists ? old.st_mode & 0777 : 0666, temporary);
    if (fd < 0) return -1;
    // The new file keeps the permissions of the one it replaces.
    bool written = !exists || ::fchmod(fd, old.st_mode & 07777) == 0;
    written = kit::detail::writeWhole(fd, data, size) && written;
    written = ::fsync(fd) == 0 && written;
    written = ::close(fd) == 0 && written;
    // A link in the file's place is replaced by the file, never written
    // through.
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return -1;
    }
    return 0;
}
