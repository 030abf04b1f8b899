// Colours, boxes, lines and triangles, and the blend mode and brightness
// that apply to every later drawing.
#include <algorithm>
#include <cstdlib>

#include "platform/kit.h"
#include "platform/kit_state.h"

namespace kit::detail {
namespace {

int clampByte(int v) { return std::clamp(v, 0, 255); }

// Sets SDL's renderer up to draw in `c` (a colour of drawColour) on the
// current back buffer; false when there is nothing to draw on.
bool prepareRenderer(const SDL_Color& c) {
    auto& kit = state();
    if (!kit.renderer) return false;
    flushDrawing();
    SDL_SetRenderDrawBlendMode(kit.renderer, kit.blending ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(kit.renderer, c.r, c.g, c.b, c.a);
    return true;
}

// The points of a line from (x1, y1) towards (x2, y2), the end point left
// out, handed to the renderer in batches.
void drawLinePoints(int x1, int y1, int x2, int y2) {
    // A line reaching far outside the screen is first cut to a margin
    // around it, so that a wild coordinate cannot make the walk long (a cut
    // end lies off the screen, so leaving it out loses nothing).
    constexpr int kFar = 1 << 14;
    auto far = [](int v) { return v < -kFar || v > kFar; };
    if (far(x1) || far(y1) || far(x2) || far(y2)) {
        SDL_Rect area{-kFar, -kFar, 2 * kFar, 2 * kFar};
        if (!SDL_IntersectRectAndLine(&area, &x1, &y1, &x2, &y2)) return;
    }
    constexpr int kBatch = 512;
    SDL_Point points[kBatch];
    int n = 0;
    int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    int x = x1, y = y1;
    while (x != x2 || y != y2) {
        if (x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight) {
            points[n++] = SDL_Point{x, y};
            if (n == kBatch) {
                SDL_RenderDrawPoints(state().renderer, points, n);
                n = 0;
            }
        }
        int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y += sy;
        }
    }
    if (n > 0) SDL_RenderDrawPoints(state().renderer, points, n);
}

}  // namespace

SDL_Color drawColour(int colour) {
    const auto& kit = state();
    return SDL_Color{static_cast<Uint8>(((colour >> 16) & 0xFF) * kit.brightRed / 255),
                     static_cast<Uint8>(((colour >> 8) & 0xFF) * kit.brightGreen / 255),
                     static_cast<Uint8>((colour & 0xFF) * kit.brightBlue / 255),
                     static_cast<Uint8>(kit.blending ? kit.blendValue : 255)};
}

}  // namespace kit::detail

using kit::detail::state;

int KitMakeColor(int red, int green, int blue) {
    using kit::detail::clampByte;
    return (clampByte(red) << 16) | (clampByte(green) << 8) | clampByte(blue);
}

void KitSetBlendMode(int mode, int value) {
    // Modes other than alpha blending draw opaque.
    state().blending = mode == 1;
    state().blendValue = kit::detail::clampByte(value);
}

void KitSetDrawBrightness(int red, int green, int blue) {
    using kit::detail::clampByte;
    state().brightRed = clampByte(red);
    state().brightGreen = clampByte(green);
    state().brightBlue = clampByte(blue);
}

void KitDrawBox(int x1, int y1, int x2, int y2, int colour, int filled) {
    // Blended at strength 0 a box changes no pixel (the field's light and
    // fade draw one every frame while they are off).
    if (state().blending && state().blendValue == 0) return;
    if (x1 == x2 || y1 == y2) return;
    // Corners far off the screen are pulled in to a margin around it; what
    // shows does not change.
    constexpr int kFar = 1 << 14;
    x1 = std::clamp(x1, -kFar, kFar), x2 = std::clamp(x2, -kFar, kFar);
    y1 = std::clamp(y1, -kFar, kFar), y2 = std::clamp(y2, -kFar, kFar);
    SDL_Rect box{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
    const SDL_Color c = kit::detail::drawColour(colour);
    if (!filled) {
        if (kit::detail::prepareRenderer(c)) SDL_RenderDrawRect(state().renderer, &box);
        return;
    }
    // A filled box is the kit's own work on the back buffer.
    kit::detail::flushDrawing();
    if (!state().blending) {
        kit::detail::fillBox(box, 0xFF000000u | (c.r << 16) | (c.g << 8) | c.b);
    } else {
        kit::detail::blendBox(box, c);
    }
}

void KitDrawLine(int x1, int y1, int x2, int y2, int colour) {
    if (!kit::detail::prepareRenderer(kit::detail::drawColour(colour))) return;
    kit::detail::drawLinePoints(x1, y1, x2, y2);
}

void KitDrawTriangle(int x1, int y1, int x2, int y2, int x3, int y3, int colour, int filled) {
    const SDL_Color c = kit::detail::drawColour(colour);
    if (!kit::detail::prepareRenderer(c)) return;
    if (!filled) {
        kit::detail::drawLinePoints(x1, y1, x2, y2);
        kit::detail::drawLinePoints(x2, y2, x3, y3);
        kit::detail::drawLinePoints(x3, y3, x1, y1);
        return;
    }
    SDL_Vertex corners[3] = {
        {SDL_FPoint{static_cast<float>(x1), static_cast<float>(y1)}, c, SDL_FPoint{0, 0}},
        {SDL_FPoint{static_cast<float>(x2), static_cast<float>(y2)}, c, SDL_FPoint{0, 0}},
        {SDL_FPoint{static_cast<float>(x3), static_cast<float>(y3)}, c, SDL_FPoint{0, 0}},
    };
    SDL_RenderGeometry(state().renderer, nullptr, corners, 3, nullptr, 0);
}
