/*
 * Exercises WeaponTable::load, which fills a fixed table of weapon records from a
 * whitespace-separated keyword file, and its get and textLine readers. Each case writes the file
 * into a FixtureDir, loads it and compares fields with a default Weapon. Indexes 0 to 299 are kept
 * and others are read and dropped. Later keywords overwrite earlier ones, a keyword reads on past
 * a line end, and unknown words are skipped one by one.
 */
#include "robots/weapon_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "robots/fixture_dir.h"

namespace {

// Writes `text` as skil.skl in a new FixtureDir and returns a table loaded from that path.
std::unique_ptr<WeaponTable> loadWeapons(const std::string& text) {
    FixtureDir dir;
    auto table = std::make_unique<WeaponTable>();
    table->load(dir.write("skil.skl", text).c_str());
    return table;
}

// True only when every byte of the record, unused string space included, equals that of a freshly
// constructed Weapon.
bool isDefault(const Weapon& w) {
    Weapon fresh;
    return std::memcmp(&w, &fresh, sizeof w) == 0;
}

}  // namespace

// Probes the first, a middle and the last index: with no file each keeps the constructor's values,
// including pict rKit.bmp and critical set.
TEST(WeaponTable, MissingFileLeavesDefaults) {
    FixtureDir dir;
    auto table = std::make_unique<WeaponTable>();
    table->load(dir.file("skil.skl").c_str());
    for (int i : {0, 150, 299}) {
        Weapon w = table->get(i);
        EXPECT_STREQ(w.name, "");
        EXPECT_STREQ(w.pict, "rKit.bmp");
        EXPECT_TRUE(w.critical);
        EXPECT_FALSE(w.fullBokko || w.sutan || w.constFlag);
        EXPECT_EQ(w.power + w.anime + w.hitAnime + w.missAnime + w.plusPower[4] + w.cut + w.brind, 0);
        EXPECT_STREQ(table->textLine(i, 2), "");
    }
}

// Indexes 2 and 4 staying default shows that each keyword writes only the index it names.
TEST(WeaponTable, ReadsEveryKeyword) {
    auto table = loadWeapons(
        "weaponset 3 \214\365\220\374\214\225 120 0 0 25 weapon 0 0 0 0 0\r\n" /* weaponset 3 光線剣 120 0 0 25 weapon 0 0 0 0 0\r\n */
        "plusPower 3 0 10 20 40 80\r\n"
        "text 3 \202\346\202\255\220\330\202\352\202\351 // \216O\215s\226\332\r\n" /* text 3 よく切れる // 三行目\r\n */
        "hitAnime 3 31 missAnime 3 32 plusMyDP 3 2 plusTargetDP 3 -1\r\n"
        "dpDamage 3 -4 sutan 3 1 constFlag 3 5 critical 3 0\r\n"
        "pict 3 sword.bmp brind 3 2 cut 3 50\r\n"
        "hit 3 80 0.5 1.5 way 3 near plusHit 3 1 2 3 4 5 anime 3 26\r\n");
    Weapon w = table->get(3);
    EXPECT_STREQ(w.name, "\214\365\220\374\214\225" /* 光線剣 */);
    EXPECT_EQ(w.power, 120);
    EXPECT_EQ(w.anime, 26);
    const int bonus[5] = {0, 10, 20, 40, 80};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(w.plusPower[k], bonus[k]);
    EXPECT_STREQ(table->textLine(3, 0), "\202\346\202\255\220\330\202\352\202\351" /* よく切れる */);
    // A // field is an empty line, so the second of the three text lines is empty.
    EXPECT_STREQ(table->textLine(3, 1), "");
    EXPECT_STREQ(table->textLine(3, 2), "\216O\215s\226\332" /* 三行目 */);
    EXPECT_EQ(w.hitAnime, 31);
    EXPECT_EQ(w.missAnime, 32);
    EXPECT_EQ(w.plusMyDP, 2);
    EXPECT_EQ(w.plusTargetDP, -1);
    EXPECT_EQ(w.dpDamage, -4);
    EXPECT_TRUE(w.sutan);
    EXPECT_TRUE(w.constFlag);
    EXPECT_FALSE(w.critical);
    EXPECT_STREQ(w.pict, "sword.bmp");
    EXPECT_EQ(w.brind, 2);
    EXPECT_EQ(w.cut, 50);
    EXPECT_TRUE(isDefault(table->get(2)));
    EXPECT_TRUE(isDefault(table->get(4)));
}

TEST(WeaponTable, WeaponsetTypeDecidesWhetherFiveRealsFollow) {
    // With type "weapon" five real numbers are read (the fifth stops before
    // the "power" glued to it); with any other type the next word is a
    // keyword again.
    auto table = loadWeapons(
        "weaponset 5 a 10 0 0 2 beam power 5 77\n"
        "weaponset 6 b 10 0 0 2 weapon 1 2.5 -3 4e1 5power 6 999\n"
        "weaponset 7 c 10 0 0 2 beam 1 2.5 -3 4e1 5power 7 999\n");
    EXPECT_EQ(table->get(5).power, 77);
    EXPECT_EQ(table->get(6).power, 999);
    // With type beam, 1 2.5 -3 4e1 5power 7 999 are all unknown words, so power keeps the 10 that
    // weaponset set.
    EXPECT_EQ(table->get(7).power, 10);
}

