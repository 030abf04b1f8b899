// The opening of every battle: the "bstart" sound, three white flashes over
// the field, then black stripes closing in from both sides until the screen
// is black (50 updates from restart).
#pragma once

#include <cstdint>

class BattleStartTransition {
public:
    uint8_t done;  // 1 once the stripes have closed
    int state;     // 0 play the sound, 1 white flashes, 2 closing stripes
    int counter;   // state 1: flashes counted; state 2: stripe length in pixels
    int tick;      // state 1: frame 0..3 within the current flash

    void init();     // state 1 (one-time set-up)
    void restart();  // state 0 (start of each battle's intro)
    // One frame: advances and draws.
    void update();
    uint8_t isDone() const { return done; }
};
