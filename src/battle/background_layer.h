// A scrolling battle background: a picture drawn at twice its size along
// the top of the screen, moved sideways by `speed` pixels per draw and
// wrapped so that two copies always cover the gap the scroll opens.
#pragma once

class BackgroundLayer {
public:
    int picture;      // 0 or an invalid handle draws nothing
    double speed;     // pixels per draw; negative moves left
    double position;  // screen x of the main copy's left edge
    int width;        // the picture's size, taken when it loads
    int height;

    // No picture, position and speed 0, size 0.
    void reset();
    // Frees the picture; the layer draws nothing until the next load.
    void release();
    // Releases the old picture and loads the file; a picture that fails to
    // load leaves the handle -1 and the previous size.
    void load(const char* file);
    // A speed that is not finite (NaN, infinity) is taken as 0.
    void setSpeed(double newSpeed);
    // Draws the layer, then moves it by its speed.
    void draw();
};
