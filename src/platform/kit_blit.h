// Copying pictures onto the back buffer (internal to src/platform/).
//
// Pictures are kept as sprites: ARGB8888 pixels together with what their
// alpha channel holds, found once when the sprite is made. Drawn opaque at
// full brightness, a sprite is copied row by row, or run by run of opaque
// pixels when it has clear (colour-keyed) pixels; only blending, brightness
// and pixels of partial alpha go through SDL's general blitter, which gives
// the same pixels.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace kit::detail {

struct Sprite {
    enum class Kind : uint8_t {
        Opaque,       // every pixel's alpha is 255
        Clear,        // every pixel's alpha is 0
        Cutout,       // alphas of 0 and 255 only
        Translucent,  // some alpha in between
    };
    SDL_Surface* surface = nullptr;
    Kind kind = Kind::Opaque;
    // Cutout only: row y's runs of opaque pixels are the [begin, end) pairs
    // runs[rowStart[y]] .. runs[rowStart[y + 1] - 1].
    std::vector<uint32_t> rowStart;
    std::vector<int32_t> runs;
};

// Makes a sprite of an ARGB8888 surface, which it takes over (null gives an
// empty sprite that draws nothing).
Sprite makeSprite(SDL_Surface* surface);
void freeSprite(Sprite& sprite);

// Draws the `source` part of the sprite with its top-left at (x, y), with
// the kit's blend strength and brightness, honouring the sprite's alpha.
void blitSprite(const Sprite& sprite, const SDL_Rect& source, int x, int y);

// Fills the part of `box` on the back buffer with one ARGB8888 pixel value
// (ordinary stores, so that the pixels stay in the cache for the drawing
// that follows).
void fillBox(const SDL_Rect& box, uint32_t pixel);

// Blends the colour over the part of `box` on the back buffer with the
// strength colour.a, in the integer arithmetic of SDL's blended fill, so
// that every pixel comes out as SDL makes it.
void blendBox(const SDL_Rect& box, const SDL_Color& colour);

}  // namespace kit::detail
