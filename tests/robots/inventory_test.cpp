/*
 * Tests the inventory's four counted kinds (0 weapons, 1 items, 2 money, 3 custom parts) and its
 * per-category counts of owned robot parts. init resets everything. add and set pull an
 * out-of-range kind, index or count back into range before storing. The owned parts go out and
 * come back as a whole copy. writeBytes and readBytes use a fixed layout of 32-bit values. In the
 * clamping test every step acts on one shared inventory, so each expected value depends on the
 * steps before it.
 */
#include "robots/inventory.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <vector>

#include "robots/byte_io.h"

// init zeroes every slot of all four kinds, including money. In each part category it leaves
// exactly one of part 0 and one of part 1 and clears the rest, so the 9 put at category 2, index 7
// is gone.
TEST(Inventory, InitGivesPartsZeroAndOneOfEveryCategory) {
    auto inv = std::make_unique<Inventory>();
    inv->add(kInventoryWeapon, 4, 2);
    inv->add(kInventoryItem, 5, 3);
    inv->add(kInventoryCustomPart, 6, 1);
    inv->add(kInventoryMoney, 0, 500);
    inv->parts.counts[2][7] = 9;
    inv->init();
    for (int kind = 0; kind < 4; ++kind)
        for (int i = 0; i < Inventory::kSize; ++i) ASSERT_EQ(inv->get(kind, i), 0);
    for (int k = 0; k < kPartCategoryCount; ++k)
        for (int i = 0; i < kPartsPerCategory; ++i) ASSERT_EQ(inv->parts.counts[k][i], i < 2 ? 1 : 0);
}

TEST(Inventory, OperationsClampKindIndexAndCount) {
    // Each step runs on the same inventory, in order.
    enum Op { Add, Set };
    // One call (add or set with kind, index, n), then the slot to read back and the value it must
    // hold after that call.
    struct Step {
        Op op;
        int kind, index, n;
        int readKind, readIndex, want;
    };
    // -7 / 2 truncates toward zero to -3, so 7 - 3 = 4. Kinds above 3 act as 3 and below 0 as 0;
    // indexes are pulled into 0..299. Stored counts never go below 0, and adding 1 to INT_MAX
    // stays INT_MAX.
    const std::vector<Step> steps = {
        {Set, 1, 5, 2, 1, 5, 2},
        {Add, 1, 5, -3, 1, 5, 0},            // never below 0
        {Add, 2, 123, 50, 2, 0, 50},         // money: the index plays no part
        {Set, 0, 400, 9, 0, 299, 9},         // index clamped to 299
        {Add, -1, -4, 3, 0, 0, 3},           // kind and index clamped to 0
        {Add, 7, 10, 4, 3, 10, 4},           // kind 7 acts as 3, the custom parts
        {Set, 3, 10, -8, 3, 10, 0},          // set below 0 gives 0
        {Set, 2, 0, 7, 2, 99, 7},
        {Add, 2, 0, -7 / 2, 2, 0, 4},        // halving 7 JP leaves 4
        {Set, 1, 1, INT_MAX, 1, 1, INT_MAX},
        {Add, 1, 1, 1, 1, 1, INT_MAX},       // sums saturate
    };
    auto inv = std::make_unique<Inventory>();
    for (const Step& s : steps) {
        if (s.op == Add)
            inv->add(s.kind, s.index, s.n);
        else
            inv->set(s.kind, s.index, s.n);
        EXPECT_EQ(inv->get(s.readKind, s.readIndex), s.want)
            << (s.op == Add ? "add(" : "set(") << s.kind << ", " << s.index << ", " << s.n << ")";
    }
    // The kinds land in their own arrays.
    EXPECT_EQ(inv->items[5], 0);
    // Holds the 9 from the set at index 400, which was clamped to 299.
    EXPECT_EQ(inv->weapons[299], 9);
    // Holds the 3 from the add with kind -1 and index -4.
    EXPECT_EQ(inv->weapons[0], 3);
    // 0 because the later set of -8 was raised to 0, replacing the 4 that kind 7 had added.
    EXPECT_EQ(inv->customParts[10], 0);
    EXPECT_EQ(inv->money, 4);
}

// getOwnedParts returns a copy; edits reach the inventory only through setOwnedParts, which
// replaces every count.
TEST(Inventory, OwnedPartsAreCopiedWhole) {
    auto inv = std::make_unique<Inventory>();
    inv->init();
    OwnedParts owned = inv->getOwnedParts();
    owned.counts[kPartHand][1] = 0;
    owned.counts[kPartHand][42] = 3;
    EXPECT_EQ(inv->parts.counts[kPartHand][1], 1);  // a copy
    inv->setOwnedParts(owned);
    EXPECT_EQ(inv->parts.counts[kPartHand][1], 0);
    EXPECT_EQ(inv->parts.counts[kPartHand][42], 3);
}

// Every value is a 4-byte int32. Weapons start at 0 (index 299 at 1196), custom parts at 1200,
// items at 2400 (index 299 at 3596), money at 3600 and part counts at 3604, with 300 per category.
// For example, legMortor (category 5), index 299, sits at 3604 + 4 × (5 × 300 + 299) = 10800.
TEST(Inventory, BytesSitAtTheirOffsets) {
    auto inv = std::make_unique<Inventory>();
    inv->init();
    inv->weapons[0] = 1;
    inv->weapons[299] = 2;
    inv->customParts[0] = 3;
    inv->items[0] = 4;
    inv->items[299] = 5;
    inv->money = -6;  // a hand-edited save file may hold anything
    inv->parts.counts[5][299] = 7;

    // One extra byte set to 0xEE shows whether writeBytes writes past kByteSize.
    std::vector<uint8_t> bytes(Inventory::kByteSize + 1, 0xEE);
    writeBytes(*inv, bytes.data());
    using byteio::getInt32;
    EXPECT_EQ(bytes[Inventory::kByteSize], 0xEE);
    EXPECT_EQ(getInt32(&bytes[0]), 1);
    EXPECT_EQ(getInt32(&bytes[1196]), 2);
    EXPECT_EQ(getInt32(&bytes[1200]), 3);
    EXPECT_EQ(getInt32(&bytes[2400]), 4);
    EXPECT_EQ(getInt32(&bytes[3596]), 5);
    EXPECT_EQ(getInt32(&bytes[3600]), -6);
    EXPECT_EQ(getInt32(&bytes[3604]), 1);               // sensor 0
    EXPECT_EQ(getInt32(&bytes[3604 + 4 * 301]), 1);     // battery 1
    EXPECT_EQ(getInt32(&bytes[3604 + 4 * 302]), 0);     // battery 2
    EXPECT_EQ(getInt32(&bytes[10800]), 7);              // legMortor 299

    // Reading the bytes back and writing them again gives the same bytes, a negative money value
    // included.
    auto back = std::make_unique<Inventory>();
    readBytes(*back, bytes.data());
    std::vector<uint8_t> again(Inventory::kByteSize);
    writeBytes(*back, again.data());
    EXPECT_EQ(std::memcmp(bytes.data(), again.data(), Inventory::kByteSize), 0);
    EXPECT_EQ(back->money, -6);
}
