// A full-screen colour tint drawn over the field every field frame.
#pragma once

class LightOverlay {
public:
    int red;
    int green;
    int blue;
    int alpha;  // 0 invisible .. 255 opaque

    void clear();
    // Stores the values unchanged; the kit decides what out-of-range colour
    // components give and clamps the blend strength.
    void set(int newRed, int newGreen, int newBlue, int newAlpha);
    void draw() const;
};
