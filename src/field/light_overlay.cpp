#include "field/light_overlay.h"

#include "field/field_units.h"
#include "platform/kit.h"

void LightOverlay::clear() { set(0, 0, 0, 0); }

void LightOverlay::set(int newRed, int newGreen, int newBlue, int newAlpha) {
    red = newRed;
    green = newGreen;
    blue = newBlue;
    alpha = newAlpha;
}

void LightOverlay::draw() const {
    // Blended at strength 0 (no light, as most maps have) the box changes no
    // pixel, and a full-screen blend is the dearest drawing of a field frame.
    if (alpha > 0) {
        KitSetBlendMode(1, alpha);
        KitDrawBox(0, 0, field::kScreenWidth, field::kScreenHeight, KitMakeColor(red, green, blue), 1);
    }
    KitSetBlendMode(0, 0);
}
