// A disk that fills up: while one of these lives, no file this process
// writes may grow past the given size, so a write fails part way as it does
// on a full disk (EFBIG in place of ENOSPC). It needs no mount and works
// the same for root.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace testsupport {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit old_;
    void (*oldHandler_)(int);
};

}  // namespace testsupport
