// The view of the field: the map pixel at the screen's top-left corner and
// the size of the current map in pixels.
//
// The World owns the one camera. The pieces that place things on the screen
// (tile map, characters, pictures) do not keep a pointer to it: their draw
// operations take it as `const Camera&`, and the few operations that change
// it (the tile map giving it the map size, a character centring it) take it
// as `Camera&`. That keeps every piece free of hidden links and lets each be
// built and tested on its own.
#pragma once

class Camera {
public:
    int x;          // map x of the screen's left edge
    int y;          // map y of the screen's top edge
    int mapWidth;   // width of the current map in pixels
    int mapHeight;  // height of the current map in pixels

    // Position (0, 0) on a map of one screen (640 x 480).
    void reset();
    // Width clamped to 0..6400, height to 0..4800.
    void setMapSize(int width, int height);
    // The only clamped move: keeps the whole screen inside the map.
    void setPosition(int newX, int newY);
    // Moves the view without any clamp (screen shakes). The sums wrap
    // around the int range, so moving back by the same amounts always
    // returns the view to where it was.
    void moveBy(int dx, int dy);
    // Map pixels become screen pixels, in place.
    void toScreen(int& px, int& py) const;
    // The left-top corner of a map rectangle in screen pixels, in place.
    // False when no part of the rectangle can show on the screen; when
    // true, the corner lies near the screen, so adding the size is safe.
    bool rectToScreen(int& left, int& top, int width, int height) const;
};
