/*
 * Draws rain as blended line streaks. start copies the settings' direction and length into up to
 * kMaxDrops drops and scatters them. Each draw then draws every drop, clipped to a margin around
 * the screen, and moves it by the settings' current dx and dy. The motion reads the settings on
 * every frame, but the streak direction was copied at start. So changing the settings without a
 * new start changes how drops move but not how they are drawn. Drops older than maxAge are
 * re-seeded at random.
 */
#include "field/weather_effect.h"

#include <algorithm>
#include <cmath>

#include "app/int_math.h"
#include "field/field_units.h"
#include "platform/kit.h"

namespace {

constexpr int kRainBlend = 120;
// Streaks are cut to the screen and this many pixels around it.
constexpr int kStreakMargin = 2;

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
    // With dx 3, dy 4 and length 15 the norm is 5, so the end lies 9 pixels right of and 12 pixels
    // below the start.
    endX = intmath::truncated(x + static_cast<double>(length) * dx / n);
    endY = intmath::truncated(y + static_cast<double>(length) * dy / n);
    return true;
}

bool RainDrop::visiblePart(int& x1, int& y1, int& x2, int& y2) const {
    if (!streakEnd(x2, y2)) return false;
    x1 = x;
    y1 = y;
    const auto inside = [](int px, int py) {
        return px >= -kStreakMargin && px <= field::kScreenWidth + kStreakMargin && py >= -kStreakMargin &&
               py <= field::kScreenHeight + kStreakMargin;
    };
    if (inside(x1, y1) && inside(x2, y2)) return true;  // drawn as it is
    // Cut to the box around the screen (Liang-Barsky): the parameters t0..t1
    // of the streak's points that lie inside it.
    const double sx = x1, sy = y1;
    const double ddx = static_cast<double>(x2) - sx, ddy = static_cast<double>(y2) - sy;
    double t0 = 0.0, t1 = 1.0;
    // Take a streak from (-50, 100) to (10, 100). cut(-60, -48) gives t = 0.8 and raises t0, so x1
    // becomes -50 + 0.8 * 60 = -2, the edge of the margin.
    const auto cut = [&](double p, double q) {  // keeps the points where p * t <= q
        if (p == 0.0) return q >= 0.0;
        const double t = q / p;
        if (p < 0.0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    const double lo = -kStreakMargin;
    const double hiX = field::kScreenWidth + kStreakMargin, hiY = field::kScreenHeight + kStreakMargin;
    if (!cut(-ddx, sx - lo) || !cut(ddx, hiX - sx) || !cut(-ddy, sy - lo) || !cut(ddy, hiY - sy)) return false;
    // A cut end lies in the margin, off the screen, so the line's missing
    // end point loses nothing.
    if (t1 < 1.0) {
        x2 = static_cast<int>(std::lround(sx + t1 * ddx));
        y2 = static_cast<int>(std::lround(sy + t1 * ddy));
    }
    if (t0 > 0.0) {
        x1 = static_cast<int>(std::lround(sx + t0 * ddx));
        y1 = static_cast<int>(std::lround(sy + t0 * ddy));
    }
    return true;
}

void RainDrop::draw() const {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (visiblePart(x1, y1, x2, y2)) {
        KitDrawLine(x1, y1, x2, y2, KitMakeColor(255, 255, 255));
    }
}

WeatherEffect::WeatherEffect() : random(KitRandom) { settings.reset(); }

void WeatherEffect::reset() {
    settings.reset();
    active = 0;
}

int WeatherEffect::dropCountFor(int count) {
    // A negative count gives 0, and 5000 gives 2000.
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
        // Saturating adds keep position and age from overflowing when a drop is never re-seeded.
        drop.x = intmath::saturatingAdd(drop.x, settings.dx);
        drop.y = intmath::saturatingAdd(drop.y, settings.dy);
        drop.age = intmath::saturatingAdd(drop.age, 1);
        // With maxAge 0, as after reset, a drop is re-seeded on every frame.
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
    // Mode 0 is set afterwards so drawing after the rain is not blended.
    KitSetBlendMode(0, kRainBlend);
}

void WeatherEffect::stop() { active = 0; }
