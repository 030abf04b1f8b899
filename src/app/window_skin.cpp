/*
 * Loads the nine-cell window skin and draws framed boxes from it. The centre cell fills the box
 * inset by 10 pixels, edges stretch between the 32-pixel corners, and corners come last, so frame
 * pieces cover the centre's edges.
 */
#include "app/window_skin.h"

#include "platform/kit.h"

namespace {

// Cells in row-major order as drawWindow uses them: 0..2 top row, 4 the centre, 6..8 bottom row.
int windowSkin[9];

}  // namespace

void loadWindowSkin() { KitLoadImageTiles("window.bmp", 9, 3, 3, 32, 32, windowSkin); }

void drawWindow(int x, int y, int w, int h) {
    KitDrawImageStretched(x + 10, y + 10, x + w - 10, y + h - 10, windowSkin[4], 0);
    KitDrawImageStretched(x + 32, y, x + w - 32, y + 32, windowSkin[1], 1);
    KitDrawImageStretched(x + 32, y + h - 32, x + w - 32, y + h, windowSkin[7], 1);
    KitDrawImageStretched(x, y + 32, x + 32, y + h - 32, windowSkin[3], 1);
    KitDrawImageStretched(x + w - 32, y + 32, x + w, y + h - 32, windowSkin[5], 1);
    KitDrawImageStretched(x, y, x + 32, y + 32, windowSkin[0], 1);
    KitDrawImageStretched(x + w - 32, y, x + w, y + 32, windowSkin[2], 1);
    KitDrawImageStretched(x, y + h - 32, x + 32, y + h, windowSkin[6], 1);
    KitDrawImageStretched(x + w - 32, y + h - 32, x + w, y + h, windowSkin[8], 1);
}
