/*
 * A counter raised by 20 per step. The box is fully black at level 255, after 13 steps, but the
 * fade only reports done after 30 steps, at level 600.
 */
#include "field/fade_overlay.h"

#include "app/int_math.h"
#include "field/field_units.h"
#include "platform/kit.h"

void FadeOverlay::start() { level = 0; }

void FadeOverlay::step() { level = intmath::saturatingAdd(level, 20); }

int FadeOverlay::isDone() const { return level > 599 ? 1 : 0; }

void FadeOverlay::reset() { level = 0; }

int FadeOverlay::alpha() const { return level < 255 ? level : 255; }

void FadeOverlay::draw() const {
    KitSetBlendMode(1, alpha());
    KitDrawBox(0, 0, field::kScreenWidth, field::kScreenHeight, KitMakeColor(0, 0, 0), 1);
    KitSetBlendMode(0, 0);
}
