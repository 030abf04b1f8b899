/*
 * Checks how MotionPlayer stores its 300 Motion records in motion.date and reads after-image
 * counts ("zanzou") from mOption.txt. Each record is a run of little-endian 32-bit values,
 * Motion::kByteSize bytes long. When motion.date is missing, load writes a default file and skips
 * the options. Otherwise load fills only the whole values the file holds and then reads the
 * options. The helpers read the raw file and serialise records, so records are compared byte for
 * byte rather than field by field.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "battle/motion_player.h"
#include "support/file_size_limit.h"
#include "support/headless_fixture.h"

namespace {

constexpr std::size_t kFileBytes = 300 * Motion::kByteSize;

class MotionFileTest : public HeadlessTest {
protected:
    // Each player is allocated on the heap and initialised before use. The flash offsets reach
    // byte 9600 of a record, so 300 records come to roughly 2.9 MB.
    std::unique_ptr<MotionPlayer> fresh() {
        auto player = std::make_unique<MotionPlayer>();
        player->init();
        return player;
    }

    std::vector<uint8_t> fileBytes(const std::string& name) {
        std::ifstream in(dir_ + "/" + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Assembles one little-endian int. The top byte is widened to uint32_t before the shift by 24,
    // so a byte of 0x80 or more does not shift into the sign bit of an int.
    static int32_t intAt(const std::vector<uint8_t>& bytes, std::size_t offset) {
        return static_cast<int32_t>(bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
                                    static_cast<uint32_t>(bytes[offset + 3]) << 24);
    }

    // Comparing serialised bytes checks every value of a record at once, including all 300 entries
    // of each array.
    static std::vector<uint8_t> recordBytes(const Motion& m) {
        std::vector<uint8_t> out(Motion::kByteSize);
        writeBytes(m, out.data());
        return out;
    }
};

}  // namespace

// The first load finds no motion.date, so it writes the defaults and leaves zanzou unread. The
// second load finds the file, so it reads both the motions and the options. A default record holds
// actorCell -1, actorX 0, sound -1, length 30 and flash 0.
TEST_F(MotionFileTest, MissingFileIsWrittenWithDefaultsAndOnlyTheSecondLoadReadsOptions) {
    writeFile("mOption.txt", "zanzou 4 2\n");
    auto first = fresh();
    first->load();
    EXPECT_EQ(first->zanzou[4], 0);

    std::vector<uint8_t> bytes = fileBytes("motion.date");
    ASSERT_EQ(bytes.size(), kFileBytes);
    const std::size_t last = 299 * Motion::kByteSize;
    EXPECT_EQ(intAt(bytes, last + 0), -1);        // actorCell[0]
    EXPECT_EQ(intAt(bytes, last + 1200), 0);      // actorX[0]
    EXPECT_EQ(intAt(bytes, last + 7200), -1);     // sound[0]
    EXPECT_EQ(intAt(bytes, last + 8400), 30);     // length
    EXPECT_EQ(intAt(bytes, last + 9600), 0);      // flash[299]

    auto second = fresh();
    second->load();
    EXPECT_EQ(second->zanzou[4], 2);
    EXPECT_EQ(second->motions[123].length, 30);
    EXPECT_EQ(second->motions[123].effectCell[299], -1);
}

TEST_F(MotionFileTest, TheDefaultFileIsWrittenWholeOrNotAtAll) {
    {
        // The disk fills up half way: no file is left, not even a cut one.
        testsupport::FileSizeLimit full(kFileBytes / 2);
        fresh()->load();
    }
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/motion.date"));
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/motion.date.tmp"));

    // A folder of that name is no motion file and is not written over.
    std::filesystem::create_directory(dir_ + "/motion.date");
    writeFile("mOption.txt", "zanzou 4 2\n");
    auto player = fresh();
    player->load();
    EXPECT_TRUE(std::filesystem::is_directory(dir_ + "/motion.date"));
    EXPECT_EQ(player->zanzou[4], 0);  // taken as missing: no options read
    EXPECT_EQ(player->motions[0].length, 30);
}

// The offsets follow the record layout. actorCell[2] sits at 2 * 4 = 8, actorY starts at 2400,
// effectX[299] at 4800 + 1196, sound at 7200, length at 8400, and flash right after it at 8404.
TEST_F(MotionFileTest, RecordsRoundTripAtTheirOffsets) {
    auto out = fresh();
    Motion& m = out->motions[5];
    m.actorCell[2] = 7;
    m.actorY[1] = -12;
    m.effectX[299] = 0x12345678;
    m.sound[0] = 4;
    m.length = 12;
    m.flash[299] = 1;
    out->motions[299].length = 299;
    out->save();

    std::vector<uint8_t> bytes = fileBytes("motion.date");
    ASSERT_EQ(bytes.size(), kFileBytes);
    const std::size_t at = 5 * Motion::kByteSize;
    EXPECT_EQ(intAt(bytes, at + 8), 7);
    EXPECT_EQ(intAt(bytes, at + 2400 + 4), -12);
    EXPECT_EQ(bytes[at + 4800 + 4 * 299], 0x78);  // little-endian
    EXPECT_EQ(intAt(bytes, at + 7200), 4);
    EXPECT_EQ(intAt(bytes, at + 8400), 12);
    EXPECT_EQ(intAt(bytes, at + 8404 + 4 * 299), 1);

    auto in = fresh();
    in->load();
    for (int i = 0; i < kMotionCount; ++i)
        ASSERT_EQ(recordBytes(in->motions[i]), recordBytes(out->motions[i])) << i;
}

// whole holds 301 copies of a record in which every 4-byte value reads 5. In each case the file is
// cut, and only values whose four bytes are all present are loaded. At r + 8402 bytes, record 1
// gets sound[299] (bytes 8396..8399) but not its length (bytes 8400..8403), so the length stays
// 30.
TEST_F(MotionFileTest, ShortOrLongFilesFillOnlyTheWholeValuesTheyHold) {
    // Every value of every record 5; the file is then cut to `size` bytes.
    std::vector<uint8_t> record(Motion::kByteSize, 0);
    for (std::size_t k = 0; k < Motion::kValueCount; ++k) record[4 * k] = 5;
    std::string whole;
    for (int i = 0; i < kMotionCount + 1; ++i) whole.append(record.begin(), record.end());

    struct Case {
        std::size_t size;
        int wholeRecords;
        int lengthOfNext;  // the next record's length: 5 when its bytes hold it
        int soundOfNext;   // its sound[299]
    };
    const std::size_t r = Motion::kByteSize;
    const Case cases[] = {
        {0, 0, 30, -1},
        {3, 0, 30, -1},
        {r + 8402, 1, 30, 5},         // the length's bytes are cut
        {2 * r + 8404, 2, 5, 5},      // the length is whole, the flashes are not
        {kFileBytes + r, 300, 0, 0},  // longer than 300 records: the rest is ignored
    };
    writeFile("mOption.txt", "zanzou 1 3");
    for (const Case& c : cases) {
        writeFile("motion.date", whole.substr(0, c.size));
        auto player = fresh();
        player->load();
        for (int i = 0; i < c.wholeRecords; ++i)
            ASSERT_EQ(recordBytes(player->motions[i]), record) << c.size << " record " << i;
        if (c.wholeRecords < kMotionCount) {
            const Motion& next = player->motions[c.wholeRecords];
            EXPECT_EQ(next.length, c.lengthOfNext) << c.size;
            EXPECT_EQ(next.sound[299], c.soundOfNext) << c.size;
            EXPECT_EQ(next.flash[0], 0) << c.size;
            if (c.wholeRecords + 1 < kMotionCount) {
                // The record after a partly read one keeps every default.
                EXPECT_EQ(player->motions[c.wholeRecords + 1].actorCell[0], -1) << c.size;
            }
        }
        // Any existing motion.date, even an empty one, lets the options be read after the records.
        EXPECT_EQ(player->zanzou[1], 3) << c.size;  // the options are read after any motion file
    }
}

// Words other than "zanzou" are skipped along with the numbers after them. Motion indexes outside
// 0..299 store nothing. zanzou[0] is set to 4 first and ends at 0 after the unreadable line.
// zanzou[9] is preset to 8 and is overwritten with 0 because its count is missing.
TEST_F(MotionFileTest, OptionsSetAfterImageCountsOfMotionsInsideTheTable) {
    writeFile("mOption.txt",
              "zanzou 0 4 zanzou 3 2\r\nfoo 12 zanzou 299 6\n"
              "zanzou -1 4 zanzou 300 5\n"  // no such motions
              "zanzou x 3\n"                // numbers that cannot be read count as 0
              "zanzou 3 1 zanzou 9");        // later lines win; a missing count is 0
    auto player = fresh();
    player->zanzou[9] = 8;
    player->readOptions("mOption.txt");
    EXPECT_EQ(player->zanzou[3], 1);
    EXPECT_EQ(player->zanzou[299], 6);
    EXPECT_EQ(player->zanzou[9], 0);
    EXPECT_EQ(player->zanzou[12], 0);
    EXPECT_EQ(player->zanzou[0], 0);

    // A missing options file leaves every count as it was.
    player->readOptions("missing.txt");
    EXPECT_EQ(player->zanzou[3], 1);
}
