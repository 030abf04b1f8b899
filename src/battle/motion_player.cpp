/*
 * Plays one battle motion at a time. start picks a motion and sets the tick to 0. Each drawFrame
 * call shows frame tick / 3, so every frame lasts three calls, and the tick stops advancing once
 * the last frame has had its three calls. Sound handles live in a file-wide table that
 * loadBattleSounds fills and battleSound reads when a frame names a sound. The side decides which
 * attached robot acts and mirrors placement around x 480 or 160. After-image counts replay earlier
 * frames of the robot and the effect in darker shades beneath the current one.
 */
#include "battle/motion_player.h"

#include <cstdio>

#include "battle/mascot_sprite.h"
#include "platform/kit.h"
#include "app/int_math.h"

namespace {

// Handles indexed by battle sound number; a handle of 0 is what battleSound hands out for numbers
// outside the table.
int battleSounds[kBattleSoundCount];

// Screen centre of a frame's offset: the right side counts from x 480
// rightwards, the left side from x 160 leftwards (its robot is mirrored).
int placeX(int side, int offset) {
    // Saturating sums keep an extreme offset from wrapping: offset 20 gives x 500 on side 0 and x
    // 140 on side 1.
    return side == 0 ? intmath::saturatingAdd(480, offset)
                     : intmath::saturatingAdd(160, intmath::saturatingNegate(offset));
}

int placeY(int offset) { return intmath::saturatingAdd(240, offset); }

// After-image i (0 = the newest) is drawn darker by 40 per step; the counts
// of the options file may go past the sixth image, which stays black.
int afterImageBrightness(int i) {
    // Worked values: i 0 gives 215, i 5 gives 15, i 6 gives -25, which is clamped to 0.
    int b = 255 - 40 * (i + 1);
    return b < 0 ? 0 : b;
}

}  // namespace

void Motion::setDefaults() {
    for (int f = 0; f < kMotionFrames; ++f) {
        actorCell[f] = -1;
        actorX[f] = 0;
        actorY[f] = 0;
        effectCell[f] = -1;
        effectX[f] = 0;
        effectY[f] = 0;
        sound[f] = -1;
        flash[f] = 0;
    }
    // Length 30 means frames 0..30 are shown, which is 93 drawFrame calls.
    length = 30;
}

// A length read from the file may be anything, so it is clamped before it indexes the per-frame
// arrays; a negative length shows frame 0 only.
int Motion::lastFrame() const { return intmath::clamp(length, 0, kMotionFrames - 1); }

void clearBattleSounds() {
    for (int& handle : battleSounds) handle = 0;
}

void loadBattleSounds() {
    for (int n = 0; n < kBattleSoundCount; ++n) {
        // The handle held before is deleted first, so calling this again replaces each sound
        // instead of keeping the old one.
        KitDeleteSound(battleSounds[n], 0);
        char file[64];
        std::snprintf(file, sizeof file, "Bsound%d.wav", n);
        battleSounds[n] = KitLoadSound(file);
    }
}

int battleSound(int n) { return n >= 0 && n < kBattleSoundCount ? battleSounds[n] : 0; }

void MotionPlayer::init() {
    for (Motion& m : motions) m.setDefaults();
    for (int& count : zanzou) count = 0;
    side = 0;
    motion = 0;
    tick = 0;
}

void MotionPlayer::attachSprites(MascotSprite* right, MascotSprite* left, MascotSprite* effect) {
    rightSprite = right;
    leftSprite = left;
    effectSprite = effect;
}

void MotionPlayer::start(int m) {
    // Clamped so that drawFrame and isFinished always index an existing motion.
    motion = intmath::clamp(m, 0, kMotionCount - 1);
    tick = 0;
}

void MotionPlayer::setSide(int s) { side = intmath::clamp(s, 0, 1); }

void MotionPlayer::setEffectsEnabled(int on) { effectsEnabled = intmath::clamp(on, 0, 1); }

void MotionPlayer::placeActor(MascotSprite& actor, const Motion& m, int f) const {
    actor.setPosition(placeX(side, m.actorX[f]), placeY(m.actorY[f]));
    actor.setCell(m.actorCell[f]);
}

void MotionPlayer::placeEffect(const Motion& m, int f) const {
    if (!effectSprite) return;
    effectSprite->setPosition(placeX(side, m.effectX[f]), placeY(m.effectY[f]));
    effectSprite->setCell(m.effectCell[f]);
    effectSprite->setMirror(side == 1 ? 1 : 0);
}

void MotionPlayer::drawFrame() {
    // The fields are public, so the index is clamped again here rather than trusted.
    const Motion& m = motions[intmath::clamp(motion, 0, kMotionCount - 1)];
    const int last = m.lastFrame();
    // Three calls per frame: tick 7 shows frame 2. After the motion ends, f is held at the last
    // frame, so that frame stays on screen.
    int f = tick / 3;
    if (f > last) f = last;
    // Only frames 0..f have an after-image to show.
    int images = zanzou[intmath::clamp(motion, 0, kMotionCount - 1)];
    // The cap keeps f - i at 0 or above: at f 1 with 4 after-images, only frames 1 and 0 are
    // replayed.
    if (images > f + 1) images = f + 1;

    // Side 0 means the right sprite acts; the other robot is still drawn, but without motion data.
    MascotSprite* actor = side == 0 ? rightSprite : leftSprite;
    MascotSprite* other = side == 0 ? leftSprite : rightSprite;

    if (actor) {
        // Image i shows frame f - i, so image 0 is the current frame at brightness 215. Brightness
        // is reset after each draw, so later draws come out at full strength.
        for (int i = 0; i < images; ++i) {
            int b = afterImageBrightness(i);
            KitSetDrawBrightness(b, b, b);
            placeActor(*actor, m, f - i);
            actor->draw();
            KitSetDrawBrightness(255, 255, 255);
        }
        // The loop left the sprite at an older frame; it is put back on frame f before the
        // full-brightness draw.
        placeActor(*actor, m, f);
    }
    placeEffect(m, f);
    // The idle robot is drawn first, so the acting one covers it.
    if (other) other->draw();
    if (actor) actor->draw();

    if (effectSprite) {
        for (int i = 0; i < images; ++i) {
            int b = afterImageBrightness(i);
            KitSetDrawBrightness(b, b, b);
            placeEffect(m, f - i);
            effectSprite->draw();
            KitSetDrawBrightness(255, 255, 255);
        }
        placeEffect(m, f);
    }

    // Only the current effect, the sound and the flash depend on this switch; the effect's
    // after-images above are drawn either way.
    if (effectsEnabled == 1) {
        if (effectSprite) effectSprite->draw();
        if (m.sound[f] != -1) KitPlaySound(battleSound(m.sound[f]), 1, 1);
        if (m.flash[f] == 1) KitDrawBox(0, 0, 640, 480, KitMakeColor(255, 255, 255), 1);
    }

    // The tick stops at 3 * (last + 1), e.g. 93 for last 30, which keeps isFinished true and the
    // final frame showing.
    if (tick / 3 <= last) ++tick;
}

int MotionPlayer::isFinished() const {
    const Motion& m = motions[intmath::clamp(motion, 0, kMotionCount - 1)];
    // With last 30, this returns 1 from tick 93 on.
    return m.lastFrame() < tick / 3 ? 1 : 0;
}
