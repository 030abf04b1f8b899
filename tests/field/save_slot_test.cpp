#include "field/save_slot.h"

#include <string>

#include "support/headless_fixture.h"

using SaveSlotTest = HeadlessTest;

TEST_F(SaveSlotTest, RowShowsTheStoredFieldNameCutOnACharacterBoundary) {
    writeFile("save5.sv", std::string("town\0junk", 9));
    std::string unended;
    for (int i = 0; i < 32; ++i) unended += "\202\240" /* あ */;
    writeFile("save2.sv", unended);  // 64 bytes without a NUL
    char row[64] = "untouched";

    EXPECT_FALSE(savefile::slotRow(row, 0));
    EXPECT_STREQ(row, "untouched");
    ASSERT_TRUE(savefile::slotRow(row, 5));
    EXPECT_STREQ(row, "NO.5  town");
    // 62 bytes: the character that would straddle byte 63 is left out whole.
    ASSERT_TRUE(savefile::slotRow(row, 2));
    EXPECT_EQ(std::string(row), "NO.2  " + unended.substr(0, 56));

    char name[64];
    savefile::slotFileName(name, 7);
    EXPECT_STREQ(name, "save7.sv");
}
