#include "battle/battle_screen.h"

#include "app/digits.h"
#include "battle/background_layer.h"
#include "battle/battle.h"
#include "battle/battery_meter.h"
#include "battle/mascot_sprite.h"
#include "platform/kit.h"
#include "app/int_math.h"
#include "robots/robot.h"

using intmath::truncated;

namespace {

constexpr int kHudX = 64;
constexpr int kHudY = 32;
constexpr int kCellWidth = 16;
// DP beyond this shows no more cells on any real meter picture; holding the
// meter's sums to it keeps them far inside the int range.
constexpr int kMeterDpLimit = 65535;

// Effective HP over base HP; a robot without base HP (an enemy file with no
// status line) shows an empty bar.
double hpRatio(const Robot& robot) {
    int base = robot.baseStatus().hp;
    if (base <= 0) return 0.0;
    return static_cast<double>(robot.effectiveStatus().hp) / base;
}

}  // namespace

BattleHudPictures loadBattleHudPictures() {
    BattleHudPictures p;
    p.hpFramePicture = KitLoadImage("BhpMertor.bmp");
    p.hpBarPicture = KitLoadImage("BhpBar.bmp");
    p.gaugeBarPicture = KitLoadImage("BacBar.bmp");
    p.batteryWindowPicture = KitLoadImage("BbatteryWindow.bmp");
    return p;
}

void drawBatteryMeter(int x, int y, const Robot& robot, int side, int blindTurns, int batteryWindowPicture) {
    const int dp = intmath::clamp(robot.effectiveStatus().dp, 0, kMeterDpLimit);
    if (side == 0) {
        KitDrawImage(x, y, batteryWindowPicture, 1);
        KitDrawImagePart(x + 7, y + 7, 0, 0, kCellWidth * dp, 18, batteryMeterPicture(), 1, 0);
    } else if (side == 1 && blindTurns <= 0) {
        // Column n of the picture always lands at x - 85 + n; more DP
        // uncovers more columns towards the picture's left.
        KitDrawImage(x - 93, y, batteryWindowPicture, 1);
        KitDrawImagePart(x - 87 + kCellWidth * (5 - dp), y + 7, 78 - kCellWidth * dp, 0, 80, 18,
                         batteryMeterPicture(), 1, 0);
    }
}

void drawHpHud(const Robot& playerRobot, const Robot& enemy, double playerGauge, double enemyGauge,
               const BattleHudPictures& pictures) {
    const int X = kHudX;
    const int Y = kHudY;
    const double pHp = hpRatio(playerRobot);
    const double pG = playerGauge / 100.0;
    const double eHp = hpRatio(enemy);
    const double eG = enemyGauge / 100.0;

    KitDrawImage(X, Y, pictures.hpFramePicture, 1);
    // The bars are drawn upside down, and the player's also mirrored, so the
    // two sides mirror each other about the middle of the HUD.
    KitDrawImageStretched(truncated(X + 294 + 151 * pHp), Y + 27, X + 295, Y + 6, pictures.hpBarPicture, 1);
    KitDrawImageStretched(truncated(X + 295 + 211 * pG), Y + 38, X + 295, Y + 34, pictures.gaugeBarPicture, 1);
    drawNumber(playerRobot.effectiveStatus().hp, X + 503, Y + 8, 0, "battleHP");
    KitDrawImageStretched(truncated(X + 67 + 151 * (1 - eHp)), Y + 26, X + 218, Y + 6, pictures.hpBarPicture, 1);
    KitDrawImageStretched(truncated(X + 7 + 211 * (1 - eG)), Y + 38, X + 218, Y + 34, pictures.gaugeBarPicture,
                          1);
    drawNumber(enemy.effectiveStatus().hp, X + 57, Y + 8, 0, "battleHP");
}

void drawBattleScene(const BattleSceneView& view) {
    if (view.phase != kPhaseDefeat && view.playerSprite) {
        view.playerSprite->setCell(0);
        view.playerSprite->setPosition(kPlayerMascotX, kMascotY);
        view.playerSprite->draw();
    }
    if (view.phase != kPhaseVictory && view.enemySprite) {
        view.enemySprite->setCell(0);
        view.enemySprite->setPosition(kEnemyMascotX, kMascotY);
        view.enemySprite->draw();
    }
    drawBattleForeground(view);
}

void drawBattleForeground(const BattleSceneView& view) {
    if (view.layers)
        for (int i = 4; i < 8; ++i) view.layers[i].draw();
    if (!view.playerRobot || !view.enemy) return;
    drawBatteryMeter(kPlayerMeterX, kMeterY, *view.playerRobot, 0, view.blindTurns,
                     view.pictures.batteryWindowPicture);
    drawBatteryMeter(kEnemyMeterX, kMeterY, *view.enemy, 1, view.blindTurns, view.pictures.batteryWindowPicture);
    drawHpHud(*view.playerRobot, *view.enemy, view.playerGauge, view.enemyGauge, view.pictures);
}
