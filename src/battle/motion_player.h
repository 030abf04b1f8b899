// Battle motions: numbered frame sequences that place the acting robot's
// sprite and an effect sprite, pick their cells, play battle sounds and
// flash the screen. MotionPlayer holds all 300 motions of "motion.date",
// the after-image counts of "mOption.txt" and the state of the motion it
// is playing.
#pragma once

#include <cstddef>
#include <cstdint>

class MascotSprite;

constexpr int kMotionCount = 300;
constexpr int kMotionFrames = 300;

// One motion: frame f uses entry f of each per-frame array.
struct Motion {
    int32_t actorCell[kMotionFrames];   // -1: the acting robot draws nothing
    int32_t actorX[kMotionFrames];      // right side 480 + x, left side 160 - x
    int32_t actorY[kMotionFrames];      // 240 + y
    int32_t effectCell[kMotionFrames];  // -1: no effect
    int32_t effectX[kMotionFrames];
    int32_t effectY[kMotionFrames];
    int32_t sound[kMotionFrames];       // battle sound 0..299, -1 none
    int32_t length;                     // last frame shown: frames 0..length
    int32_t flash[kMotionFrames];       // 1: the screen is filled white

    // In the motion file: 2,401 little-endian int32 in the order above.
    static constexpr std::size_t kValueCount = 2401;
    static constexpr std::size_t kByteSize = kValueCount * 4;

    // Every frame empty (cells and sounds -1, offsets and flashes 0), length 30.
    void setDefaults();
    // The length as frames can use it: kept inside 0..299.
    int lastFrame() const;
};

// The record as the motion file holds it (kByteSize bytes).
void writeBytes(const Motion& motion, uint8_t* out);
// Reads the first `size` bytes of a record; the values that lie wholly in
// them are taken, the others keep what they held.
void readBytes(Motion& motion, const uint8_t* in, std::size_t size);

// The 300 battle sounds "Bsound%d.wav" that motions play.
constexpr int kBattleSoundCount = 300;
// Every handle := 0.
void clearBattleSounds();
// Frees each handle and loads "Bsound%d.wav" into it (-1 when missing).
void loadBattleSounds();
// The handle of sound n; 0 (silent) outside 0..299.
int battleSound(int n);

class MotionPlayer {
public:
    MascotSprite* rightSprite;   // the player's robot
    MascotSprite* leftSprite;    // the enemy
    MascotSprite* effectSprite;
    Motion motions[kMotionCount];
    int side;            // 0: the actor stands on the right, 1: on the left
    int motion;          // 0..299
    int tick;            // drawFrame calls since start, held once the motion is over
    int effectsEnabled;  // 1: effect sprite, sounds and flashes are shown
    int zanzou[kMotionCount];  // after-images of each motion

    // Default motions, no after-images, side, motion and tick 0;
    // effectsEnabled is left as it is.
    void init();
    // Reads "motion.date", then "mOption.txt"; when "motion.date" cannot be
    // opened it is written with the motions held (and no options are read).
    void load();
    // Writes the 300 motions to "motion.date"; nothing when it cannot be created.
    void save() const;
    // "zanzou <motion> <count>" lines of an options file; a missing file is skipped.
    void readOptions(const char* fileName);
    void attachSprites(MascotSprite* right, MascotSprite* left, MascotSprite* effect);
    void start(int m);             // clamped to 0..299; tick 0
    void setSide(int s);           // clamped to 0..1
    void setEffectsEnabled(int on);  // clamped to 0..1
    // Draws the current frame (after-images, both robots, the effect) and
    // plays its sound and flash; then advances the tick.
    void drawFrame();
    // 1 once every frame has been shown for its three calls.
    int isFinished() const;

private:
    // Places the acting robot's sprite and the effect sprite at frame f.
    void placeActor(MascotSprite& actor, const Motion& m, int f) const;
    void placeEffect(const Motion& m, int f) const;
};
