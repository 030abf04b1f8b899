// MascotSprite: a robot or effect of the battle screen. Its sheet
// "Bmascot%d.bmp" is one row of square cells (the side is the picture's
// height); a cell is drawn at twice its size, centred on the sprite's
// position, mirrored left to right when asked.
#pragma once

class MascotSprite {
public:
    static constexpr int kMaxCells = 300;

    int x;
    int y;
    int halfWidth;   // half the drawn width: the sheet's cell side
    int halfHeight;  // half the drawn height: the sheet's cell side
    int mirror;      // 0 normal, 1 mirrored left to right
    int cell;        // -1..299; -1 draws nothing
    int cells[kMaxCells];

    // Position, sizes, mirror and cell 0; no images.
    void init();
    // Releases the old cells and cuts "Bmascot%d.bmp" of n into cells. A
    // sheet that cannot be loaded leaves the sprite without images (its
    // sizes and cell stay); a sheet wider than 300 cells keeps the first 300.
    void loadSheet(int n);
    void setPosition(int newX, int newY);
    void setMirror(int m);  // clamped to 0..1
    void setCell(int i);    // clamped to -1..299
    void draw() const;
    void position(int& outX, int& outY) const;
    void drawnSize(int& w, int& h) const;

private:
    void releaseCells();
};
