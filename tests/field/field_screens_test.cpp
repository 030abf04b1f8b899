// The field menu, the save-slot screen and the maintenance screen driven
// frame by frame with held keys.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "app/sjis.h"
#include "support/bmp_writer.h"
#include "script/event_fixture.h"

namespace {

class ScreensTest : public EventTest {
protected:
    // One press: the key down for a frame, then a frame with no key.
    void press(uint32_t key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            frame(key);
            frame();
        }
    }
    static std::string row(const SelectList& list, int r, int column = 0) { return list.texts[r][column]; }
};

class FieldMenuTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        writeFile("Item.itm",
                  "itemset 0 \217C\227\235\203L\203b\203g 0 potion 30\n" /* itemset 0 修理キット 0 potion 30\n */
                  "text 0 \210\352\215s\226\332 \223\361\215s\226\332 \216O\215s\226\332\n" /* text 0 一行目 二行目 三行目\n */
                  "itemset 1 \214\303\202\242\214\256 0 event *key\n" /* itemset 1 古い鍵 0 event *key\n */
                  "itemset 2 \203K\203\211\203N\203^ 0 obj\n" /* itemset 2 ガラクタ 0 obj\n */);
        writeFile("skil.skl", "weaponset 0 \203p\203\223\203` 10 0 0 1 fist\nweaponset 1 \203\211\203C\203t\203\213 30 0 0 2 weapon\n" /* weaponset 0 パンチ 10 0 0 1 fist\nweaponset 1 ライフル 30 0 0 2 weapon\n */);
        newGame("flag *key wait 5 end");
        World& w = world();
        w.inventory.set(kInventoryItem, 0, 0);
        w.robotA.base.hp = 100;
        w.robotA.change.hp = -50;
    }
    // Opens the menu from the walk and moves to a row of the main list.
    void openMenuAt(int row) {
        press(kit::KeyX);
        ASSERT_STREQ(world().sceneName, "Menu");
        press(kit::KeyDown, row);
    }
};

}  // namespace

TEST_F(FieldMenuTest, PotionsHealUpToTheMaximumAndLeaveTheListWhenUsedUp) {
    World& w = world();
    w.inventory.set(kInventoryItem, 0, 2);
    w.inventory.set(kInventoryItem, 2, 1);
    openMenuAt(1);
    press(kit::KeyZ);
    ASSERT_EQ(w.menuState, 5);
    EXPECT_EQ(row(w.itemList, 0), "\217C\227\235\203L\203b\203g" /* 修理キット */);
    EXPECT_EQ(row(w.itemList, 0, 1), "\201~2" /* ×2 */);
    EXPECT_EQ(row(w.itemList, 1), "\203K\203\211\203N\203^" /* ガラクタ */);
    EXPECT_STREQ(w.messageWindow.shown[1], "\223\361\215s\226\332" /* 二行目 */);

    for (int expectedHp : {-20, 0}) {  // the second potion stops at the base maximum
        press(kit::KeyZ);
        ASSERT_EQ(w.menuState, 6);
        EXPECT_EQ(w.robotA.change.hp, expectedHp);
        EXPECT_STREQ(w.messageWindow.full[0], "HP\202\25230\211\361\225\234\202\265\202\275" /* HPが30回復した */);
        for (int i = 0; i < 40 && w.menuState == 6; ++i) press(kit::KeyZ);
        ASSERT_EQ(w.menuState, 0);
        if (expectedHp != 0) press(kit::KeyZ);  // back into the items
    }
    EXPECT_EQ(w.inventory.get(kInventoryItem, 0), 0);
    EXPECT_EQ(w.itemList.getItemCount(), 1);
    EXPECT_EQ(row(w.itemList, 0), "\203K\203\211\203N\203^" /* ガラクタ */);

    // Junk does nothing; with nothing owned the menu stays on its main list.
    press(kit::KeyZ);
    press(kit::KeyZ);
    EXPECT_EQ(w.menuState, 5);
    EXPECT_EQ(w.inventory.get(kInventoryItem, 2), 1);
    press(kit::KeyX);
    w.inventory.set(kInventoryItem, 2, 0);
    press(kit::KeyZ);
    EXPECT_EQ(w.menuState, 0);
}

TEST_F(FieldMenuTest, AnEventItemStartsItsLabelWithoutBeingUsedUp) {
    World& w = world();
    w.inventory.set(kInventoryItem, 1, 1);
    openMenuAt(1);
    press(kit::KeyZ);
    press(kit::KeyZ);
    EXPECT_STREQ(w.sceneName, "Event");
    EXPECT_EQ(w.currentScript, &w.commonScript);
    EXPECT_EQ(w.menuState, 0);
    EXPECT_EQ(w.fieldMenu.getCursor(), 0);
    EXPECT_EQ(w.inventory.get(kInventoryItem, 1), 1);
}

