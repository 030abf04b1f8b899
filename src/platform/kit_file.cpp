// Opening the game's data files: Windows names on a case-sensitive disk.
#include "platform/kit_file.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/kit.h"
#include "platform/sjis.h"

namespace kit::detail {
namespace {

bool exists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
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

// The entry of `folder` ("" for the current one) that matches `part`.
std::string findInFolder(const std::string& folder, const std::string& part) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return {};
    std::string utf8 = sjis::toUtf8(part);
    bool tryUtf8 = utf8 != part;
    std::string found;
    while (dirent* entry = ::readdir(dir)) {
        if (sameNameSjis(entry->d_name, part.c_str()) || (tryUtf8 && sameNameUtf8(entry->d_name, utf8.c_str()))) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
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
    if (exists(path)) return path;

    std::string resolved = path[0] == '/' ? "/" : "";
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string part = path.substr(start, end - start);
        bool last = end == path.size();
        start = end + 1;
        if (part.empty()) continue;
        std::string folder = resolved;
        std::string candidate = folder + part;
        if (!exists(candidate)) {
            std::string match = part == "." || part == ".." ? std::string() : findInFolder(folder, part);
            if (!match.empty())
                candidate = folder + match;
            else if (!(forWrite && last))
                return {};
        }
        resolved = last ? candidate : candidate + "/";
    }
    return resolved;
}

}  // namespace kit::detail

FILE* KitOpenFile(const char* name, const char* mode) {
    if (!mode) return nullptr;
    bool forWrite = std::strchr(mode, 'w') != nullptr || std::strchr(mode, 'a') != nullptr;
    std::string path = kit::detail::resolvePath(name, forWrite);
    if (path.empty()) return nullptr;
    return std::fopen(path.c_str(), mode);
}

int KitWriteFileReplacing(const char* name, const void* data, std::size_t size) {
    std::string path = kit::detail::resolvePath(name, true);
    if (path.empty()) return -1;
    std::string temporary = path + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) return -1;
    bool written = std::fwrite(data, 1, size, file) == size;
    written = std::fflush(file) == 0 && written;
    written = fsync(fileno(file)) == 0 && written;
    written = std::fclose(file) == 0 && written;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return -1;
    }
    return 0;
}
