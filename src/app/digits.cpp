#include "app/digits.h"

#include <cstdio>
#include <cstring>

#include "app/int_math.h"
#include "app/sjis.h"
#include "platform/kit.h"

namespace {

constexpr int kWhiteCells = 11;
constexpr int kSeparatorCell = 10;
constexpr int kHpCells = 10;

int whiteDigits[kWhiteCells];
int hpDigits[kHpCells];
NumberPopup numberPopup;
Countdown countdown;

// Size of one countdown character: the white digits drawn at half size so
// that minutes, separator and seconds sit side by side inside the screen.
constexpr int kCountdownGlyph = 20;

}  // namespace

void loadNumberImages() {
    KitLoadImageTiles("NumberW.bmp", kWhiteCells, kWhiteCells, 1, 40, 40, whiteDigits);
    KitLoadImageTiles("BhpNumber.bmp", kHpCells, kHpCells, 1, 9, 16, hpDigits);
    numberPopup = NumberPopup{};
}

void drawNumber(int value, int x, int y, int centred, const char* style) {
    char number[16];
    int length = std::snprintf(number, sizeof number, "%d", value);
    // Places come from data (a motion's offsets place the damage number), so
    // they are summed wide and brought back into the int range; a digit that
    // far out is off the screen either way.
    long long left = x;
    if (centred > 0) left -= length * 40 / 2;
    const auto at = [](long long v) { return intmath::saturate(v); };
    bool white = std::strcmp(style, "White") == 0;
    bool hp = std::strcmp(style, "battleHP") == 0;
    for (int i = 0; i < length; ++i) {
        // Only digits have cells; a minus sign is skipped.
        if (number[i] < '0' || number[i] > '9') continue;
        int d = number[i] - '0';
        if (white)
            KitDrawImageStretched(at(left + 40 * i), y, at(left + 40 * i + 40), at(y + 40LL), whiteDigits[d], 1);
        else if (hp)
            KitDrawImage(at(left + 11 * i - 11 * length), y, hpDigits[d], 1);
    }
}

void startNumberPopup(int x, int y, int value, const char* style) {
    numberPopup.x = x;
    numberPopup.y = y;
    numberPopup.value = value;
    sjis::copy(numberPopup.style, style);
    numberPopup.frames = 59;
}

bool drawNumberPopup() {
    if (numberPopup.frames >= 55 && numberPopup.frames <= 59)
        numberPopup.y -= 5;
    else if (numberPopup.frames >= 50 && numberPopup.frames <= 54)
        numberPopup.y += 5;
    numberPopup.frames -= 1;
    drawNumber(numberPopup.value, numberPopup.x, numberPopup.y, 1, numberPopup.style);
    return numberPopup.frames > 0;
}

const NumberPopup& getNumberPopup() { return numberPopup; }

void setCountdown(int minutes, int seconds) {
    countdown.minutes = minutes;
    countdown.seconds = seconds;
    countdown.frames = 60;
}

void tickCountdown() {
    countdown.frames -= 1;
    if (countdown.frames >= 0) return;
    countdown.frames = 59;
    countdown.seconds -= 1;
    if (countdown.seconds >= 0) return;
    countdown.minutes -= 1;
    if (countdown.minutes >= 0) countdown.seconds = 59;
}

void getCountdown(int* minutes, int* seconds, int* frames) {
    *minutes = countdown.minutes;
    *seconds = countdown.seconds;
    *frames = countdown.frames;
}

void drawCountdown(int x, int y) {
    // Minutes, separator and the seconds (at least two digits; a script may
    // set 100 or more) on a 20-pixel step, the whole ending at x and
    // standing on y.
    char minutes[16];
    char seconds[16];
    const int lm = std::snprintf(minutes, sizeof minutes, "%d", countdown.minutes < 0 ? 0 : countdown.minutes);
    const int ls = std::snprintf(seconds, sizeof seconds, "%02d", countdown.seconds < 0 ? 0 : countdown.seconds);
    const int g = kCountdownGlyph;
    int x0 = x - g * (lm + 1 + ls);
    int y0 = y - g;
    auto glyph = [&](int cell, int left) { KitDrawImageStretched(left, y0, left + g, y0 + g, whiteDigits[cell], 1); };
    for (int i = 0; i < lm; ++i) glyph(minutes[i] - '0', x0 + g * i);
    glyph(kSeparatorCell, x0 + g * lm);
    for (int i = 0; i < ls; ++i) glyph(seconds[i] - '0', x0 + g * (lm + 1 + i));
}
