#include "field/fade_overlay.h"

#include "field/field_units.h"
#include "platform/kit.h"

void FadeOverlay::start() { level = 0; }

void FadeOverlay::step() { level = field::addSaturating(level, 20); }

int FadeOverlay::isDone() const { return level > 599 ? 1 : 0; }

void FadeOverlay::reset() { level = 0; }

int FadeOverlay::alpha() const { return level < 255 ? level : 255; }

void FadeOverlay::draw() const {
    KitSetBlendMode(1, alpha());
    KitDrawBox(0, 0, field::kScreenWidth, field::kScreenHeight, KitMakeColor(0, 0, 0), 1);
    KitSetBlendMode(0, 0);
}
