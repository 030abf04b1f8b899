#include "field/camera.h"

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
    newX = intmath::clamp(newX, 0, mapWidth - field::kScreenWidth);
    newY = intmath::clamp(newY, 0, mapHeight - field::kScreenHeight);
    x = newX;
    y = newY;
}

void Camera::moveBy(int dx, int dy) {
    x = intmath::saturatingAdd(x, dx);
    y = intmath::saturatingAdd(y, dy);
}

void Camera::toScreen(int& px, int& py) const {
    px = intmath::saturate(static_cast<long long>(px) - x);
    py = intmath::saturate(static_cast<long long>(py) - y);
}