TEST_F(FieldMenuTest, WeaponsOpenOnTheEquippedOneAndEquipTheChosenOne) {
    World& w = world();
    w.inventory.set(kInventoryWeapon, 0, 1);
    w.inventory.set(kInventoryWeapon, 1, 1);
    w.robotA.base.weapon = 1;
    openMenuAt(2);
    press(kit::KeyZ);
    ASSERT_EQ(w.menuState, 7);
    EXPECT_EQ(row(w.weaponList, 0), "\203p\203\223\203`" /* パンチ */);
    EXPECT_EQ(row(w.weaponList, 1), "E \203\211\203C\203t\203\213" /* E ライフル */);
    EXPECT_EQ(w.weaponList.getCursor(), 1);

    press(kit::KeyUp);
    press(kit::KeyZ);
    EXPECT_EQ(w.robotA.base.weapon, 0);
    EXPECT_EQ(w.robotA.base.hp, 100);
    EXPECT_EQ(w.robotA.change.hp, -50);
    EXPECT_EQ(row(w.weaponList, 0), "E \203p\203\223\203`" /* E パンチ */);
    EXPECT_EQ(row(w.weaponList, 1), "\203\211\203C\203t\203\213" /* ライフル */);
    EXPECT_EQ(w.menuState, 7);

    // With no weapon owned the list is empty and Button1 equips nothing.
    press(kit::KeyX);
    w.inventory.set(kInventoryWeapon, 0, 0);
    w.inventory.set(kInventoryWeapon, 1, 0);
    press(kit::KeyZ);
    ASSERT_EQ(w.menuState, 7);
    EXPECT_EQ(w.weaponList.getItemCount(), 0);
    EXPECT_EQ(row(w.weaponList, 0, 2), "");
    w.robotA.base.weapon = 1;
    press(kit::KeyZ);
    EXPECT_EQ(w.robotA.base.weapon, 1);
}

TEST_F(FieldMenuTest, StatusAndClosing) {
    World& w = world();
    openMenuAt(0);
    press(kit::KeyZ);
    EXPECT_EQ(w.menuState, 1);
    EXPECT_EQ(w.statusPictureHandle, -1);  // no picture file yet
    press(kit::KeyX);
    // The picture is loaded each time; in the panel at (140, 20) its corner
    // lies at (320, 118).
    ASSERT_TRUE(testsupport::writeBmp(dir_ + "/blueValdrenStatus.BMP", 4, 4, 0xff0000));
    press(kit::KeyUp);
    press(kit::KeyZ);
    EXPECT_GT(w.statusPictureHandle, 0);
    EXPECT_EQ(pixel(320, 118), 0xff0000u);
    EXPECT_EQ(pixel(323, 121), 0xff0000u);
    EXPECT_NE(pixel(319, 118), 0xff0000u);
    EXPECT_NE(pixel(320, 117), 0xff0000u);
    press(kit::KeyX);
    EXPECT_EQ(w.menuState, 0);
    press(kit::KeyDown, 3);
    press(kit::KeyZ);
    EXPECT_STREQ(w.sceneName, "Walk");
    EXPECT_EQ(w.fieldMenu.getCursor(), 0);
}

TEST_F(ScreensTest, SaveScreenWritesTheChosenSlotAndListsItNextTime) {
    World& w = world();
    sjis::copy(w.fieldName, "\215`\222\254" /* 港町 */);
    w.selectX = 40;
    w.selectY = -20;
    run("save save end");
    frame();
    ASSERT_EQ(w.methodStep, 1);
    for (int r = 0; r < 8; ++r) EXPECT_EQ(row(w.saveSlotList, r), " NoDate ");
    // Without any save file the list keeps its place.
    EXPECT_EQ(w.saveSlotList.x, 320);

    press(kit::KeyDown, 3);
    press(kit::KeyZ);
    EXPECT_EQ(w.stat, 1);
    EXPECT_EQ(w.currentScript->pc, 1);
    EXPECT_EQ(std::filesystem::file_size(dir_ + "/save3.sv"), 32412u);

    // The next screen shows the slot and opens on the same row; Button2 cancels.
    frame();
    EXPECT_EQ(row(w.saveSlotList, 3), "NO.3  \215`\222\254" /* NO.3  港町 */);
    EXPECT_EQ(w.saveSlotList.getCursor(), 3);
    EXPECT_EQ(w.saveSlotList.x, 360);
    EXPECT_EQ(w.saveSlotList.y, 220);
    frame(kit::KeyX);
    EXPECT_EQ(w.stat, 0);
    EXPECT_EQ(w.currentScript->pc, 2);
}

