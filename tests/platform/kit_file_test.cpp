// Opening files by their Windows names.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/kit.h"
#include "support/temp_dir.h"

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

}  // namespace

TEST(KitOpenFile, ExactNameFirstThenAnyCaseInEachFolder) {
    testsupport::TempDir dir;
    dir.makeFolder("data");
    dir.makeFolder("data/maps");
    writeText(dir.file("bluevaldrenstatus.bmp"), "lower");
    writeText(dir.file("data/maps/Start.map"), "start");
    writeText(dir.file("same.txt"), "exact");
    writeText(dir.file("SAME.txt"), "upper");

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
    };
    for (const Case& c : cases) EXPECT_EQ(readThroughKit(c.name), c.expected) << c.name;
    EXPECT_EQ(KitOpenFile(nullptr, "rb"), nullptr);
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

    // The temporary file cannot be made: the write fails and the old save
    // stays as it was.
    dir.makeFolder("Save0.sv.tmp");
    EXPECT_EQ(KitWriteFileReplacing(dir.file("Save0.sv").c_str(), "broken", 6), -1);
    EXPECT_EQ(readThroughKit(dir.file("Save0.sv")), "new");
    EXPECT_EQ(KitWriteFileReplacing(dir.file("nofolder/save1.sv").c_str(), "x", 1), -1);
}
