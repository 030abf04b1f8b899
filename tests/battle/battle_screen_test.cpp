/*
 * Checks the battle screen's drawing pixel by pixel. SetUp writes solid-colour BMP pictures into
 * the headless folder, loads them as the HUD and battery pictures, and clears the screen, so a
 * pixel read back as 0 was not touched by the drawing. Each test builds robots with robotWith,
 * whose HP and DP are the effective values after damage and spending. It then calls one drawing
 * function and reads the colour at chosen points.
 */
#include <gtest/gtest.h>

#include <vector>

#include "battle/background_layer.h"
#include "battle/battery_meter.h"
#include "battle/battle_screen.h"
#include "battle/mascot_sprite.h"
#include "platform/kit.h"
#include "robots/robot.h"
#include "support/bmp_writer.h"
#include "support/headless_fixture.h"

namespace {

// Every picture has its own colour, so one pixel read tells which picture covered that point.
constexpr unsigned kHpBar = 0xFF8000;
constexpr unsigned kGauge = 0x00FFFF;
constexpr unsigned kWindow = 0x808080;
constexpr unsigned kCell = 0xFF0000;
constexpr unsigned kLastCells = 0x0000FF;  // columns 78 and 79 of the battery picture

// Sets a base HP and DP, then applies one change of minus damage and minus spent. For example,
// robotWith(10, 5, 0, 3) draws as DP 2.
Robot robotWith(int hp, int dp, int damage, int spent) {
    Robot robot;
    robot.init();
    RobotStatus base;
    base.hp = hp;
    base.dp = dp;
    robot.setBase(base, 1);
    RobotStatus change;
    change.hp = -damage;
    change.dp = -spent;
    robot.applyChange(change, 1);
    return robot;
}

class BattleScreenTest : public HeadlessTest {
protected:
    // Filled by SetUp and passed to every draw call; the battery window picture is taken from it
    // too.
    BattleHudPictures pictures{};

    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(testsupport::writeBmp("BhpBar.bmp", 8, 21, kHpBar));
        ASSERT_TRUE(testsupport::writeBmp("BacBar.bmp", 8, 4, kGauge));
        ASSERT_TRUE(testsupport::writeBmp("BbatteryWindow.bmp", 94, 32, kWindow));
        std::vector<uint32_t> cells(80 * 18, kCell);
        // The last two columns get their own colour, so a test can see where the picture's right
        // edge lands and whether it was cut off.
        for (int y = 0; y < 18; ++y) cells[static_cast<size_t>(y) * 80 + 78] = cells[static_cast<size_t>(y) * 80 + 79] = kLastCells;
        ASSERT_TRUE(testsupport::writeBmp("BbatteryMertor.bmp", 80, 18, cells));
        pictures = loadBattleHudPictures();  // no "BhpMertor.bmp": the frame draws nothing
        loadBatteryMeterPicture();
        KitClearScreen();
    }
};

}  // namespace

TEST_F(BattleScreenTest, HpAndGaugeBarsMirrorEachOther) {
    Robot player = robotWith(100, 5, 0, 0);  // full HP
    Robot enemy = robotWith(50, 5, 50, 0);   // HP 0
    // The player's bars start at 359 and grow rightwards; the enemy's end at 281 and grow
    // leftwards. A full gauge is 211 pixels wide, so the enemy's half gauge covers 106 pixels,
    // 176..281.
    drawHpHud(player, enemy, 100.0, 50.0, pictures);
    // Player's HP bar x 359..508, y 38..58; the enemy's has no width.
    EXPECT_EQ(pixel(359, 38), kHpBar);
    EXPECT_EQ(pixel(508, 58), kHpBar);
    EXPECT_EQ(pixel(509, 40), 0u);
    EXPECT_EQ(pixel(358, 40), 0u);
    EXPECT_EQ(pixel(281, 40), 0u);
    // Full player gauge: 211 pixels from 359; half enemy gauge 176..281; y 66..69.
    EXPECT_EQ(pixel(569, 66), kGauge);
    EXPECT_EQ(pixel(570, 66), 0u);
    EXPECT_EQ(pixel(176, 69), kGauge);
    EXPECT_EQ(pixel(281, 69), kGauge);
    EXPECT_EQ(pixel(175, 66), 0u);
    EXPECT_EQ(pixel(300, 70), 0u);

    KitClearScreen();
    drawHpHud(robotWith(100, 5, 100, 0), robotWith(80, 5, 0, 0), 0.0, 0.0, pictures);
    EXPECT_EQ(pixel(358, 40), kHpBar);  // HP 0: one pixel at 358
    EXPECT_EQ(pixel(359, 40), 0u);
    EXPECT_EQ(pixel(131, 40), kHpBar);  // full enemy bar: x 131..281, y 38..57
    EXPECT_EQ(pixel(281, 57), kHpBar);
    EXPECT_EQ(pixel(281, 58), 0u);
    EXPECT_EQ(pixel(130, 40), 0u);
    EXPECT_EQ(pixel(358, 66), 0u);      // empty gauges draw nothing
    EXPECT_EQ(pixel(281, 66), 0u);
}

