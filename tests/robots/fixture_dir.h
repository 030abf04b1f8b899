// A temporary folder of fixture files for the reader tests; removed with
// everything in it when the test ends.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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
    // The full path of a file in the folder (which need not exist).
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};
