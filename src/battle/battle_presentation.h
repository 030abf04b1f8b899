// The battle's presentation pieces, as the Battle uses them: the motion
// player, the mascot sprites, the DP charge box, the start transition, the
// background layers and the battery meter picture.
//
// Each piece lives in its own header (motion_player.h, mascot_sprite.h,
// dp_charge_box.h, battle_start_transition.h, background_layer.h,
// battery_meter.h). Until a piece's header is in the tree, a stand-in with
// the same operations takes its place here: it keeps the piece's state and
// timing but draws and plays nothing.
#pragma once

#include <cstdio>

#if __has_include("battle/motion_player.h")
#include "battle/motion_player.h"
#else
class MascotSprite;
// Stand-in: each motion lasts 31 frames of three calls (the default motion).
class MotionPlayer {
public:
    void init() { side_ = 0; motion_ = 0; tick_ = 0; }
    void load() {}
    void attachSprites(MascotSprite*, MascotSprite*, MascotSprite*) {}
    void start(int m) { motion_ = m < 0 ? 0 : (m > 299 ? 299 : m); tick_ = 0; }
    void setSide(int s) { side_ = s < 0 ? 0 : (s > 1 ? 1 : s); }
    void setEffectsEnabled(int on) { effectsEnabled_ = on < 0 ? 0 : (on > 1 ? 1 : on); }
    void drawFrame() { if (tick_ / 3 <= 30) ++tick_; }
    int isFinished() const { return 30 < tick_ / 3 ? 1 : 0; }

private:
    int side_ = 0;
    int motion_ = 0;
    int tick_ = 0;
    int effectsEnabled_ = 0;
};
inline void clearBattleSounds() {}
inline void loadBattleSounds() {}
#endif

#if __has_include("battle/mascot_sprite.h")
#include "battle/mascot_sprite.h"
#else
// Stand-in: keeps the place, cell and mirror; draws nothing.
class MascotSprite {
public:
    void init() { x_ = y_ = halfWidth_ = halfHeight_ = mirror_ = cell_ = 0; }
    void loadSheet(int) {}
    void setPosition(int x, int y) { x_ = x; y_ = y; }
    void setMirror(int m) { mirror_ = m < 0 ? 0 : (m > 1 ? 1 : m); }
    void setCell(int i) { cell_ = i < -1 ? -1 : (i > 299 ? 299 : i); }
    void draw() {}
    void position(int& x, int& y) const { x = x_; y = y_; }
    void drawnSize(int& w, int& h) const { w = 2 * halfWidth_; h = 2 * halfHeight_; }

private:
    int x_ = 0, y_ = 0, halfWidth_ = 0, halfHeight_ = 0, mirror_ = 0, cell_ = 0;
};
#endif

#if __has_include("battle/dp_charge_box.h")
#include "battle/dp_charge_box.h"
#else
// Stand-in: the level between 0 and the maximum; draws nothing.
class DpChargeBox {
public:
    void init() { level_ = maximum_ = x_ = y_ = 0; title_[0] = '\0'; }
    void setPosition(int x, int y) { x_ = x; y_ = y; }
    void setMaximum(int n) { maximum_ = n; }
    void resetLevel() { level_ = 0; }
    bool raise() {
        ++level_;
        if (level_ > maximum_) { level_ = maximum_; return false; }
        return true;
    }
    bool lower() {
        --level_;
        if (level_ < 0) { level_ = 0; return false; }
        return true;
    }
    int level() const { return level_; }
    void setTitle(const char* text) { std::snprintf(title_, sizeof title_, "%s", text); }
    void draw() {}

private:
    int level_ = 0, maximum_ = 0, x_ = 0, y_ = 0;
    char title_[64] = {};
};
#endif

#if __has_include("battle/battle_start_transition.h")
#include "battle/battle_start_transition.h"
#else
// Stand-in: done after 50 updates, as the real transition.
class BattleStartTransition {
public:
    void init() { done_ = 0; count_ = 0; }
    void restart() { done_ = 0; count_ = 0; }
    void update() { if (++count_ >= 50) done_ = 1; }
    unsigned char isDone() const { return done_; }

private:
    unsigned char done_ = 0;
    int count_ = 0;
};
#endif

#if __has_include("battle/background_layer.h")
#include "battle/background_layer.h"
#else
// Stand-in: keeps the speed; no picture.
class BackgroundLayer {
public:
    void reset() { speed_ = 0.0; }
    void release() {}
    void load(const char*) {}
    void setSpeed(double speed) { speed_ = speed; }
    void draw() {}

private:
    double speed_ = 0.0;
};
#endif

#if __has_include("battle/battery_meter.h")
#include "battle/battery_meter.h"
#else
inline void loadBatteryMeterPicture() {}
inline int batteryMeterPicture() { return -1; }
#endif
