// A new game's world and the order in which a map is loaded.
#include <gtest/gtest.h>

#include <cstring>

#include "app/sound.h"
#include "support/world_fixture.h"

namespace {

class WorldInitTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        writeFile("start.map", mapText(30, 20));
        writeFile("comon.eve", "flag *common end");
    }
};

}  // namespace

TEST_F(WorldInitTest, NewGameState) {
    writeFile("start.set", "setch 0 3 4 2 0 fieldName town");
    World& w = world();
    w.init();
    EXPECT_STREQ(w.sceneName, "Walk");
    EXPECT_STREQ(w.mapName, "start");
    EXPECT_STREQ(w.reviveMap, "start");
    EXPECT_EQ(w.reviveX, 0);
    EXPECT_EQ(w.currentRobot, &w.robotA);
    EXPECT_EQ(w.currentScript, &w.mapScript);
    EXPECT_EQ(w.stat, 0);
    EXPECT_EQ(w.countdownState, 0);
    EXPECT_EQ(w.fade.level, 0);
    EXPECT_STREQ(w.statusPicture, "blueValdrenStatus.BMP");
    EXPECT_STREQ(w.fieldName, "town");
    EXPECT_STREQ(w.commonScript.param[0][0], "*common");
    EXPECT_STREQ(w.fieldMenu.texts[3][0], "\225\302\202\266\202\351" /* 閉じる */);
    EXPECT_EQ(w.fieldMenu.itemCount, 4);
    EXPECT_STREQ(w.maintenanceList.title, "\203\201\203\223\203e\203i\203\223\203X" /* メンテナンス */);
    EXPECT_STREQ(w.maintenanceList.texts[5][0], "\203\214\203b\203O\203\202\201[\203^" /* レッグモータ */);
    EXPECT_EQ(w.saveSlotList.itemCount, 8);
    EXPECT_EQ(w.battle.inventory, &w.inventory);
    EXPECT_EQ(w.battle.playerRobot, &w.robotA);
    // The settings file placed the player; the camera centres on it.
    EXPECT_TRUE(w.characters[0].isVisible());
    EXPECT_EQ(w.characters[0].x, 96);
    EXPECT_EQ(w.characters[0].getDirection(), 2);
    EXPECT_EQ(w.camera.mapWidth, 960);
    EXPECT_EQ(w.camera.x, 0);
    EXPECT_GE(w.stepCount, 0);
    EXPECT_LE(w.stepCount, 3);
}

TEST_F(WorldInitTest, WithoutSettingsThePlayerStaysHidden) {
    World& w = world();
    w.init();
    EXPECT_FALSE(w.characters[0].isVisible());
    EXPECT_EQ(w.characters[0].x, 0);
    EXPECT_EQ(w.encounterRate, -1);
}

TEST_F(WorldInitTest, MapLoadResetsTheOldMapBeforeTheSettingsRun) {
    writeFile("start.set",
              "setch 0 3 4 2 0 setch 5 20 10 0 0 setce 5 hello sette 2 2 touch "
              "enemyencounter 10 setenemy slime 5 int v set v 9 light 1 2 3 4 rain 5 1 1 5 5 "
              "pictPos 3 4 5");
    writeFile("start.eve", "flag hello end flag touch end");
    // The second map's settings see a clean map: its character 6 stands
    // where the first map's character 5 stood, and an "if" on a variable
    // the first map declared.
    writeFile("second.map", mapText(20, 15));
    writeFile("second.set", "setch 6 20 10 1 0 if v = 9 pictPos 8 1 1 endif");
    World& w = world();
    w.init();
    EXPECT_EQ(w.tileGrid.characterAt(20, 10), 5);  // registered after the settings
    EXPECT_EQ(w.mapScript.jumpToFlag("touch"), 1);
    EXPECT_EQ(w.encounterRate, 10);

    w.characters[0].setTile(7, 8);
    w.changeScene("Event");
    w.methodStep = 3;
    w.loadMap("second");
    EXPECT_STREQ(w.mapName, "second");
    EXPECT_STREQ(w.sceneName, "Walk");
    EXPECT_EQ(w.methodStep, 0);
    EXPECT_EQ(w.encounterRate, -1);
    EXPECT_EQ(w.encounters.count(), 0);
    EXPECT_FALSE(w.characters[5].isVisible());
    EXPECT_STREQ(w.characters[5].label, "");
    EXPECT_EQ(w.tileGrid.characterAt(20, 10), 6);  // the new map's character, not the old one
    char label[64];
    w.tileGrid.getTileEvent(2, 2, label);
    EXPECT_STREQ(label, "");
    EXPECT_EQ(w.mapScript.jumpToFlag("touch"), 0);
    EXPECT_EQ(w.pictures.tileX[3], 0);  // cleared
    EXPECT_EQ(w.pictures.tileX[8], 1);  // placed by the new settings
    // Kept across the load: the player, the variables, light and rain.
    EXPECT_EQ(w.characters[0].x, 7 * 32);
    EXPECT_EQ(w.characters[0].getDirection(), 2);
    EXPECT_EQ(w.variables.get("v"), 9);
    EXPECT_EQ(w.lightOverlay.alpha, 4);
    EXPECT_EQ(w.weather.active, 1);
    EXPECT_EQ(w.camera.mapWidth, 640);
}

TEST_F(WorldInitTest, OverlongMapNamesFailLikeMissingFiles) {
    World& w = world();
    w.init();
    const std::string name(300, 'm');
    w.loadMap(name.c_str());
    EXPECT_STREQ(w.sceneName, "Walk");
    EXPECT_EQ(std::strlen(w.mapName), 63u);
}
