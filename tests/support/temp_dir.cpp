/*
 * Makes a unique folder under TMPDIR, or /tmp when TMPDIR is unset or empty, and deletes the whole
 * tree when the object is destroyed. If creation fails, path_ stays empty and the destructor
 * removes nothing.
 */
#include "support/temp_dir.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace testsupport {
namespace {

// nftw callback. FTW_DEPTH visits a folder's contents before the folder itself, so std::remove
// deletes the files first and then each folder once it is empty. A non-zero return stops the walk.
int removeEntry(const char* path, const struct stat*, int, struct FTW*) { return std::remove(path); }

}  // namespace

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/tormelin-test-XXXXXX";
    // mkdtemp rewrites the XXXXXX in place, so it needs a writable, NUL-terminated buffer rather
    // than the string's const data.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data())) path_ = buffer.data();
}

TempDir::~TempDir() {
    if (!path_.empty()) ::nftw(path_.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

std::string TempDir::makeFolder(const std::string& name) const {
    std::string folder = file(name);
    ::mkdir(folder.c_str(), 0755);
    return folder;
}

}  // namespace testsupport
