// The scene "Walk": the player walks tile by tile, steps on touch events,
// talks to the character in front, opens the field menu and meets random
// battles. Each of these may change the scene; once it is no longer
// "Walk", the later ones in the frame do not run.
#include <cstring>
#include <string>

#include "app/input.h"
#include "app/sound.h"
#include "app/sjis.h"
#include "field/world.h"
#include "platform/kit.h"

namespace {

// movePlayer resets stepCount to 0 once it reaches this value, so the counter stays within
// 0..2000.
constexpr int kStepWrap = 2000;

bool isScene(const char* scene, const char* name) { return std::strcmp(scene, name) == 0; }

}  // namespace

void World::playerTile(int& tx, int& ty) const {
    // This is the tile holding the player's top-left pixel; for a big player it is the upper-left
    // of its four tiles.
    tx = characters[0].x / field::kTileSize;
    ty = characters[0].y / field::kTileSize;
}

void World::updateWalk() {
    FieldCharacter& player = characters[0];
    // Every check below except the move waits until the player stands still on a tile. Each one
    // rechecks the scene, because the check before it may have left Walk.
    const bool moving = player.step() != 0;

    // Compared without overflow: the rate comes from a data file.
    if (!moving && isScene(sceneName, "Walk") && encounterRate > -1 &&
        static_cast<long long>(encounterRate) + encounterBonus == stepCount) {
        // With rate 20 and bonus 2, the battle starts when the player stands still with stepCount
        // at 22.
        startRandomBattle();
    }
    if (!moving && isScene(sceneName, "Walk") && getButton("Button2") == 1) {
        changeScene("Menu");
        fieldMenu.resetCursor();
        messageWindow.setPosition(80, 350);
        menuState = 0;
        playSoundEffect("kettei");
    }
    if (!moving && isScene(sceneName, "Walk")) checkTouchEvent();
    if (!moving && isScene(sceneName, "Walk")) talk();
    if (isScene(sceneName, "Walk")) movePlayer();
    drawField();
}

void World::startRandomBattle() {
    fieldBgm.stop();
    // KitRandom(3) gives the next battle 0..3 extra steps, and stepCount restarts so the count
    // begins anew.
    encounterBonus = KitRandom(3);
    stepCount = 0;
    const std::string file = std::string(encounters.pick()) + ".ene";
    battle.setPlayerRobot(currentRobot);
    battle.loadEnemy(file.c_str());
    // sceneName is set directly rather than through changeScene, so methodStep is left as it is.
    sjis::copy(sceneName, "Battle");
    sjis::copy(returnScene, "Walk");
}

void World::checkTouchEvent() {
    int tx = 0, ty = 0;
    playerTile(tx, ty);
    const bool big = characters[0].isBig() != 0;
    // A big player stands on four tiles; it runs their event only when all
    // four carry the same one.
    const int cells[4][2] = {{tx + 1, ty}, {tx + 1, ty + 1}, {tx, ty + 1}, {tx, ty}};
    char label[TileGrid::kLabelSize];
    // The label is empty when the tile has no event or its event already ran during this stay.
    tileGrid.getTileEvent(tx, ty, label);
    if (big) {
        for (const auto& cell : cells) {
            char other[TileGrid::kLabelSize];
            tileGrid.getTileEvent(cell[0], cell[1], other);
            if (std::strcmp(other, label) != 0) {
                label[0] = '\0';
                break;
            }
        }
    }
    if (label[0] == '\0') return;

    selectScriptForLabel(label);
    // When jumpToFlag returns 0 the tile is not marked done, so the check repeats on later frames.
    if (currentScript->jumpToFlag(label) == 0) return;
    if (big) {
        // Marking the tiles done keeps the event from running again while the player stays; a step
        // clears the flags.
        for (const auto& cell : cells) tileGrid.setDone(cell[0], cell[1]);
    } else {
        tileGrid.setDone(tx, ty);
    }
    sjis::copy(sceneName, "Event");
}

void World::talk() {
    FieldCharacter& player = characters[0];
    if (player.isMoving() || getButton("Button1") != 1) return;
    int tx = 0, ty = 0;
    playerTile(tx, ty);
    const int d = player.getDirection();
    const bool big = player.isBig() != 0;

    // The tile or tiles faced, and where the character there turns.
    int first[2], second[2];
    int turn = 0;
    // Directions are 0 up, 1 right, 2 down and 3 left, matching kDx and kDy in movePlayer. turn is
    // the opposite direction, so the other character faces the player.
    switch (d) {
        case 0:
            first[0] = tx, first[1] = ty - 1;
            second[0] = tx + 1, second[1] = ty - 1;
            turn = 2;
            break;
        case 1:
            // A big player spans tx and tx + 1, so the tile in front of it to the right is tx + 2.
            first[0] = big ? tx + 2 : tx + 1, first[1] = ty;
            second[0] = tx + 2, second[1] = ty + 1;
            turn = 3;
            break;
        case 2:
            first[0] = tx, first[1] = big ? ty + 2 : ty + 1;
            second[0] = tx + 1, second[1] = ty + 2;
            turn = 0;
            break;
        default:
            first[0] = tx - 1, first[1] = ty;
            second[0] = tx - 1, second[1] = ty + 1;
            turn = 1;
            break;
    }
    int found = tileGrid.lookAt(first[0], first[1]);
    // A big player faces two tiles; the second one is asked only when nobody stands on the first.
    if (big && found == -1) found = tileGrid.lookAt(second[0], second[1]);
    // -1 means nobody is there; the upper bound keeps found a valid index into characters.
    if (found < 0 || found >= kCharacterCount) return;

    FieldCharacter& other = characters[found];
    other.setDirection(turn);
    char label[FieldCharacter::kLabelSize];
    other.getEventLabel(label);
    if (label[0] == '\0') return;
    selectScriptForLabel(label);
    if (currentScript->jumpToFlag(label) != 0) changeScene("Event");
}

