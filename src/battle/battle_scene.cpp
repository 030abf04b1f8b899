// Stand-in for the battle scene drawing until the scene's own file lands:
// the two mascots at rest and the foreground layers; no HUD.
#include "battle/battle.h"

void Battle::drawScene() {
    if (Gphase != 3) {
        playerSprite.setCell(0);
        playerSprite.setPosition(480, 240);
        playerSprite.draw();
    }
    if (Gphase != 4) {
        enemySprite.setCell(0);
        enemySprite.setPosition(160, 240);
        enemySprite.draw();
    }
    for (int i = 4; i < kLayerCount; ++i) layers[i].draw();
    drawBatteryMeter(448, 348, *playerRobot, 0);
    drawBatteryMeter(192, 348, enemy, 1);
    drawHpHud();
}

void Battle::drawBatteryMeter(int, int, const Robot&, int) {}

void Battle::drawHpHud() {}
