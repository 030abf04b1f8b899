// The DP charge box: the player picks how many DP levels go into an attack
// or into evasion. The box keeps its level between 0 and a maximum and
// draws itself (window, blinking arrows, battery cells, title box); the
// turns pay and refund the DP and read the level.
#pragma once

class DpChargeBox {
public:
    int level_;
    int maximum;
    int x;
    int y;
    char title[64];
    int blink;  // 0..82; the arrows show while it is 40 or less

    // level, maximum, position and blink 0; title "".
    void init();
    void setPosition(int newX, int newY);
    // Unchecked; the level does not change.
    void setMaximum(int n);
    void resetLevel();
    // One level up; false (and the level put at the maximum) when that would
    // pass the maximum.
    bool raise();
    // One level down; false (and the level 0) when that would go below 0.
    bool lower();
    int level() const { return level_; }
    // Copies a Shift-JIS text into the title, cut to 63 bytes.
    void setTitle(const char* text);
    // Draws one frame of the box and advances the blink counter.
    void draw();
};
