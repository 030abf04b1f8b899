// The map settings file: each family of commands, the "if" blocks that
// skip token by token, and the arguments read and ignored.
#include <gtest/gtest.h>

#include <string>

#include "app/sound.h"
#include "platform/kit.h"
#include "platform/kit_headless.h"
#include "support/bmp_writer.h"
#include "support/world_fixture.h"

namespace {

class MapSettingsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        writeFile("parts.pts",
                  "sensor 1 eye 7 2\n"
                  "battery 1 cell 9 3 4\n"
                  "caul 1 shell 300 20 30\n"
                  "armMortor 1 arm 15 5\n"
                  "hand 1 grip 1 2 word 6\n"
                  "legMortor 1 leg 12 8\n"
                  // Weights at the ends of the int range.
                  "sensor 2 heavy 0 2147483647\n"
                  "battery 2 heavy 0 0 1\n"
                  "sensor 3 light 0 -2147483648\n"
                  "battery 3 light 0 0 -1\n");
        world().init();
    }
    int money() { return world().inventory.get(kInventoryMoney, 0); }
};

}  // namespace

TEST_F(MapSettingsTest, CharactersAndTileEvents) {
    World& w = world();
    settings("int col set col 7 "
             "setch 2 col 4 1 3 setce 2 hello setmascot 2 5 big 2 "
             "setch 64 1 1 1 1 setce -1 x big 99 setmascot 70 1 "
             "sette 3 4 touch sette 400 -5 far");
    const FieldCharacter& c = w.characters[2];
    EXPECT_TRUE(c.isVisible());
    EXPECT_EQ(c.x, 7 * 32);
    EXPECT_EQ(c.y, 4 * 32);
    EXPECT_EQ(c.getDirection(), 1);
    EXPECT_EQ(c.getMascot(), 5);
    EXPECT_EQ(c.isBig(), 1);
    EXPECT_STREQ(c.label, "hello");
    char label[64];
    w.tileGrid.getTileEvent(3, 4, label);
    EXPECT_STREQ(label, "touch");
    w.tileGrid.getTileEvent(299, 0, label);  // coordinates clamped into the grid
    EXPECT_STREQ(label, "far");
    EXPECT_FALSE(w.characters[63].isVisible());
}

TEST_F(MapSettingsTest, VariablesAreDeclaredBeforeUse) {
    World& w = world();
    settings("set a 5 int a plus a 4 mul a 3 int a plus b 2 int b set b -6");
    EXPECT_EQ(w.variables.get("a"), 12);
    EXPECT_EQ(w.variables.get("b"), -6);
}

TEST_F(MapSettingsTest, RobotsInventoryAndMoney) {
    World& w = world();
    settings("setpst Hero 500 30 40 50 60 setpequip 3 4 "
             "sethst Pal 100 70 1 2 3 "
             "setpitem 5 2 setpitem 5 2 setcus 5 2 setcus 5 2 setpweapon 7 1 setmoney 900 "
             "setpbmascot 4 bom 11 startAnime 12 victoryAnime 13");
    const RobotStatus a = w.robotA.baseStatus();
    EXPECT_STREQ(a.name, "Hero");
    EXPECT_EQ(a.hp, 500);
    EXPECT_EQ(a.strength, 30);
    EXPECT_EQ(a.armour, 40);
    EXPECT_EQ(a.mobility, 50);
    EXPECT_EQ(a.weight, 60);
    EXPECT_EQ(a.dp, 5);
    EXPECT_EQ(a.minDp, 1);
    EXPECT_EQ(a.weapon, 0);
    EXPECT_EQ(w.robotA.rightWeapon, 3);
    EXPECT_EQ(w.robotA.leftWeapon, 4);
    const RobotStatus b = w.robotB.baseStatus();
    EXPECT_STREQ(b.name, "Pal");
    EXPECT_EQ(b.hp, 100);
    EXPECT_EQ(b.weight, 70);
    EXPECT_EQ(b.power, 1);
    EXPECT_EQ(b.defenth, 2);
    EXPECT_EQ(b.speed, 3);
    EXPECT_EQ(w.inventory.get(kInventoryItem, 5), 2);
    EXPECT_EQ(w.inventory.get(kInventoryCustomPart, 5), 4);
    EXPECT_EQ(w.inventory.get(kInventoryWeapon, 7), 1);
    EXPECT_EQ(money(), 900);
    EXPECT_EQ(w.battleMascot, 4);
    EXPECT_EQ(w.robotA.bom, 11);
    EXPECT_EQ(w.robotA.startAnime, 12);
    EXPECT_EQ(w.robotA.victoryAnime, 13);
}

