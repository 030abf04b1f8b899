// The battle scene: the two robots in their resting cell, the layers in
// front of them, both DP meters and the HP HUD (HP frame, HP bars,
// action-gauge bars, HP numbers). The Battle passes in what it holds.
#pragma once

struct Robot;
class MascotSprite;
class BackgroundLayer;

// The HUD pictures, loaded once by the battle's set-up.
struct BattleHudPictures {
    int hpFramePicture;        // "BhpMertor.bmp"
    int hpBarPicture;          // "BhpBar.bmp"
    int gaugeBarPicture;       // "BacBar.bmp"
    int batteryWindowPicture;  // "BbatteryWindow.bmp"
};

// Loads the four HUD pictures, in the order above.
BattleHudPictures loadBattleHudPictures();

// Everything the scene reads from the Battle.
struct BattleSceneView {
    int phase;              // Gphase: the defeat leaves out the player, the victory the enemy
    const Robot* playerRobot;
    const Robot* enemy;
    double playerGauge;     // 0..100
    double enemyGauge;
    int blindTurns;         // above 0: the enemy's DP meter is hidden
    MascotSprite* playerSprite;
    MascotSprite* enemySprite;
    BackgroundLayer* layers;  // the eight layers; 4..7 are drawn in front
    BattleHudPictures pictures;
};

// Screen places of the scene.
constexpr int kPlayerMascotX = 480;
constexpr int kEnemyMascotX = 160;
constexpr int kMascotY = 240;
constexpr int kPlayerMeterX = 448;
constexpr int kEnemyMeterX = 192;
constexpr int kMeterY = 348;

// The mascots (each unless its side's ending phase), then the foreground.
void drawBattleScene(const BattleSceneView& view);
// The foreground, in front of the mascots or of a motion: layers 4..7, both
// DP meters and the HP HUD.
void drawBattleForeground(const BattleSceneView& view);
// One side's DP meter at (x, y): side 0 the player's (window at (x, y),
// cells filling from the left), side 1 the enemy's (window at (x - 93, y),
// cells filling from the right; nothing while blindTurns is above 0). Any
// other side draws nothing.
void drawBatteryMeter(int x, int y, const Robot& robot, int side, int blindTurns, int batteryWindowPicture);
// The HP frame at (64, 32), the four bars and the two HP numbers.
void drawHpHud(const Robot& playerRobot, const Robot& enemy, double playerGauge, double enemyGauge,
               const BattleHudPictures& pictures);
