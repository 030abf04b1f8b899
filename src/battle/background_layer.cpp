#include "battle/background_layer.h"

#include <cmath>

#include "app/int_math.h"
#include "platform/kit.h"

using intmath::truncated;

void BackgroundLayer::reset() {
    picture = 0;
    position = 0.0;
    speed = 0.0;
    width = 0;
    height = 0;
}

void BackgroundLayer::release() {
    KitDeleteImage(picture, 0);
    picture = 0;
}

void BackgroundLayer::load(const char* file) {
    release();
    picture = KitLoadImage(file);
    if (picture != -1) KitGetImageSize(picture, &width, &height);
}

// A speed that is no finite number ("nan", "inf" in an enemy file) is 0: it
// would make the position meaningless for this and every later battle.
void BackgroundLayer::setSpeed(double newSpeed) { speed = std::isfinite(newSpeed) ? newSpeed : 0.0; }

void BackgroundLayer::draw() {
    const double p = position;
    const double w2 = 2.0 * width;
    const int h2 = 2 * height;
    KitDrawImageStretched(truncated(p), 0, truncated(p + w2), h2, picture, 1);
    if (p < 0)
        KitDrawImageStretched(truncated(p + w2), 0, truncated(p + 2 * w2), h2, picture, 1);
    else if (p > 0)
        KitDrawImageStretched(truncated(p - w2), 0, truncated(p), h2, picture, 1);
    position = p + speed;
    if (position > w2)
        position -= w2;
    else if (position < -w2)
        position += w2;
    // Only a speed near the largest doubles can carry the position past
    // them; the layer then starts again from the screen's left edge.
    if (!std::isfinite(position)) position = 0.0;
}