TEST_F(MapSettingsTest, PartsMakeTheBaseStatusAndANameFollows) {
    World& w = world();
    settings("setname Lost setparts 1 1 1 1 1 1 setname Valdren");
    const RobotStatus s = w.robotA.baseStatus();
    EXPECT_STREQ(s.name, "Valdren");
    EXPECT_EQ(s.sensor, 7);
    EXPECT_EQ(s.dp, 9);
    EXPECT_EQ(s.minDp, 3);
    EXPECT_EQ(s.hp, 300);
    EXPECT_EQ(s.armour, 20);
    EXPECT_EQ(s.strength, 15);
    EXPECT_EQ(s.mobility, 12);
    EXPECT_EQ(s.weight, 2 + 4 + 30 + 5 + 6 + 8);
    EXPECT_EQ(w.robotA.getPartSlots().get(kPartHand), 1);

    // "No part" counts nothing; an index beyond the table drops the line.
    settings("setparts -1 1 1 1 1 1");
    EXPECT_EQ(w.robotA.baseStatus().sensor, 0);
    EXPECT_EQ(w.robotA.getPartSlots().get(kPartSensor), -1);
    settings("setparts 1 1 1 1 1 300");
    EXPECT_EQ(w.robotA.getPartSlots().get(kPartSensor), -1);
    EXPECT_EQ(w.robotA.baseStatus().sensor, 0);

    // The sums stop at the int range.
    settings("setparts 2 2 -1 -1 -1 -1");
    EXPECT_EQ(w.robotA.baseStatus().weight, 2147483647);
    settings("setparts 3 3 -1 -1 -1 -1");
    EXPECT_EQ(w.robotA.baseStatus().weight, -2147483647 - 1);
}

TEST_F(MapSettingsTest, EncountersFieldAndLooks) {
    World& w = world();
    settings("setenemy slime 5 setenemy bat 9 enemyencounter 12 setend town 3 4 "
             "fieldName \226k\202\314\222\254 stPict pal.bmp light 10 20 30 40 rain 50 1 6 30 12" /* fieldName 北の町 stPict pal.bmp light 10 20 30 40 rain 50 1 6 30 12 */);
    EXPECT_EQ(w.encounters.count(), 2);
    EXPECT_STREQ(w.encounters.name(1), "bat");
    EXPECT_EQ(w.encounters.weight(1), 9);
    EXPECT_EQ(w.encounterRate, 12);
    EXPECT_STREQ(w.reviveMap, "town");
    EXPECT_EQ(w.reviveX, 3);
    EXPECT_EQ(w.reviveY, 4);
    EXPECT_STREQ(w.fieldName, "\226k\202\314\222\254" /* 北の町 */);
    EXPECT_STREQ(w.statusPicture, "pal.bmp");
    EXPECT_EQ(w.lightOverlay.red, 10);
    EXPECT_EQ(w.lightOverlay.alpha, 40);
    EXPECT_EQ(w.weather.active, 1);
    EXPECT_EQ(w.weather.settings.count, 50);
    EXPECT_EQ(w.weather.settings.dy, 6);
    EXPECT_EQ(w.weather.settings.length, 12);
    settings("rainStop");
    EXPECT_EQ(w.weather.active, 0);
}

TEST_F(MapSettingsTest, PicturesAndMusic) {
    World& w = world();
    settings("pictPos 7 2 3 pictWorld 7 1 pictVisible 7 5 pictSetVector 7 -1 2 pictMoveVector 7 1 "
             "pictAlpha 7 128 pictBright 7 1 2 3 pictPos 300 1 1 "
             "bgm town.mid r bgm town.mid c bgm other.mid x");
    EXPECT_EQ(w.pictures.tileX[7], 2);
    EXPECT_EQ(w.pictures.tileY[7], 3);
    EXPECT_EQ(w.pictures.world[7], 1);
    EXPECT_EQ(w.pictures.visible[7], 1);
    EXPECT_EQ(w.pictures.vectorX[7], -1);
    EXPECT_EQ(w.pictures.moving[7], 1);
    EXPECT_EQ(w.pictures.alpha[7], 128);
    EXPECT_EQ(w.pictures.brightBlue[7], 3);
    EXPECT_STREQ(w.fieldBgm.file, "town.mid");
    int plays = 0;
    for (const auto& entry : kit::musicLog()) plays += entry.file == "town.mid";
    EXPECT_EQ(plays, 1);  // "c" with the same file and an unknown mode do nothing
}