TEST(WeaponTable, LaterLinesOverwriteAndFlagsFollowTheirValue) {
    auto table = loadWeapons(
        "power 1 50 power 1 60\n"
        "fullBokko 4 2\n"
        "fullBokko 7 2 fullBokko 7 0\n"
        "text 8 x y z text 8 // // //\n");
    // Later values replace earlier ones for the same index. fullBokko 2 on index 4 sets the flag,
    // so any nonzero value counts, while fullBokko 0 clears it.
    EXPECT_EQ(table->get(1).power, 60);
    EXPECT_TRUE(table->get(4).fullBokko);
    EXPECT_FALSE(table->get(7).fullBokko);
    for (int line = 0; line < 3; ++line) EXPECT_STREQ(table->textLine(8, line), "");
}

TEST(WeaponTable, AShortLineReadsOnAndStrayTokensAreSkipped) {
    auto table = loadWeapons(
        "stray 12 words\n"
        "text 8 only\n"
        "name 8 \214\225\n" /* name 8 剣\n */
        "text abc x y\n");  // an index that is no number counts as 0
    // text 8 finds only one field on its line and takes name and 8 from the next line, so the name
    // keyword is eaten and index 8 keeps an empty name.
    EXPECT_STREQ(table->textLine(8, 0), "only");
    EXPECT_STREQ(table->textLine(8, 1), "name");
    EXPECT_STREQ(table->textLine(8, 2), "8");
    EXPECT_STREQ(table->get(8).name, "");
    // abc reads as index 0, yet it is then taken again as the first text field, giving abc, x and
    // y.
    EXPECT_STREQ(table->textLine(0, 0), "abc");
    EXPECT_STREQ(table->textLine(0, 2), "y");
}

TEST(WeaponTable, LinesForIndexesOutsideTheTableAreReadAndDropped) {
    auto table = loadWeapons(
        "name 300 power\n"
        "power 0 7\n"
        "text -1 power cut anime\n"
        "cut 1 5\n"
        "plusPower 1000 1 2 3 4 5 anime 2 8\n");
    // name 300 eats power as its name, so the next line's power is still read as a keyword; the
    // text and plusPower lines likewise consume their three and five values.
    EXPECT_EQ(table->get(0).power, 7);
    EXPECT_EQ(table->get(1).cut, 5);
    EXPECT_EQ(table->get(2).anime, 8);
    EXPECT_TRUE(isDefault(table->get(299)));
    EXPECT_STREQ(table->textLine(0, 0), "");
}

TEST(WeaponTable, GettersStayInsideTheTable) {
    auto table = loadWeapons("power 0 10 power 299 20 text 299 a b c");
    // get clamps -7 to 0 and 300 to 299; textLine returns an empty string for any index or line
    // outside the table.
    EXPECT_EQ(table->get(-7).power, 10);
    EXPECT_EQ(table->get(300).power, 20);
    EXPECT_STREQ(table->textLine(299, 2), "c");
    EXPECT_STREQ(table->textLine(300, 0), "");
    EXPECT_STREQ(table->textLine(-1, 0), "");
    EXPECT_STREQ(table->textLine(299, 3), "");
    EXPECT_STREQ(table->textLine(299, -1), "");
}

TEST(WeaponTable, LongTokensAreNeitherSplitNorOverflowing) {
    std::string longName(100, 'n');
    auto table = loadWeapons("name 1 " + longName + " powerpower 1 5 power 1 6");
    // The 100-character name is cut to 63 characters. powerpower is one unknown word rather than
    // two keywords, so only power 1 6 sets power.
    EXPECT_EQ(std::string(table->get(1).name), std::string(63, 'n'));
    EXPECT_EQ(table->get(1).power, 6);
}

TEST(WeaponTable, ALineCutShortByTheEndKeepsWhatWasRead) {
    auto table = loadWeapons("pict 2 a.bmp weaponset 2 \221\204 40" /* pict 2 a.bmp weaponset 2 槍 40 */);
    Weapon w = table->get(2);
    // The text ends right after 40 with no line end; what weaponset had read so far is kept, and
    // pict from earlier stays.
    EXPECT_STREQ(w.name, "\221\204" /* 槍 */);
    EXPECT_EQ(w.power, 40);
    EXPECT_STREQ(w.pict, "a.bmp");
}

// A catalogue that goes on in a 1 GB hole is read up to the bound, where it
// ends: what lies past it is not read.
TEST(WeaponTable, CatalogueEndsAtTheInputBound) {
    FixtureDir dir;
    const std::string path = dir.writeSparse("skil.skl", std::uint64_t{1} << 30,
                                             {{0, "hit 1 80 0.5 1.5 power 1 50 anime 1 3\r\n"},
                                              {std::uint64_t{16} << 20, " power 1 99 power 2 7 "}});
    // The case stops here if writeSparse hands back an empty path.
    ASSERT_FALSE(path.empty());
    auto table = std::make_unique<WeaponTable>();
    table->load(path.c_str());
    // Power 1 keeps 50 and power 2 keeps 0, so the text at the 16 MiB offset lies past where
    // reading stops, inside a file that spans 1 GiB.
    EXPECT_EQ(table->get(1).power, 50);
    EXPECT_EQ(table->get(1).anime, 3);
    EXPECT_EQ(table->get(2).power, 0);
}
