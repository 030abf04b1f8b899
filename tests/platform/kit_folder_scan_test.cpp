// The look for the game folder's MIDI files: what it finds, and how far it
// goes in a folder that never ends.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/kit_folder_scan.h"
#include "support/temp_dir.h"

namespace {

void touch(const std::string& path) {
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) std::fclose(f);
}

}  // namespace

TEST(FindMidiFiles, FindsRegularMidiFilesOneFolderDown) {
    testsupport::TempDir dir;
    dir.makeFolder("music");
    dir.makeFolder("music/deeper");
    dir.makeFolder("folder.mid");
    for (const char* name : {"a.mid", "B.MIDI", "notes.txt", "music/c.Mid", "music/deeper/d.mid"})
        touch(dir.file(name));
    ASSERT_EQ(::mkfifo(dir.file("pipe.mid").c_str(), 0644), 0);
    const std::atomic<bool> goOn{false};
    EXPECT_EQ(kit::detail::findMidiFiles(dir.path(), {}, goOn),
              (std::vector<std::string>{dir.file("B.MIDI"), dir.file("a.mid"), dir.file("music/c.Mid")}));
}

TEST(FindMidiFiles, StopsAtItsBounds) {
    testsupport::TempDir dir;
    for (int i = 0; i < 10; ++i) touch(dir.file(std::to_string(i) + ".mid"));
    // Links back to the folder itself, from the folder: each is listed once.
    for (int i = 0; i < 5; ++i) ASSERT_EQ(::symlink(".", dir.file("loop" + std::to_string(i)).c_str()), 0);
    const std::atomic<bool> goOn{false};
    const std::atomic<bool> cancel{true};
    using kit::detail::findMidiFiles;
    EXPECT_EQ(findMidiFiles(dir.path(), {}, goOn).size(), 60u);  // 10 here, 10 through each link
    EXPECT_LE(findMidiFiles(dir.path(), {.mostEntries = 3}, goOn).size(), 3u);
    EXPECT_EQ(findMidiFiles(dir.path(), {.mostFiles = 4}, goOn).size(), 4u);
    EXPECT_TRUE(findMidiFiles(dir.path(), {}, cancel).empty());
}
