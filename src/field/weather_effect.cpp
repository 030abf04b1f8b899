#include "field/weather_effect.h"

#include <climits>
#include <cmath>

#include "app/int_math.h"
#include "field/field_units.h"
#include "platform/kit.h"

namespace {

constexpr int kRainBlend = 120;

int truncatedCoordinate(double v) {
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(v);  // toward zero
}

}  // namespace

void RainSettings::reset() {
    count = 0;
    dx = 0;
    dy = 0;
    maxAge = 0;
    length = 15;
}

bool RainDrop::streakEnd(int& endX, int& endY) const {
    const double n = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
    if (n == 0.0) {
        return false;
    }
    endX = truncatedCoordinate(x + static_cast<double>(length) * dx / n);
    endY = truncatedCoordinate(y + static_cast<double>(length) * dy / n);
    return true;
}

void RainDrop::draw() const {
    int endX = 0;
    int endY = 0;
    if (streakEnd(endX, endY)) {
        KitDrawLine(x, y, endX, endY, KitMakeColor(255, 255, 255));
    }
}

WeatherEffect::WeatherEffect() : random(KitRandom) { settings.reset(); }

void WeatherEffect::reset() {
    settings.reset();
    active = 0;
}

int WeatherEffect::dropCountFor(int count) {
    count = intmath::clamp(count, 0, kMaxDrops);
    return count;
}

void WeatherEffect::seed(RainDrop& drop) {
    drop.x = random(field::kScreenWidth);
    drop.y = random(field::kScreenHeight);
    drop.age = random(10);
}

void WeatherEffect::start() {
    dropCount = dropCountFor(settings.count);
    for (int i = 0; i < dropCount; ++i) {
        RainDrop& drop = drops[i];
        drop.dx = settings.dx;
        drop.dy = settings.dy;
        seed(drop);
        drop.length = settings.length;
    }
    active = 1;
}

void WeatherEffect::advanceDrops() {
    for (int i = 0; i < dropCount; ++i) {
        RainDrop& drop = drops[i];
        drop.x = intmath::saturatingAdd(drop.x, settings.dx);
        drop.y = intmath::saturatingAdd(drop.y, settings.dy);
        drop.age = intmath::saturatingAdd(drop.age, 1);
        if (drop.age > settings.maxAge) {
            seed(drop);
        }
    }
}

void WeatherEffect::draw() {
    if (!active) return;
    KitSetBlendMode(1, kRainBlend);
    for (int i = 0; i < dropCount; ++i) {
        drops[i].draw();
    }
    advanceDrops();
    KitSetBlendMode(0, kRainBlend);
}

void WeatherEffect::stop() { active = 0; }
