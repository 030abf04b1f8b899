#include "field/camera.h"

#include "field/field_units.h"

void Camera::reset() {
    x = 0;
    y = 0;
    mapWidth = field::kScreenWidth;
    mapHeight = field::kScreenHeight;
}

void Camera::setMapSize(int width, int height) {
    clamp(width, 0, 6400);
    clamp(height, 0, 4800);
    mapWidth = width;
    mapHeight = height;
}

void Camera::setPosition(int newX, int newY) {
    clamp(newX, 0, mapWidth - field::kScreenWidth);
    clamp(newY, 0, mapHeight - field::kScreenHeight);
    x = newX;
    y = newY;
}

void Camera::moveBy(int dx, int dy) {
    x = field::addSaturating(x, dx);
    y = field::addSaturating(y, dy);
}

void Camera::toScreen(int& px, int& py) const {
    px = field::saturate(static_cast<long long>(px) - x);
    py = field::saturate(static_cast<long long>(py) - y);
}

void Camera::clamp(int& v, int lo, int hi) { field::clampValue(v, lo, hi); }