TEST_F(BattleScreenTest, BatteryMetersFillFromOppositeSidesAndHideWhileBlind) {
    // With side 0 the cells run rightwards from 455 at 16 pixels per DP. DP 2 covers 455..486, so
    // 487 still shows the window.
    drawBatteryMeter(448, 348, robotWith(10, 5, 0, 3), 0, 0, pictures.batteryWindowPicture);  // DP 2
    EXPECT_EQ(pixel(448, 348), kWindow);
    EXPECT_EQ(pixel(455, 355), kCell);
    EXPECT_EQ(pixel(486, 372), kCell);
    EXPECT_EQ(pixel(487, 355), kWindow);

    struct Case {
        int dp;
        int firstColumnX;  // column 78 - 16 * DP lands at 107 + that column
    };
    // The worked column is 107 + 78 - 16 × DP. For DP 1 that is 107 + 62 = 169; for DP 5 it is
    // 107.
    for (Case c : {Case{0, 185}, Case{1, 169}, Case{5, 107}}) {
        KitClearScreen();
        drawBatteryMeter(192, 348, robotWith(10, c.dp, 0, 0), 1, 0, pictures.batteryWindowPicture);
        SCOPED_TRACE(c.dp);
        EXPECT_EQ(pixel(99, 348), kWindow);
        EXPECT_EQ(pixel(c.firstColumnX, 355), c.dp == 0 ? kLastCells : kCell);
        EXPECT_EQ(pixel(c.firstColumnX - 1, 355), kWindow);
        // Columns 78.. lie at 185..: shown up to DP 4, cut off at 5.
        EXPECT_EQ(pixel(185, 355), c.dp < 5 ? kLastCells : kWindow);
        EXPECT_EQ(pixel(184, 355), c.dp == 0 ? kWindow : kCell);
        EXPECT_EQ(pixel(187, 355), kWindow);
    }

    KitClearScreen();
    // Both calls draw the same full robot at the enemy's place. Neither the fifth argument of 2
    // nor a fourth argument of 7 leaves any pixel of the window or cells on the screen.
    drawBatteryMeter(192, 348, robotWith(10, 5, 0, 0), 1, 2, pictures.batteryWindowPicture);
    drawBatteryMeter(192, 348, robotWith(10, 5, 0, 0), 7, 0, pictures.batteryWindowPicture);
    EXPECT_EQ(pixel(99, 348), 0u);
    EXPECT_EQ(pixel(150, 355), 0u);
}

TEST_F(BattleScreenTest, SceneLeavesOutTheSideWhoseEndingPlays) {
    ASSERT_TRUE(testsupport::writeBmp("Bmascot1.bmp", 4, 4, 0xFFFFFF));
    MascotSprite player{}, enemy{};
    player.init();
    enemy.init();
    player.loadSheet(1);
    enemy.loadSheet(1);
    BackgroundLayer layers[8];
    for (BackgroundLayer& layer : layers) layer.reset();
    Robot a = robotWith(10, 5, 0, 0);
    Robot b = robotWith(10, 5, 0, 0);
    BattleSceneView view{0, &a, &b, 0.0, 0.0, 0, &player, &enemy, layers, pictures};

    // Phase 0 draws both sprites. Phase 3 leaves out the one at 480 and phase 4 the one at 160.
    // The battery window at 448 is drawn in all three phases.
    for (int phase : {0, 3, 4}) {
        KitClearScreen();
        player.setCell(5);  // the scene puts both back to their resting cell 0
        enemy.setCell(-1);
        view.phase = phase;
        drawBattleScene(view);
        SCOPED_TRACE(phase);
        EXPECT_EQ(pixel(480, 240), phase == 3 ? 0u : 0xFFFFFFu);
        EXPECT_EQ(pixel(160, 240), phase == 4 ? 0u : 0xFFFFFFu);
        EXPECT_EQ(pixel(448, 348), kWindow);
    }
}
