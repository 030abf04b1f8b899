// Opening files by their Windows names.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/kit.h"
#include "platform/kit_file.h"
#include "platform/kit_fixture.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"
#include "support/wav_writer.h"

namespace {

void writeText(const std::string& path, const char* text) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fputs(text, f);
    std::fclose(f);
}

// The first line of the file the kit opens for `name`, or "(none)".
std::string readThroughKit(const std::string& name) {
    std::FILE* f = KitOpenFile(name.c_str(), "rb");
    if (!f) return "(none)";
    char buffer[64] = {};
    if (!std::fgets(buffer, sizeof buffer, f)) buffer[0] = '\0';
    std::fclose(f);
    return buffer;
}

bool isFolder(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A regular file, not a link to one.
bool isPlainFile(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// How many regular files named "*.tmp" the folder holds.
int temporaryFilesIn(const std::string& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && !entry.is_symlink() && name.size() > 4 && name.ends_with(".tmp")) ++count;
    }
    return count;
}

unsigned modeOf(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

}  // namespace

// Only a regular file is a data file, and only folders lead to one.
TEST(KitOpenFile, ExactNameFirstThenAnyCaseInEachFolder) {
    testsupport::TempDir dir;
    dir.makeFolder("data");
    dir.makeFolder("data/maps");
    writeText(dir.file("bluevaldrenstatus.bmp"), "lower");
    writeText(dir.file("data/maps/Start.map"), "start");
    writeText(dir.file("same.txt"), "exact");
    writeText(dir.file("SAME.txt"), "upper");
    dir.makeFolder("save1.sv");
    dir.makeFolder("MAP.TXT");
    writeText(dir.file("map.txt"), "file");
    writeText(dir.file("Maps"), "not a folder");
    dir.makeFolder("maps");
    writeText(dir.file("maps/a.txt"), "inside");

    struct Case {
        std::string name;
        std::string expected;
    } cases[] = {
        {dir.file("blueValdrenStatus.BMP"), "lower"},
        {dir.file("bluevaldrenstatus.bmp"), "lower"},
        {dir.file("DATA/Maps/start.MAP"), "start"},
        {dir.path() + "\\Data\\maps\\START.map", "start"},  // backslash is a separator
        {dir.file("same.txt"), "exact"},
        {dir.file("SAME.txt"), "upper"},
        {dir.file("missing.txt"), "(none)"},
        {dir.file("nofolder/Start.map"), "(none)"},
        {"", "(none)"},
        {dir.file("save1.sv"), "(none)"},  // a folder named like a save
        {dir.file("SAVE1.SV"), "(none)"},
        {dir.file("MAP.TXT"), "file"},       // the folder of that name is passed over
        {dir.file("Map.txt"), "file"},
        {dir.file("Maps/a.txt"), "inside"},  // the file of that name is passed over
        {"/dev/null", "(none)"},
    };
    for (const Case& c : cases) EXPECT_EQ(readThroughKit(c.name), c.expected) << c.name;
    EXPECT_EQ(KitOpenFile(nullptr, "rb"), nullptr);
    EXPECT_EQ(KitOpenFile(dir.file("save1.sv").c_str(), "wb"), nullptr);
    EXPECT_TRUE(isFolder(dir.file("save1.sv")));
}

