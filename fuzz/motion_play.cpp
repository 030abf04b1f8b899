/*
 * Keeps one battle stage, built on first use, whose motion player drives a right robot, a mirrored
 * left robot and an effect sprite. loadMotions resets the player and reads its motions, and
 * playMotion plays one motion to its end, then a damage number.
 */
#include "motion_play.h"

#include "app/digits.h"
#include "battle/mascot_sprite.h"

namespace fuzz {
namespace {

struct Stage {
    MotionPlayer player;
    MascotSprite right;
    MascotSprite left;
    MascotSprite effect;

    Stage() {
        right.init();
        right.loadSheet(1);
        left.init();
        left.loadSheet(0);
        left.setMirror(1);
        effect.init();
        effect.loadSheet(0);
        player.attachSprites(&right, &left, &effect);
    }
};

Stage& stage() {
    static Stage* const shared = new Stage();  // 8 MB of motions
    return *shared;
}

}  // namespace

MotionPlayer& loadMotions() {
    MotionPlayer& player = stage().player;
    player.init();
    player.setEffectsEnabled(1);
    player.load();
    return player;
}

void playMotion(int m, int side) {
    Stage& s = stage();
    s.player.setSide(side);
    s.player.start(m);
    while (!s.player.isFinished()) s.player.drawFrame();
    int x = 0;
    int y = 0;
    (side == 0 ? s.right : s.left).position(x, y);
    startNumberPopup(x, 240, 123, "White");
    while (drawNumberPopup()) {
    }
}

}  // namespace fuzz
