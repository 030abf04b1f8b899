// A temporary folder of fixture files for the reader tests; removed with
// everything in it when the test ends.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

class FixtureDir {
public:
    FixtureDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tormelin-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~FixtureDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    FixtureDir(const FixtureDir&) = delete;
    FixtureDir& operator=(const FixtureDir&) = delete;

    // Writes a file with exactly these bytes and returns its full path.
    std::string write(const std::string& name, const std::string& bytes) const {
        std::string full = file(name);
        std::ofstream(full, std::ios::binary) << bytes;
        return full;
    }
    // Writes a file `size` bytes long holding each piece at its offset;
    // between them is a hole (read as NUL bytes, taking no disk). Returns
    // its full path, or an empty text when it could not be made.
    std::string writeSparse(const std::string& name, std::uint64_t size,
                            const std::vector<std::pair<std::uint64_t, std::string>>& pieces) const {
        std::string full = file(name);
        const int fd = ::open(full.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) return {};
        bool made = ::ftruncate(fd, static_cast<off_t>(size)) == 0;
        for (const auto& [offset, bytes] : pieces)
            made = made && ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset)) ==
                               static_cast<ssize_t>(bytes.size());
        made = ::close(fd) == 0 && made;
        return made ? full : std::string();
    }
    // Makes a symbolic link to `target` and returns its full path.
    std::string link(const std::string& name, const std::string& target) const {
        std::string full = file(name);
        std::error_code failed;
        std::filesystem::create_symlink(target, full, failed);
        return failed ? std::string() : full;
    }
    // The full path of a file in the folder (which need not exist).
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};