TEST(KitOpenFile, WritingUsesAnExistingMatchElseTheExactName) {
    testsupport::TempDir dir;
    dir.makeFolder("saves");
    writeText(dir.file("saves/save0.sv"), "old");
    std::FILE* f = KitOpenFile((dir.path() + "\\SAVES\\Save0.SV").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("new", f);
    std::fclose(f);
    EXPECT_EQ(readThroughKit(dir.file("saves/save0.sv")), "new");

    f = KitOpenFile(dir.file("Saves/Save1.sv").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    std::FILE* exact = std::fopen(dir.file("saves/Save1.sv").c_str(), "rb");
    EXPECT_NE(exact, nullptr);
    if (exact) std::fclose(exact);
}

TEST(KitOpenFile, ShiftJisNamesKeepTheirSecondBytes) {
    testsupport::TempDir dir;
    // "ソ" is 0x83 0x5C in Shift-JIS: its second byte is not a separator.
    const std::string sjisName = "\x83\x5C\x83\x74\x83\x67.txt";  // ソフト.txt
    writeText(dir.file(sjisName), "sjis");
    EXPECT_EQ(readThroughKit(dir.file(sjisName)), "sjis");
    EXPECT_EQ(readThroughKit(dir.file("\x83\x5C\x83\x74\x83\x67.TXT")), "sjis");
    // A name unpacked as UTF-8 on disk is found from its Shift-JIS spelling.
    writeText(dir.file("\xE5\x9C\xB0\xE5\x9B\xB3.txt"), "utf8");  // 地図.txt in UTF-8
    EXPECT_EQ(readThroughKit(dir.file("\x92\x6E\x90\x7D.TXT")), "utf8");  // 地図.TXT in Shift-JIS
}

TEST(KitWriteFileReplacing, ReplacesTheMatchingFileOrLeavesItWhole) {
    testsupport::TempDir dir;
    writeText(dir.file("Save0.sv"), "old");
    ASSERT_EQ(KitWriteFileReplacing(dir.file("save0.SV").c_str(), "new", 3), 0);
    EXPECT_EQ(readThroughKit(dir.file("Save0.sv")), "new");
    EXPECT_EQ(readThroughKit(dir.file("Save0.sv.tmp")), "(none)");

    // The usual temporary name is taken: the next free one is used, and
    // what took the name stays.
    dir.makeFolder("Save0.sv.tmp");
    ASSERT_EQ(KitWriteFileReplacing(dir.file("Save0.sv").c_str(), "newer", 5), 0);
    EXPECT_EQ(readThroughKit(dir.file("Save0.sv")), "newer");
    EXPECT_TRUE(isFolder(dir.file("Save0.sv.tmp")));
    EXPECT_EQ(temporaryFilesIn(dir.path()), 0);
    EXPECT_EQ(KitWriteFileReplacing(dir.file("nofolder/save1.sv").c_str(), "x", 1), -1);
}

// A stranger's folder may bring links named like the file or like its
// temporary file, pointing anywhere: the file written replaces a link in
// its place, and nothing is written through one.
TEST(KitWriteFileReplacing, NeverWritesThroughALink) {
    testsupport::TempDir dir;
    testsupport::TempDir elsewhere;
    writeText(elsewhere.file("mine"), "mine");
    const std::string mine = elsewhere.file("mine");
    const std::string missing = elsewhere.file("missing");
    struct Case {
        const char* file;
        const char* link;
        const std::string& target;
    } cases[] = {
        {"save0.sv", "save0.sv.tmp", mine},     // a new file
        {"save1.sv", "save1.sv", mine},         // the file itself is a link
        {"save2.sv", "save2.sv.tmp", missing},  // links leading nowhere
        {"save3.sv", "save3.sv", missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        ASSERT_EQ(::symlink(c.target.c_str(), dir.file(c.link).c_str()), 0);
        ASSERT_EQ(KitWriteFileReplacing(dir.file(c.file).c_str(), "new", 3), 0);
        EXPECT_TRUE(isPlainFile(dir.file(c.file)));
        EXPECT_EQ(readThroughKit(dir.file(c.file)), "new");
        EXPECT_EQ(readThroughKit(mine), "mine");
        EXPECT_EQ(readThroughKit(missing), "(none)");
    }
    EXPECT_EQ(temporaryFilesIn(dir.path()), 0);

    // A link to a device or a folder is no file to replace: the save fails
    // and the link stays as it was.
    for (const char* target : {"/dev/null", "/tmp"}) {
        SCOPED_TRACE(target);
        ASSERT_EQ(::symlink(target, dir.file("save4.sv").c_str()), 0);
        EXPECT_EQ(KitWriteFileReplacing(dir.file("save4.sv").c_str(), "new", 3), -1);
        char held[64] = {};
        ASSERT_GT(::readlink(dir.file("save4.sv").c_str(), held, sizeof held - 1), 0);
        EXPECT_STREQ(held, target);
        ::unlink(dir.file("save4.sv").c_str());
    }
    EXPECT_EQ(temporaryFilesIn(dir.path()), 0);
}

// Pictures and sounds find their files the same way.
TEST_F(HeadlessKit, PicturesAndSoundsPassOverFoldersOfTheirName) {
    dir.makeFolder("title.bmp");
    dir.makeFolder("kettei.wav");
    ASSERT_TRUE(testsupport::writeBmp(dir.file("TITLE.BMP"), 4, 3, kRed));
    ASSERT_TRUE(testsupport::writeWav(dir.file("KETTEI.WAV"), testsupport::squareTone(20)));
    const int picture = KitLoadImage(dir.file("title.bmp").c_str());
    int width = 0, height = 0;
    KitGetImageSize(picture, &width, &height);
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 3);
    EXPECT_GT(KitLoadSound(dir.file("kettei.wav").c_str()), 0);

    dir.makeFolder("alone.bmp");
    EXPECT_EQ(KitLoadImage(dir.file("alone.bmp").c_str()), -1);
}

// Where writing the file in place would fail, both ways of writing fail:
// a read-only file, a new file in a read-only folder (read-only meaning
// without the owner's write permission, so that this holds for root too).
TEST(KitOpenFile, WritingFailsOnReadOnlyFilesAndFolders) {
    testsupport::TempDir dir;
    writeText(dir.file("locked.sv"), "old");
    ASSERT_EQ(::chmod(dir.file("locked.sv").c_str(), 0444), 0);
    EXPECT_EQ(KitOpenFile(dir.file("locked.sv").c_str(), "wb"), nullptr);
    EXPECT_EQ(KitOpenFile(dir.file("locked.sv").c_str(), "r+b"), nullptr);
    EXPECT_EQ(readThroughKit(dir.file("locked.sv")), "old");  // reading is fine

    const std::string shut = dir.makeFolder("shut");
    writeText(shut + "/open.sv", "old");
    ASSERT_EQ(::chmod(shut.c_str(), 0555), 0);
    EXPECT_EQ(KitOpenFile((shut + "/new.sv").c_str(), "wb"), nullptr);
    std::FILE* f = KitOpenFile((shut + "/open.sv").c_str(), "wb");  // in place: the folder is not touched
    EXPECT_NE(f, nullptr);
    if (f) std::fclose(f);
    ::chmod(shut.c_str(), 0755);
}

TEST(KitWriteFileReplacing, FailuresLeaveTheOldFileWholeAndNoTemporaryFile) {
    struct Case {
        const char* what;
        std::function<void(const testsupport::TempDir&)> spoil;
        rlim_t fileLimit;  // 0: none
    } cases[] = {
        {"read-only file", [](const auto& d) { ::chmod(d.file("save0.sv").c_str(), 0444); }, 0},
        {"read-only folder", [](const auto& d) { ::chmod(d.path().c_str(), 0555); }, 0},
        {"full disk", [](const auto&) {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        writeText(dir.file("save0.sv"), "old");
        ::chmod(dir.file("save0.sv").c_str(), 0640);
        c.spoil(dir);
        const unsigned mode = modeOf(dir.file("save0.sv"));
        int result = 0;
        if (c.fileLimit != 0) {
            testsupport::FileSizeLimit full(c.fileLimit);
            result = KitWriteFileReplacing(dir.file("save0.sv").c_str(), "new and longer", 14);
        } else {
            result = KitWriteFileReplacing(dir.file("save0.sv").c_str(), "new and longer", 14);
        }
        EXPECT_EQ(result, -1);
        EXPECT_EQ(readThroughKit(dir.file("save0.sv")), "old");
        EXPECT_EQ(modeOf(dir.file("save0.sv")), mode);
        EXPECT_EQ(temporaryFilesIn(dir.path()), 0);
        ::chmod(dir.path().c_str(), 0755);
    }

    // A folder in the file's place stays a folder.
    testsupport::TempDir dir;
    dir.makeFolder("save1.sv");
    EXPECT_EQ(KitWriteFileReplacing(dir.file("save1.sv").c_str(), "x", 1), -1);
    EXPECT_TRUE(isFolder(dir.file("save1.sv")));
    EXPECT_EQ(readThroughKit(dir.file("save1.sv.tmp")), "(none)");

    // A written file keeps the permissions of the one it replaced.
    writeText(dir.file("save2.sv"), "old");
    ::chmod(dir.file("save2.sv").c_str(), 0600);
    ASSERT_EQ(KitWriteFileReplacing(dir.file("save2.sv").c_str(), "new", 3), 0);
    EXPECT_EQ(readThroughKit(dir.file("save2.sv")), "new");
    EXPECT_EQ(modeOf(dir.file("save2.sv")), 0600u);
}

// A file that is not a regular file, or one that never ends, is refused by
// the opening itself, without waiting: a name can be swapped for a FIFO
// between finding it and opening it, and a file of /proc claims no size.
TEST(KitReadFile, RefusesWhatIsNoRegularFileAndReadsNoFurtherThanItsLimit) {
    testsupport::TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("pipe.eve").c_str(), 0644), 0);
    writeText(dir.file("six.txt"), "123456");
    std::vector<uint8_t> bytes;
    kit::detail::FileStamp stamp;
    const struct {
        std::string path;
        std::size_t limit;
        bool read;
    } cases[] = {
        {dir.file("pipe.eve"), 100, false},       // a FIFO: no writer ever comes
        {"/dev/zero", 100, false},                // a device
        {dir.path(), 100, false},                 // a folder
        {"/proc/self/pagemap", 1 << 20, false},   // regular, claims no size, reads on
        {dir.file("six.txt"), 6, true},
        {dir.file("six.txt"), 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(kit::detail::readFile(c.path, c.limit, bytes, &stamp), c.read);
        if (!c.read) {
            EXPECT_TRUE(bytes.empty());
        }
    }
    ASSERT_TRUE(kit::detail::readFile(dir.file("six.txt"), 6, bytes, &stamp));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "123456");
    kit::detail::FileStamp now;
    ASSERT_TRUE(kit::detail::stampFile(dir.file("six.txt"), now));
    EXPECT_EQ(now, stamp);
    writeText(dir.file("six.txt"), "654321");  // the same size, written anew
    ASSERT_TRUE(kit::detail::stampFile(dir.file("six.txt"), now));
    EXPECT_NE(now, stamp);

    // Reading stops once asked to.
    std::atomic<bool> cancel{true};
    EXPECT_FALSE(kit::detail::readFile(dir.file("six.txt"), 6, bytes, nullptr, &cancel));
    // The stream the game reads through is refused the same way.
    EXPECT_EQ(KitOpenFile(dir.file("pipe.eve").c_str(), "rb"), nullptr);
    EXPECT_EQ(kit::detail::openRegularFile(dir.file("pipe.eve"), O_RDONLY), -1);
    EXPECT_EQ(kit::detail::openRegularFile(dir.file("pipe.eve"), O_WRONLY), -1);
}
