/*
 * Keeps the DP charge level within 0..maximum and draws the box each frame. raise and lower move
 * one step and return false at a bound. draw advances a blink counter shared by both arrows, shows
 * battery cells for the level, and places a title window, sized to its text, above the box.
 */
#include "battle/dp_charge_box.h"

#include <cstring>

#include "app/game_texts.h"
#include "app/sjis.h"
#include "app/window_skin.h"
#include "battle/battery_meter.h"
#include "platform/kit.h"

namespace {

constexpr int kBlinkPeriodEnd = 82;  // the counter runs 0..82
constexpr int kArrowsShownUpTo = 40;
constexpr int kRightArrowBound = 5;  // no right arrow from this level on, whatever the maximum

}  // namespace

void DpChargeBox::init() {
    level_ = 0;
    maximum = 0;
    x = 0;
    y = 0;
    blink = 0;
    sjis::copy(title, "");
}

void DpChargeBox::setPosition(int newX, int newY) {
    x = newX;
    y = newY;
}

void DpChargeBox::setMaximum(int n) { maximum = n; }

void DpChargeBox::resetLevel() { level_ = 0; }

bool DpChargeBox::raise() {
    // Compared before adding, so that no level can overflow.
    if (level_ >= maximum) {
        level_ = maximum;
        return false;
    }
    ++level_;
    return true;
}

bool DpChargeBox::lower() {
    if (level_ <= 0) {
        level_ = 0;
        return false;
    }
    --level_;
    return true;
}

void DpChargeBox::setTitle(const char* text) { sjis::copy(title, text ? text : ""); }

void DpChargeBox::draw() {
    drawWindow(x, y, 182, 74);
    // Under the evasion title the left arrow shows from level 1; under any other title it shows
    // only from level 2.
    const int lowestWithLeftArrow = std::strcmp(title, texts::kEvasion) == 0 ? 0 : 1;
    // blink takes every value 0..82 once in each 83 frames, so the arrows show for 41 of them.
    if (++blink > kBlinkPeriodEnd) blink = 0;
    const bool arrowsShown = blink <= kArrowsShownUpTo;
    const int white = KitMakeColor(255, 255, 255);
    if (level_ > lowestWithLeftArrow && arrowsShown)
        KitDrawTriangle(x + 20, y + 38, x + 36, y + 30, x + 36, y + 46, white, 1);
    if (level_ > 0)
        KitDrawImagePart(x + 52, y + 30, 0, 0, batteryCellsWidth(level_), 18, batteryMeterPicture(), 1, 0);
    if (level_ < kRightArrowBound && arrowsShown)
        KitDrawTriangle(x + 162, y + 38, x + 146, y + 30, x + 146, y + 46, white, 1);
    // Adds 20 pixels on each side of the text, which is drawn 20 pixels in.
    const int titleWidth = KitGetTextWidth(title) + 40;
    drawWindow(x, y - 36, titleWidth, 36);
    KitDrawTextFormat(x + 20, y - 26, KitMakeColor(240, 240, 240), "%s", title);
}
