#include "platform/kit_picture_budget.h"

#include "platform/kit_blit.h"

namespace kit::detail {
namespace {

std::size_t held = 0;

}  // namespace

std::size_t spriteBytes(const Sprite& sprite) {
    if (!sprite.surface) return 0;
    return static_cast<std::size_t>(sprite.surface->pitch) * static_cast<std::size_t>(sprite.surface->h) +
           sprite.rowStart.capacity() * sizeof(uint32_t) + sprite.runs.capacity() * sizeof(int32_t);
}

std::size_t largestSpriteBytes(long long width, long long height) {
    if (width <= 0 || height <= 0) return 0;
    const auto w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
    // Pixels; a row start per row and one more; at most (w + 1) / 2 runs of
    // two ends a row, in a vector that may have grown to twice its size.
    return 4 * w * h + 4 * (h + 1) + 2 * 4 * (w + 1) * h;
}

std::size_t pictureBytesHeld() { return held; }

bool picturesCanHold(std::size_t bytes) { return bytes <= kPictureBudget - held; }

void holdSprite(const Sprite& sprite) { held += spriteBytes(sprite); }

void releaseSprite(Sprite& sprite) {
    const std::size_t bytes = spriteBytes(sprite);
    held = bytes <= held ? held - bytes : 0;
    freeSprite(sprite);
}

}  // namespace kit::detail
