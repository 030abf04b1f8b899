// The 300 pictures that scripts and map settings place on the field.
//
// A slot's number decides its depth: 0..99 are drawn behind the tile map,
// 100..199 between the map's lower pass and the characters, 200..299 in
// front of everything else. A picture is anchored on a 32-pixel grid with a
// pixel offset; with `world` 1 it lies on the map and scrolls with the
// camera, otherwise it stays put on the screen. A moving picture adds its
// vector to its offset every drawn frame and wraps around the map's edges.
// A slot number outside 0..299 makes every operation do nothing.
#pragma once

#include <cstdint>

class Camera;
class TileMap;

class PictureLayer {
public:
    static constexpr int kSlotCount = 300;

    int image[kSlotCount];  // image handle; 0 = empty
    int tileX[kSlotCount];
    int tileY[kSlotCount];
    int world[kSlotCount];  // 1 = on the map, through the camera
    std::uint8_t visible[kSlotCount];
    int vectorX[kSlotCount];
    int vectorY[kSlotCount];
    int offsetX[kSlotCount];
    int offsetY[kSlotCount];
    std::uint8_t moving[kSlotCount];
    int width[kSlotCount];
    int height[kSlotCount];
    int alpha[kSlotCount];
    int brightRed[kSlotCount];
    int brightGreen[kSlotCount];
    int brightBlue[kSlotCount];

    // Every slot empty, at (0, 0), opaque, at full brightness.
    void init();
    // Releases every picture, then init().
    void clear();
    // Loads a picture into the slot and takes its size (a failed load keeps
    // the previous size). A picture already there is not released.
    void load(int s, const char* file);
    // Releases the slot's picture; its other settings stay.
    void remove(int s);
    // Anchor tile; the offset returns to 0.
    void setPosition(int s, int tx, int ty);
    void setWorld(int s, int w);
    void setVisible(int s, std::uint8_t v);
    void setVector(int s, int vx, int vy);
    void setMoving(int s, std::uint8_t m);
    void setAlpha(int s, int a);
    void setBright(int s, int r, int g, int b);

    // The three bands, each slot moved, wrapped and drawn.
    void drawBack(const Camera& camera, const TileMap& map);
    void drawMiddle(const Camera& camera, const TileMap& map);
    void drawFront(const Camera& camera, const TileMap& map);
    void drawOne(int s, const Camera& camera, const TileMap& map);

    // Moves the slot by its vector when it moves and wraps it around a map
    // of mapWidth x mapHeight pixels. Returns through px, py the position of
    // this frame, taken after the move and before the wrap.
    void advance(int s, int mapWidth, int mapHeight, int& px, int& py);
    // The slot's position (anchor plus offset) in its own coordinates.
    int positionX(int s) const;
    int positionY(int s) const;
    // True when the slot number names a slot.
    static bool isSlot(int s) { return s >= 0 && s < kSlotCount; }

private:
    void drawBand(int first, const Camera& camera, const TileMap& map);
};
