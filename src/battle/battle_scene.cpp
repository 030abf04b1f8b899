// The Battle's scene drawing: hands what the scene reads to the battle
// screen's drawing functions.
#include "battle/battle.h"
#include "battle/battle_screen.h"

BattleSceneView Battle::sceneView() {
    BattleSceneView view;
    view.phase = Gphase;
    view.playerRobot = playerRobot;
    view.enemy = &enemy;
    view.playerGauge = playerGauge;
    view.enemyGauge = enemyGauge;
    view.blindTurns = blindTurns;
    view.playerSprite = &playerSprite;
    view.enemySprite = &enemySprite;
    view.layers = layers;
    view.pictures = hudPictures;
    return view;
}

void Battle::drawScene() { drawBattleScene(sceneView()); }

void Battle::drawForeground() { drawBattleForeground(sceneView()); }