void World::movePlayer() {
    FieldCharacter& player = characters[0];
    // The wrap happens on the next call, so stepCount can briefly hold 2000 after a step.
    if (stepCount >= kStepWrap) stepCount = 0;

    if (!player.isMoving()) {
        int tx = 0, ty = 0;
        playerTile(tx, ty);
        const int px = player.x;
        const int py = player.y;
        const int mapW = tileMap.pixelWidth();
        const int mapH = tileMap.pixelHeight();
        // Holding Button3 doubles a small player's speed from 4 to 8; a big player always moves at
        // 4.
        const int speed = getButton("Button3") >= 1 ? 8 : 4;

        // The first held direction decides, blocked or not.
        int d = -1;
        if (getButton("Up") > 0) {
            d = 0;
        } else if (getButton("Down") > 0) {
            d = 2;
        } else if (getButton("Right") > 0) {
            d = 1;
        } else if (getButton("Left") > 0) {
            d = 3;
        }

        // A tile the player may enter: no wall and nobody else standing there.
        auto free = [this](int x, int y) {
            const int who = tileGrid.characterAt(x, y);
            // Index 0 is the player, so the player's own tiles never block it.
            return tileMap.isWall(x, y) == 0 && (who == -1 || who == 0);
        };

        if (d < 0) {
            player.stopWalk();
        } else if (!player.isBig()) {
            player.setDirection(d);
            static constexpr int kDx[4] = {0, 1, 0, -1};
            static constexpr int kDy[4] = {-1, 0, 1, 0};
            // The edge test uses the player's pixels. On a 20-tile map (640 pixels wide), a small
            // player at x 608 cannot go right, since 608 is not below 640 - 32.
            const bool inside = (d == 0 && py > 0) || (d == 2 && py < mapH - 32) ||
                                (d == 1 && px < mapW - 32) || (d == 3 && px > 0);
            if (inside && free(tx + kDx[d], ty + kDy[d])) {
                player.startMove(d, speed);
                // Any step clears every done flag, so touch events can run again once the player
                // has moved.
                tileGrid.clearAllDone();
                ++stepCount;
            }
        } else {
            player.setDirection(d);
            // The two tiles entered and the two tiles left, per direction.
            int enter[2][2], leave[2][2];
            bool inside = false;
            switch (d) {
                case 0:
                    inside = py > 0;
                    enter[0][0] = tx, enter[0][1] = ty - 1, enter[1][0] = tx + 1, enter[1][1] = ty - 1;
                    leave[0][0] = tx, leave[0][1] = ty + 1, leave[1][0] = tx + 1, leave[1][1] = ty + 1;
                    break;
                case 2:
                    inside = py < mapH - 64;
                    enter[0][0] = tx, enter[0][1] = ty + 2, enter[1][0] = tx + 1, enter[1][1] = ty + 2;
                    leave[0][0] = tx, leave[0][1] = ty, leave[1][0] = tx + 1, leave[1][1] = ty;
                    break;
                case 1:
                    inside = px < mapW - 64;
                    enter[0][0] = tx + 2, enter[0][1] = ty, enter[1][0] = tx + 2, enter[1][1] = ty + 1;
                    leave[0][0] = tx, leave[0][1] = ty, leave[1][0] = tx, leave[1][1] = ty + 1;
                    break;
                default:
                    inside = px > 0;
                    enter[0][0] = tx - 1, enter[0][1] = ty, enter[1][0] = tx - 1, enter[1][1] = ty + 1;
                    leave[0][0] = tx + 1, leave[0][1] = ty, leave[1][0] = tx + 1, leave[1][1] = ty + 1;
                    break;
            }
            if (inside && free(enter[0][0], enter[0][1]) && free(enter[1][0], enter[1][1])) {
                player.startMove(d, 4);
                // A big step clears the done flags of only the two tiles it leaves; the tiles it
                // still stands on keep theirs.
                tileGrid.clearDone(leave[0][0], leave[0][1]);
                tileGrid.clearDone(leave[1][0], leave[1][1]);
                ++stepCount;
            }
        }
    }
    // The camera follows the player on every frame, moving or not.
    player.centreCamera(camera);
}
