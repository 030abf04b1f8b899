// The window skin: nine 32 x 32 cells of "window.bmp" from which every
// framed box of the game is drawn.
#pragma once

void loadWindowSkin();
// Draws a box with its top-left at (x, y), w x h pixels: the centre
// stretched without the colour key, then edges and corners keyed.
void drawWindow(int x, int y, int w, int h);
