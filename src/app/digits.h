// Numbers drawn as pictures: digit sheets, the bouncing number popup and
// the countdown of the event scripts.
#pragma once

// Cuts "NumberW.bmp" (11 cells of 40 x 40: digits and ':') and
// "BhpNumber.bmp" (10 cells of 9 x 16) and clears the popup.
void loadNumberImages();

// Draws the decimal digits of value (0 or more) in the style "White"
// (40 x 40 digits from x rightwards) or "battleHP" (9 x 16 digits
// right-aligned on 11-pixel steps ending at x). Other styles draw nothing.
void drawNumber(int value, int x, int y, int centred, const char* style);

struct NumberPopup {
    int value;
    int x;
    int y;
    char style[64];
    int frames;
};

void startNumberPopup(int x, int y, int value, const char* style);
// One frame of the popup; true while draws remain.
bool drawNumberPopup();
const NumberPopup& getNumberPopup();

struct Countdown {
    int minutes;
    int seconds;
    int frames;
};

void setCountdown(int minutes, int seconds);
void tickCountdown();
void getCountdown(int* minutes, int* seconds, int* frames);
// Draws minutes, ':' and the seconds (two digits at least, all of them when
// there are more) ending near (x, y), above it.
void drawCountdown(int x, int y);