TEST_F(ScreensTest, SaveScreenHeadersAndAFailedWrite) {
    World& w = world();
    writeFile("save1.sv", "\215`" /* 港 */);  // short, no end
    std::string unended;
    for (int i = 0; i < 32; ++i) unended += "\202\240" /* あ */;
    writeFile("save2.sv", unended);  // 64 bytes without a NUL
    std::filesystem::create_directory(dir_ + "/save0.sv");
    run("save end");
    frame();
    EXPECT_EQ(row(w.saveSlotList, 1), "NO.1  \215`" /* NO.1  港 */);
    // Cut to the list's 63 bytes on a character boundary.
    EXPECT_EQ(row(w.saveSlotList, 2), "NO.2  " + unended.substr(0, 56));

    w.stat = 5;
    frame(kit::KeyZ);  // slot 0 cannot be written
    EXPECT_EQ(w.stat, 0);
    EXPECT_EQ(w.currentScript->pc, 1);
}

namespace {

class MaintenanceTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        writeFile("parts.pts",
                  "battery 0 \214\303\202\242\223d\222r 3 1 8\n" /* battery 0 古い電池 3 1 8\n */
                  "battery 1 \220V\202\265\202\242\223d\222r 5 2 10\n" /* battery 1 新しい電池 5 2 10\n */
                  "hand 0 \216\350A 4 4 word 6\n" /* hand 0 手A 4 4 word 6\n */
                  "hand 1 \216\350B 9 9 word 7\n" /* hand 1 手B 9 9 word 7\n */);
        newGame();
        World& w = world();
        // Battery 0 and hand 0 fitted; a new game owns parts 0 and 1 of each.
        w.robotA.setPartSlots(-1, 0, -1, -1, 0, -1);
        w.robotA.base.dp = 3;
        w.robotA.base.minDp = 1;
        w.robotA.base.weight = 14;
        w.robotA.base.strength = 12;
        w.robotA.change.hp = -5;
        w.inventory.parts.counts[kPartSensor][0] = 0;
        w.inventory.parts.counts[kPartSensor][1] = 0;
        run("maint end");
        frame();
    }
};

}  // namespace

TEST_F(MaintenanceTest, ExchangingAPartMovesItsValuesAndCounts) {
    World& w = world();
    press(kit::KeyDown);
    press(kit::KeyZ);
    ASSERT_EQ(w.methodStep, 2);
    EXPECT_EQ(w.ownedPartsList.getItemCount(), 2);
    EXPECT_EQ(row(w.ownedPartsList, 1), "\220V\202\265\202\242\223d\222r" /* 新しい電池 */);
    int x = 0, y = 0, width = 0, h = 0;
    w.maintenanceList.getWindowSize(&width, &h);
    w.ownedPartsList.getPosition(&x, &y);
    EXPECT_EQ(x, 20 + width);
    EXPECT_EQ(y, 50);

    press(kit::KeyDown);
    press(kit::KeyZ);
    EXPECT_EQ(w.methodStep, 0);
    EXPECT_EQ(w.robotA.parts.get(kPartBattery), 1);
    EXPECT_EQ(w.robotA.base.dp, 5);
    EXPECT_EQ(w.robotA.base.minDp, 2);
    EXPECT_EQ(w.robotA.base.weight, 16);
    EXPECT_EQ(w.robotA.change.hp, -5);
    EXPECT_EQ(w.inventory.parts.counts[kPartBattery][0], 2);
    EXPECT_EQ(w.inventory.parts.counts[kPartBattery][1], 0);
    EXPECT_EQ(w.maintenanceList.getCursor(), 1);

    // Now only the old battery is listed; Button2 goes back.
    press(kit::KeyZ);
    EXPECT_EQ(w.ownedPartsList.getItemCount(), 1);
    EXPECT_EQ(row(w.ownedPartsList, 0), "\214\303\202\242\223d\222r" /* 古い電池 */);
    press(kit::KeyX);
    EXPECT_EQ(w.methodStep, 0);

    // A hand changes the weight only.
    press(kit::KeyDown, 3);
    press(kit::KeyZ);
    press(kit::KeyDown);
    press(kit::KeyZ);
    EXPECT_EQ(w.robotA.parts.get(kPartHand), 1);
    EXPECT_EQ(w.robotA.base.weight, 17);
    EXPECT_EQ(w.robotA.base.strength, 12);
}

TEST_F(MaintenanceTest, EmptySlotsCategoriesWithoutPartsAndLeaving) {
    World& w = world();
    // No sensor owned: the category does not open.
    press(kit::KeyZ);
    EXPECT_EQ(w.methodStep, 0);
    // An empty slot gives nothing back: the caul is only added.
    press(kit::KeyDown, 2);
    press(kit::KeyZ);
    ASSERT_EQ(w.methodStep, 3);
    press(kit::KeyZ);
    EXPECT_EQ(w.robotA.parts.get(kPartCaul), 0);
    EXPECT_EQ(w.inventory.parts.counts[kPartCaul][0], 0);
    EXPECT_EQ(w.inventory.parts.counts[kPartCaul][1], 1);

    frame(kit::KeyX);
    EXPECT_EQ(w.currentScript->pc, 1);
    EXPECT_EQ(w.maintenanceList.getCursor(), 0);
    EXPECT_EQ(framesToWalk(), 1);
}
