/*
 * Draws pictures onto the kit's back buffer of 32-bit pixels with alpha in the top byte.
 * makeSprite sorts each surface once by its alpha values; for a picture whose pixels are each
 * fully clear or fully opaque, it also records the runs of visible pixels in every row. blitSprite
 * clips the source to the sprite and the screen. It then copies rows directly when no blending or
 * brightness is set and the sort allows it, and hands everything else to SDL's blitter. fillBox
 * and blendBox write plain or blended colour straight into the part of a box that lies on the
 * screen.
 */
#include "platform/kit_blit.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/kit_state.h"

namespace kit::detail {
namespace {

// Rows are pitch bytes apart, which may be more than the width times four, so each row's start is
// computed from the pitch.
uint32_t* pixelRow(SDL_Surface* surface, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch);
}

// Translucent as soon as any alpha lies strictly between 0 and 255, and the scan stops there.
// Otherwise the sprite is Opaque with no clear pixel, Clear with no opaque one, and Cutout with
// both. A surface with no pixels counts as Opaque.
void classify(Sprite& sprite) {
    SDL_Surface* s = sprite.surface;
    bool anyOpaque = false, anyClear = false, anyPartial = false;
    for (int y = 0; y < s->h && !anyPartial; ++y) {
        const uint32_t* row = pixelRow(s, y);
        for (int x = 0; x < s->w; ++x) {
            const uint32_t alpha = row[x] >> 24;
            anyOpaque |= alpha == 0xFF;
            anyClear |= alpha == 0;
            anyPartial |= alpha != 0 && alpha != 0xFF;
        }
    }
    using Kind = Sprite::Kind;
    sprite.kind = anyPartial ? Kind::Translucent : !anyClear ? Kind::Opaque : !anyOpaque ? Kind::Clear : Kind::Cutout;
    if (sprite.kind != Kind::Cutout) return;
    // For a Cutout, runs holds begin/end column pairs (end excluded) of non-zero alpha. rowStart
    // has h + 1 entries, so row y's pairs lie from runs[rowStart[y]] up to runs[rowStart[y + 1]].
    // Example: a row whose alphas are 0,255,255,0,255 gives the pairs 1,3 and 4,5.
    sprite.rowStart.reserve(static_cast<std::size_t>(s->h) + 1);
    for (int y = 0; y < s->h; ++y) {
        sprite.rowStart.push_back(static_cast<uint32_t>(sprite.runs.size()));
        const uint32_t* row = pixelRow(s, y);
        for (int x = 0; x < s->w;) {
            if ((row[x] >> 24) == 0) {
                ++x;
                continue;
            }
            const int begin = x;
            while (x < s->w && (row[x] >> 24) != 0) ++x;
            sprite.runs.push_back(begin);
            sprite.runs.push_back(x);
        }
    }
    // The final entry closes the last row's range.
    sprite.rowStart.push_back(static_cast<uint32_t>(sprite.runs.size()));
}

// SDL's blitter with the blend mode, strength and brightness that the kit
// has always drawn pictures with. An opaque sprite needs no blending of
// its own (blended at alpha 255 its pixels would come out the same).
void blitGeneral(const Sprite& sprite, SDL_Rect source, SDL_Rect target) {
    const auto& kit = state();
    SDL_Surface* s = sprite.surface;
    // An Opaque sprite keeps SDL_BLENDMODE_NONE unless blending is on. The alpha mod is 255 while
    // blending is off, so only the pixels' own alpha counts.
    const bool hasAlpha = sprite.kind != Sprite::Kind::Opaque;
    SDL_SetSurfaceBlendMode(s, hasAlpha || kit.blending ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetSurfaceAlphaMod(s, static_cast<Uint8>(kit.blending ? kit.blendValue : 255));
    SDL_SetSurfaceColorMod(s, static_cast<Uint8>(kit.brightRed), static_cast<Uint8>(kit.brightGreen),
                           static_cast<Uint8>(kit.brightBlue));
    SDL_BlitSurface(s, &source, kit.backBuffer, &target);
}

}  // namespace

Sprite makeSprite(SDL_Surface* surface) {
    Sprite sprite;
    sprite.surface = surface;
    // A null surface stays unclassified; blitSprite draws nothing for it.
    if (surface) classify(sprite);
    return sprite;
}

void freeSprite(Sprite& sprite) {
    if (sprite.surface) SDL_FreeSurface(sprite.surface);
    // Resetting leaves no pointer to the freed surface, so freeing the sprite a second time does
    // nothing.
    sprite = Sprite{};
}

void blitSprite(const Sprite& sprite, const SDL_Rect& source, int x, int y) {
    auto& kit = state();
    SDL_Surface* screen = kit.backBuffer;
    // Nothing is drawn without a surface, or before the back buffer exists.
    if (!sprite.surface || !screen) return;
    // The part of the source inside the sprite and on the screen (in 64
    // bits: a wild position must not overflow).
    const long long left = std::max<long long>({source.x, 0, source.x - static_cast<long long>(x)});
    const long long top = std::max<long long>({source.y, 0, source.y - static_cast<long long>(y)});
    const long long right = std::min<long long>({static_cast<long long>(source.x) + source.w, sprite.surface->w,
                                                 source.x + (static_cast<long long>(kScreenWidth) - x)});
    const long long bottom = std::min<long long>({static_cast<long long>(source.y) + source.h, sprite.surface->h,
                                                  source.y + (static_cast<long long>(kScreenHeight) - y)});
    if (left >= right || top >= bottom) return;
    const int sx = static_cast<int>(left), sy = static_cast<int>(top);
    const int w = static_cast<int>(right - left), h = static_cast<int>(bottom - top);
    // dx and dy move the target by as many pixels as the clip cut from the source's left and top.
    const int dx = static_cast<int>(x + (left - source.x)), dy = static_cast<int>(y + (top - source.y));

    using Kind = Sprite::Kind;
    // plain means no blending and full brightness, so visible pixels can be copied unchanged.
    const bool plain = !kit.blending && kit.brightRed == 255 && kit.brightGreen == 255 && kit.brightBlue == 255;
    const bool copyAll = plain && sprite.kind == Kind::Opaque;
    // A pending clear of the screen is left out when this copy covers it all.
    if (copyAll && dx == 0 && dy == 0 && w == kScreenWidth && h == kScreenHeight)
        kit.clearPending = false;
    else
        flushDrawing();

    // Every pixel is opaque, so whole clipped rows are copied.
    if (copyAll) {
        for (int row = 0; row < h; ++row)
            std::memcpy(pixelRow(screen, dy + row) + dx, pixelRow(sprite.surface, sy + row) + sx, w * sizeof(uint32_t));
    } else if (plain && sprite.kind == Kind::Clear) {
        // nothing shows
    } else if (plain && sprite.kind == Kind::Cutout) {
        for (int row = 0; row < h; ++row) {
            const uint32_t* from = pixelRow(sprite.surface, sy + row);
            uint32_t* to = pixelRow(screen, dy + row) + dx;
            // Only the runs overlapping the clipped columns sx..sx+w are copied, each cut to them.
            // The clear pixels between runs leave the screen as it was.
            const uint32_t first = sprite.rowStart[static_cast<std::size_t>(sy + row)];
            const uint32_t last = sprite.rowStart[static_cast<std::size_t>(sy + row) + 1];
            for (uint32_t r = first; r < last; r += 2) {
                const int begin = std::max(sprite.runs[r], sx), end = std::min(sprite.runs[r + 1], sx + w);
                if (begin < end)
                    std::memcpy(to + (begin - sx), from + begin, static_cast<std::size_t>(end - begin) * sizeof(uint32_t));
            }
        }
    } else {
        // Translucent sprites, and any sprite while blending or brightness is set, go through SDL.
        blitGeneral(sprite, SDL_Rect{sx, sy, w, h}, SDL_Rect{dx, dy, w, h});
    }
}

// The part of `box` on the back buffer; false when none of it is.
bool onScreen(const SDL_Rect& box, SDL_Rect& part) {
    SDL_Surface* screen = state().backBuffer;
    if (!screen) return false;
    const SDL_Rect all{0, 0, screen->w, screen->h};
    // Also false when there is no back buffer yet.
    return SDL_IntersectRect(&box, &all, &part);
}

void fillBox(const SDL_Rect& box, uint32_t pixel) {
    SDL_Rect part;
    if (!onScreen(box, part)) return;
    for (int y = part.y; y < part.y + part.h; ++y) std::fill_n(pixelRow(state().backBuffer, y) + part.x, part.w, pixel);
}

void blendBox(const SDL_Rect& box, const SDL_Color& colour) {
    SDL_Rect part;
    if (!onScreen(box, part)) return;
    // Each channel d, alpha too, becomes d * (255 - a) / 255 + c * a / 255;
    // (x + 1 + (x >> 8)) >> 8 is x / 255 for every x up to 255 * 255.
    const unsigned a = colour.a, inva = 255 - a;
    // added is the colour's share c * a / 255 in each channel, with a itself in the alpha byte, as
    // if the colour's own alpha were 255. Example: red 200 at a = 128 adds 200 * 128 / 255 = 100.
    const uint32_t added = (a << 24) | ((colour.r * a / 255) << 16) | ((colour.g * a / 255) << 8) | (colour.b * a / 255);
    for (int y = part.y; y < part.y + part.h; ++y) {
        uint32_t* row = pixelRow(state().backBuffer, y) + part.x;
        int x = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128(), keep = _mm_set1_epi16(static_cast<short>(inva));
        // add holds added widened to 16-bit lanes, once for each of two pixels.
        const __m128i one = _mm_set1_epi16(1), add = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(added)), zero);
        // Four pixels per step. Each byte is widened to 16 bits, multiplied by 255 - a (at most
        // 65025, which fits), divided by 255 and offset by add. packus then narrows the lanes
        // back, saturating at 255.
        for (; x + 4 <= part.w; x += 4) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep);
            __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep);
            lo = _mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(lo, one), _mm_srli_epi16(lo, 8)), 8), add);
            hi = _mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(hi, one), _mm_srli_epi16(hi, 8)), 8), add);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; x < part.w; ++x) {
            // Red and blue, then green and alpha, two channels at a time.
            uint32_t rb = (row[x] & 0x00FF00FFu) * inva, ga = ((row[x] >> 8) & 0x00FF00FFu) * inva;
            // Each channel sits in its own 16-bit field, so products up to 65025 and the rounding
            // sum, at most 65280, never carry into the next channel. Example: d = 255 with a = 0
            // gives 65025, and (65025 + 1 + 254) >> 8 = 255.
            rb = ((rb + 0x00010001u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
            ga = ((ga + 0x00010001u + ((ga >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
            // The two scaled shares in each channel add up to at most 255, so adding added carries
            // into no other byte.
            row[x] = (rb | (ga << 8)) + added;
        }
    }
}

}  // namespace kit::detail
