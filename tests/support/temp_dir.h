// A fresh temporary folder for a test, removed with everything in it when
// the object goes away.
#pragma once

#include <string>

namespace testsupport {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder's absolute path (empty when it could not be made).
    const std::string& path() const { return path_; }
    // The absolute path of `name` inside the folder.
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Makes a folder inside it; returns its absolute path.
    std::string makeFolder(const std::string& name) const;

private:
    std::string path_;
};

}  // namespace testsupport
