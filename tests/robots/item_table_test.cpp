/*
 * Tests the item table's reader, which takes whitespace-separated records. An itemset record gives
 * an index, a name, a motion number, a kind word, and then as many values as that kind reads. A
 * pict record gives an index and a picture file. A text record gives an index and three words,
 * where "//" stands for an empty line. Each test writes the file into a temporary folder and loads
 * it, then checks how many values each kind reads, how later records overwrite earlier ones, how
 * indexes outside the table are handled and how the getters clamp.
 */
#include "robots/item_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "robots/fixture_dir.h"

namespace {

// The folder and its file are removed when this returns, so load must have read everything by
// then.
std::unique_ptr<ItemTable> loadItems(const std::string& text) {
    FixtureDir dir;
    auto table = std::make_unique<ItemTable>();
    table->load(dir.write("Item.itm", text).c_str());
    return table;
}

// Checks only as many leading params as are listed.
void expectParams(const Item& item, std::initializer_list<int> want) {
    int k = 0;
    for (int value : want) EXPECT_EQ(item.params[k++], value) << item.name << " param " << k - 1;
}

}  // namespace

// A missing file leaves empty name and kind, picture rKit.bmp, zero params and empty text lines;
// such an item is not a battle item.
TEST(ItemTable, MissingFileLeavesDefaults) {
    FixtureDir dir;
    auto table = std::make_unique<ItemTable>();
    table->load(dir.file("Item.itm").c_str());
    for (int i : {0, 299}) {
        Item item = table->get(i);
        EXPECT_STREQ(item.name, "");
        EXPECT_STREQ(item.kind, "");
        EXPECT_STREQ(item.pict, "rKit.bmp");
        EXPECT_FALSE(item.isBattleItem());
        expectParams(item, {0, 0, 0, 0, 0});
        EXPECT_STREQ(table->textLine(i, 0), "");
    }
}

// potion reads one value, statusUp four, atack five, event one label, and obj none. "//" in the
// text record becomes the empty middle line.
TEST(ItemTable, EachKindReadsItsOwnValues) {
    auto table = loadItems(
        "itemset 0 \211\361\225\234\226\362 3 potion 50\r\n" /* itemset 0 回復薬 3 potion 50\r\n */
        "itemset 1 \213\255\211\273\215\334 4 statusUp 10 2 3 4 pict 1 up.bmp\r\n" /* itemset 1 強化剤 4 statusUp 10 2 3 4 pict 1 up.bmp\r\n */
        "itemset 2 \224\232\222e 5 atack 1 2 3 4 60\r\n" /* itemset 2 爆弾 5 atack 1 2 3 4 60\r\n */
        "itemset 3 \214\256 0 event *door\r\n" /* itemset 3 鍵 0 event *door\r\n */
        "itemset 4 \220\316 0 obj\r\n" /* itemset 4 石 0 obj\r\n */
        "itemset 5 \213U\226\362 0 Potion 99\r\n" /* itemset 5 偽薬 0 Potion 99\r\n */
        "text 0 \221\314\227\315\202\360 // \211\361\225\234\202\267\202\351\r\n" /* text 0 体力を // 回復する\r\n */);
    Item potion = table->get(0);
    EXPECT_STREQ(potion.name, "\211\361\225\234\226\362" /* 回復薬 */);
    EXPECT_EQ(potion.motion, 3);
    EXPECT_STREQ(potion.kind, "potion");
    expectParams(potion, {50, 0, 0, 0, 0});
    expectParams(table->get(1), {10, 2, 3, 4, 0});
    EXPECT_STREQ(table->get(1).pict, "up.bmp");  // "pict" came right after the four values
    expectParams(table->get(2), {1, 2, 3, 4, 60});
    EXPECT_STREQ(table->get(3).event, "*door");
    expectParams(table->get(3), {0, 0, 0, 0, 0});
    EXPECT_STREQ(table->get(4).kind, "obj");
    // A kind that differs only in case reads no values; 99 is skipped.
    EXPECT_STREQ(table->get(5).kind, "Potion");
    expectParams(table->get(5), {0, 0, 0, 0, 0});
    EXPECT_STREQ(table->textLine(0, 0), "\221\314\227\315\202\360" /* 体力を */);
    EXPECT_STREQ(table->textLine(0, 1), "");
    EXPECT_STREQ(table->textLine(0, 2), "\211\361\225\234\202\267\202\351" /* 回復する */);

    // Only the kinds potion, statusUp and atack count as battle items; the match is
    // case-sensitive, so "Potion" does not.
    const std::pair<int, bool> battle[] = {{0, true}, {1, true}, {2, true}, {3, false}, {4, false}, {5, false}};
    for (const auto& [index, want] : battle) EXPECT_EQ(table->get(index).isBattleItem(), want) << index;
}

// The second record's potion kind sets only params[0] to 9; params 1 to 4 keep 2, 3, 4 and 5 from
// the atack record.
TEST(ItemTable, LaterLinesOverwriteAndKeepParamsTheyDoNotRead) {
    auto table = loadItems(
        "itemset 6 a 1 atack 1 2 3 4 5\n"
        "itemset 6 b 2 potion 9\n");
    Item item = table->get(6);
    EXPECT_STREQ(item.name, "b");
    EXPECT_EQ(item.motion, 2);
    expectParams(item, {9, 2, 3, 4, 5});
}

// Records with index 300 or -3 are read through all their fields and stored nowhere. The three
// text words of "text -3" swallow "itemset 1 x", so item 1 gets no name. get(500) is clamped to
// the empty item 299.
TEST(ItemTable, IndexesOutsideTheTableAreReadAndDropped) {
    auto table = loadItems(
        "itemset 300 x 1 statusUp pict 0 bad.bmp 7\n"
        "pict 0 good.bmp\n"
        "text -3 itemset 1 x\n"
        "pict 1 one.bmp\n");
    EXPECT_STREQ(table->get(0).pict, "good.bmp");
    EXPECT_STREQ(table->get(1).pict, "one.bmp");
    EXPECT_STREQ(table->get(1).name, "");
    EXPECT_STREQ(table->get(299).kind, "");
    EXPECT_STREQ(table->get(500).name, "");
}

// An index that cannot be read counts as 0; a number glued to a word leaves
// the word to be read next.
TEST(ItemTable, NumbersAreReadAsFormattedInput) {
    // The index "abc.bmp" fails to read and counts as 0, leaving "abc.bmp" to be read as the file
    // name. "5text" gives the value 5 and leaves "text" as the next keyword.
    auto table = loadItems("pict abc.bmp itemset 2 pot 3 potion 5text 2 a b c");
    EXPECT_STREQ(table->get(0).pict, "abc.bmp");
    expectParams(table->get(2), {5, 0});
    EXPECT_STREQ(table->textLine(2, 0), "a");
    EXPECT_STREQ(table->textLine(2, 2), "c");
}

// get pulls its index into 0..299 (500 gives 299, -1 gives 0). textLine instead gives an empty
// text for an index outside the table or a line number past 2.
TEST(ItemTable, GettersStayInsideTheTable) {
    auto table = loadItems("itemset 299 last 0 obj text 299 a b c");
    EXPECT_STREQ(table->get(500).name, "last");
    EXPECT_STREQ(table->get(-1).name, "");
    EXPECT_STREQ(table->textLine(299, 1), "b");
    EXPECT_STREQ(table->textLine(300, 1), "");
    EXPECT_STREQ(table->textLine(0, 3), "");
}
