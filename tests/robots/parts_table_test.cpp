/*
 * Tests the parts table's reader. Each record is a category keyword, an index, a name and then
 * that category's values. sensor, armMortor and legMortor take two numbers and battery and caul
 * three. hand takes two numbers, then a word and a third number. A word that is no keyword is
 * skipped. Records with indexes outside 0..299 are still read and then dropped. Getters outside
 * the table give zeros and empty names. Each test clears a table and reads a file written into a
 * temporary folder.
 */
#include "robots/parts_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "robots/fixture_dir.h"

namespace {

// The folder is removed when this returns, so read must be done with the file by then.
std::unique_ptr<PartsTable> loadParts(const std::string& text) {
    FixtureDir dir;
    auto table = std::make_unique<PartsTable>();
    table->clear();
    table->read(dir.write("parts.pts", text).c_str());
    return table;
}

}  // namespace

// A missing file leaves the cleared table: zero values, overwriting the 1s passed in, and empty
// names in every category.
TEST(PartsTable, MissingFileLeavesEverythingEmpty) {
    FixtureDir dir;
    auto table = std::make_unique<PartsTable>();
    table->clear();
    table->read(dir.file("parts.pts").c_str());
    int a = 1, b = 1, c = 1;
    table->batteryValues(0, a, b, c);
    EXPECT_EQ(a + b + c, 0);
    for (int k = 0; k < kPartCategoryCount; ++k) EXPECT_STREQ(table->nameOf(k, 0), "");
}

TEST(PartsTable, ReadsEveryCategory) {
    // For hand, the word after the two numbers is kept apart (handWord) and the number after it
    // becomes the third value.
    auto table = loadParts(
        "sensor 0 \226\332 3 4\r\n" /* sensor 0 目 3 4\r\n */
        "battery 0 \223d\222r 8 2 30\r\n" /* battery 0 電池 8 2 30\r\n */
        "caul 1 \221\225\215b\224\302 120 15 40\r\n" /* caul 1 装甲板 120 15 40\r\n */
        "armMortor 1 \230r 40 12 7\r\n" /* armMortor 1 腕 40 12 7\r\n */  // the 7 is no keyword and is skipped
        "hand 2 \216\350 5 6 grip 9\r\n" /* hand 2 手 5 6 grip 9\r\n */
        "legMortor 3 \213r 25 20\r\n" /* legMortor 3 脚 25 20\r\n */);
    int a = 0, b = 0, c = 0;
    table->sensorValues(0, a, b);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 4);
    table->batteryValues(0, a, b, c);
    EXPECT_EQ(a, 8);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 30);
    table->caulValues(1, a, b, c);
    EXPECT_EQ(a, 120);
    EXPECT_EQ(b, 15);
    EXPECT_EQ(c, 40);
    table->armMortorValues(1, a, b);
    EXPECT_EQ(a, 40);
    EXPECT_EQ(b, 12);
    table->handValues(2, a, b, c);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 6);
    EXPECT_EQ(c, 9);
    EXPECT_STREQ(table->handWord(2), "grip");
    table->legMortorValues(3, a, b);
    EXPECT_EQ(a, 25);
    EXPECT_EQ(b, 20);
    EXPECT_STREQ(table->sensorName(0), "\226\332" /* 目 */);
    EXPECT_STREQ(table->batteryName(0), "\223d\222r" /* 電池 */);
    EXPECT_STREQ(table->caulName(1), "\221\225\215b\224\302" /* 装甲板 */);
    EXPECT_STREQ(table->armMortorName(1), "\230r" /* 腕 */);
    EXPECT_STREQ(table->handName(2), "\216\350" /* 手 */);
    EXPECT_STREQ(table->legMortorName(3), "\213r" /* 脚 */);
}

TEST(PartsTable, LaterLinesOverwriteAndShortLinesReadOn) {
    auto table = loadParts(
        "sensor 4 old 1 1\n"
        "sensor 4 new 2 3\n"
        "legMortor 5 short 7\n"
        "sensor 6 s 1 1\n");
    // The second sensor 4 record replaces both the name and the two values of the first.
    int a = 0, b = 0;
    table->sensorValues(4, a, b);
    EXPECT_STREQ(table->sensorName(4), "new");
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
    // The short leg line finds no weight before "sensor", which is then read
    // as the next keyword.
    table->legMortorValues(5, a, b);
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 0);
    EXPECT_STREQ(table->sensorName(6), "s");
}

// Form feeds and vertical tabs work as separators just as spaces and newlines do.
TEST(PartsTable, FormFeedsAndVerticalTabsSeparateValues) {
    auto table = loadParts("caul\f0\fshell\f100\f20\f7\vlegMortor\v1\vleg\v33\v12\r\n");
    int a = 0, b = 0, c = 0;
    table->caulValues(0, a, b, c);
    EXPECT_EQ(a, 100);
    EXPECT_EQ(b, 20);
    EXPECT_EQ(c, 7);
    table->legMortorValues(1, a, b);
    EXPECT_EQ(a, 33);
    EXPECT_EQ(b, 12);
}

// The hand -1 record reads "battery" as its word and 3 as its third value, so that "battery"
// starts no record. The records at index 300 and -1 are dropped, and the records after them are
// still read.
TEST(PartsTable, IndexesOutsideTheTableAreReadAndDroppedAndGettersGiveNothing) {
    auto table = loadParts(
        "caul 300 X 1 2 3\n"
        "sensor 0 S 4 5\n"
        "hand -1 H 1 2 battery 3\n"
        "battery 1 B 6 7 8\n");
    int a = 0, b = 0, c = 0;
    table->sensorValues(0, a, b);
    EXPECT_EQ(a, 4);
    table->batteryValues(1, a, b, c);
    EXPECT_EQ(c, 8);
    EXPECT_STREQ(table->caulName(299), "");

    // Out-of-range indexes give the empty slot and set every output to 0; nameOf with category 6
    // gives an empty name.
    a = b = c = 5;
    table->caulValues(-1, a, b, c);  // the empty slot
    EXPECT_EQ(a + b + c, 0);
    table->handValues(300, a, b, c);
    EXPECT_EQ(a + b + c, 0);
    EXPECT_STREQ(table->sensorName(-1), "");
    EXPECT_STREQ(table->handWord(300), "");
    EXPECT_STREQ(table->nameOf(6, 0), "");
}

// Only the first 63 characters of the name are kept, but the whole word is still consumed, so 1
// and 2 are read as its values and "sensor 1" starts the next record.
TEST(PartsTable, LongNamesAreCutWhenStored) {
    auto table = loadParts("sensor 0 " + std::string(300, 'x') + " 1 2 sensor 1 y 3 4");
    EXPECT_EQ(std::string(table->sensorName(0)), std::string(63, 'x'));
    int a = 0, b = 0;
    table->sensorValues(0, a, b);
    EXPECT_EQ(a, 1);
    table->sensorValues(1, a, b);
    EXPECT_EQ(a, 3);
}
