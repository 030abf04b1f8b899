// A walking sprite of the field: the player or one of the map's characters.
//
// It stands on a tile (x, y are the map pixels of the tile's top-left),
// faces a direction (0 up, 1 right, 2 down, 3 left), steps one tile at a
// time with a walk animation, and can drop in from above (walk-in) or leave
// upwards (walk-out). It is drawn in two halves: the upper half (head and
// body) above its tile and the lower half (legs) on it, so that the field can
// draw every lower half before any upper half.
//
// Its sheet is "Wchara%d.bmp" (cells of 24 x 16) or, for a big character
// covering 2 x 2 tiles, "WcharaB%d.bmp" (cells of 48 x 32): 3 columns of step
// poses by 8 rows, row 2d the upper and row 2d + 1 the lower halves of
// direction d. Cells are drawn at twice their size.
#pragma once

#include <cstdint>

class Camera;

class FieldCharacter {
public:
    static constexpr int kFrameCount = 24;
    static constexpr int kLabelSize = 64;
    enum Effect : int { kWalkIn = 0, kWalkOut = 2 };

    // A rectangle in map pixels.
    struct Rect {
        int left;
        int top;
        int width;
        int height;
    };

    int x;
    int y;
    int direction;
    int walkCounter;  // walk animation counter 0..31
    int moving;       // 1 while a one-tile step is under way
    int frames[kFrameCount];
    int visible;
    int mascot;  // sheet number 0..299
    int stretchX;
    int stretchY;
    int offsetY;
    int effectPhase;
    int effect;
    int speed;
    std::uint8_t effectDone;
    std::uint8_t big;
    char label[kLabelSize];

    // Releases the sheet and returns to a hidden, unlabelled character at
    // (0, 0) facing up. The effect kind and the speed are kept.
    void reset();

    // Puts the character on a tile (clamped to 0..299). A step it was taking
    // ends there (a countdown can start an event mid-step): going on would
    // carry it from the new tile onto the next one without a wall test.
    void setTile(int tx, int ty);
    void getPosition(int& px, int& py) const;
    void setDirection(int d);  // clamped to 0..3
    int getDirection() const { return direction; }
    // "ON" shows, "OFF" hides, any other text changes nothing.
    void setVisible(const char* text);
    int isVisible() const { return visible; }
    // Decides the sheet size that the next setMascot loads.
    void setBig(std::uint8_t value);
    std::uint8_t isBig() const { return big; }
    void setMascot(int n);  // clamped to 0..299, loads the sheet
    int getMascot() const { return mascot; }
    void loadSheet(int n);
    void setEventLabel(const char* text);
    void getEventLabel(char (&out)[kLabelSize]) const;

    // Starts a one-tile step in direction d when the character is visible
    // and stands on a tile; on a visible character between tiles only the
    // speed changes.
    void startMove(int d, int newSpeed);
    // One frame of the step: 1 while it goes on, 0 once landed or idle.
    int step();
    int isMoving() const { return moving; }
    // Runs the walk animation on to its next standing pose.
    void stopWalk();

    void startEffect(int kind);
    void stepEffect();
    std::uint8_t isEffectDone() const { return effectDone; }

    void drawLower(const Camera& camera) const;
    void drawUpper(const Camera& camera) const;
    // Puts the centre of the character's tile (of its 2 x 2 block when big)
    // on the screen centre, within the camera's clamp.
    void centreCamera(Camera& camera) const;

    // Step pose column of the walk animation: 0 left, 1 standing, 2 right.
    int walkColumn() const;
    int upperFrame() const;
    int lowerFrame() const;
    // Where the halves are drawn, in map pixels, effects included.
    Rect upperRect() const;
    Rect lowerRect() const;

private:
    void releaseFrames();
    void drawHalf(const Camera& camera, const Rect& rect, int frame) const;
};