// "loadPict" lets go of the slot's picture before it loads, as the event
// command does: 330 lines on one slot hold one picture, not 330.
TEST_F(MapSettingsTest, LoadPictLetsGoOfTheSlotsPicture) {
    World& w = world();
    ASSERT_TRUE(testsupport::writeBmp("a.bmp", 3, 2, 0xFF0000u));
    ASSERT_TRUE(testsupport::writeBmp("b.bmp", 5, 4, 0x0000FFu));
    std::string lines;
    for (int i = 0; i < 330; ++i) lines += i % 2 ? "loadPict 5 a.bmp\n" : "loadPict 5 b.bmp\n";
    settings(lines);
    const int last = w.pictures.image[5];
    ASSERT_GE(last, 330);
    EXPECT_EQ(w.pictures.width[5], 3);
    int held = 0;
    for (int handle = last - 329; handle <= last; ++handle) {
        int width = 0, height = 0;
        KitGetImageSize(handle, &width, &height);
        held += width > 0;
    }
    EXPECT_EQ(held, 1);
    // A load that fails leaves the slot empty.
    settings("loadPict 5 none.bmp");
    EXPECT_EQ(w.pictures.image[5], -1);
    int width = 0, height = 0;
    KitGetImageSize(last, &width, &height);
    EXPECT_EQ(width, 0);
}

TEST_F(MapSettingsTest, IfBlocksSkipTokenByToken) {
    World& w = world();
    w.inventory.set(kInventoryMoney, 0, 50);
    settings("if money >= 100 setmoney 500 endif fieldName A");
    EXPECT_EQ(money(), 50);
    EXPECT_STREQ(w.fieldName, "A");
    w.inventory.set(kInventoryMoney, 0, 100);
    settings("if money >= 100 fieldName B endif endif");
    EXPECT_STREQ(w.fieldName, "B");

    // Nested: the inner "if" raises the depth even when it holds.
    settings("if 1 = 2 if 1 = 1 fieldName C endif fieldName D endif fieldName E");
    EXPECT_STREQ(w.fieldName, "E");
    // An argument that is the word "endif" closes the block.
    settings("if 1 = 2 fieldName endif fieldName F");
    EXPECT_STREQ(w.fieldName, "F");
    // A skipped command's arguments are passed over one by one, not with it.
    settings("if 1 = 2 sette 1 endif setmoney 7");
    EXPECT_EQ(money(), 7);
    // An operator of more than two characters, and an "if" never closed.
    settings("if 1 >== 1 fieldName G endif if 1 = 2 fieldName H");
    EXPECT_STREQ(w.fieldName, "F");
}

TEST_F(MapSettingsTest, IgnoredCommandsReadTheirArguments) {
    World& w = world();
    settings("setrobo fieldName 1 2 robomascot 5 robocall 6 fieldName kept");
    EXPECT_STREQ(w.fieldName, "kept");
    EXPECT_EQ(money(), 0);
}

// A number argument that cannot be read counts as 0, and the word that
// stopped it is read again as the next word; a command cut short by the end
// of the file takes 0 and empty texts.
TEST_F(MapSettingsTest, NumbersAreReadAsFormattedInput) {
    World& w = world();
    settings("robocall setmoney 33");
    EXPECT_EQ(money(), 33);
    settings("enemyencounter 12setmoney 9");
    EXPECT_EQ(w.encounterRate, 12);
    EXPECT_EQ(money(), 9);
    settings("enemyencounter lots setend");
    EXPECT_EQ(w.encounterRate, 0);
    EXPECT_STREQ(w.reviveMap, "");
}

TEST_F(MapSettingsTest, MissingFileChangesNothing) {
    World& w = world();
    w.readMapSettings("nothing.set");
    EXPECT_EQ(w.encounterRate, -1);
    EXPECT_STREQ(w.reviveMap, "start");
}
