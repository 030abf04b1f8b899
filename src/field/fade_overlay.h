// The black fade of a map change: raised step by step over the field until
// the screen is black, then the new map is loaded and the fade cleared.
#pragma once

class FadeOverlay {
public:
    int level;  // darkness counter; 0 = no fade

    void start();
    // Raises the level by 20.
    void step();
    // 1 once the level has passed 599.
    int isDone() const;
    void reset();
    // Blend strength of the black box: the level, at most 255.
    int alpha() const;
    // A black full-screen box blended at alpha().
    void draw() const;
};
