/*
 * Holds the map pixel at the screen's top-left corner and the map size. setMapSize has to come
 * before setPosition, because the position clamp uses the size. moveBy then shifts the view
 * without a clamp. The two conversions subtract in long long, so far-off map coordinates cannot
 * overflow before they are saturated or culled.
 */
#include "field/camera.h"

#include <algorithm>

#include "app/int_math.h"
#include "field/field_units.h"

void Camera::reset() {
    x = 0;
    y = 0;
    mapWidth = field::kScreenWidth;
    mapHeight = field::kScreenHeight;
}

void Camera::setMapSize(int width, int height) {
    width = intmath::clamp(width, 0, 6400);
    height = intmath::clamp(height, 0, 4800);
    mapWidth = width;
    mapHeight = height;
}

void Camera::setPosition(int newX, int newY) {
    // The upper bound keeps a full screen inside the map: on a 1280-wide map, x stays within
    // 0..640.
    newX = intmath::clamp(newX, 0, mapWidth - field::kScreenWidth);
    newY = intmath::clamp(newY, 0, mapHeight - field::kScreenHeight);
    x = newX;
    y = newY;
}

void Camera::moveBy(int dx, int dy) {
    x = intmath::wrappingAdd(x, dx);
    y = intmath::wrappingAdd(y, dy);
}

void Camera::toScreen(int& px, int& py) const {
    px = intmath::saturate(static_cast<long long>(px) - x);
    py = intmath::saturate(static_cast<long long>(py) - y);
}

bool Camera::rectToScreen(int& left, int& top, int width, int height) const {
    const long long l = static_cast<long long>(left) - x;
    const long long t = static_cast<long long>(top) - y;
    // A size may be negative (a mirrored picture): the span runs either way.
    const auto misses = [](long long start, int size, int screen) {
        // A span misses when it ends at or before 0 or starts at or after the screen edge. Start
        // -50 with size 40 ends at -10 and misses; start 10 with size -40 covers -30..10 and
        // shows.
        return std::max(start, start + size) <= 0 || std::min(start, start + size) >= screen;
    };
    if (misses(l, width, field::kScreenWidth) || misses(t, height, field::kScreenHeight)) return false;
    left = static_cast<int>(l);
    top = static_cast<int>(t);
    return true;
}
