// Images: loading (whole or cut into cells), handles and drawing.
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>

#include "platform/kit.h"
#include "platform/kit_file.h"
#include "platform/kit_state.h"

namespace kit::detail {
namespace {

SDL_Surface* loadSurface(const char* file) {
    std::string path = resolvePath(file);
    if (path.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* raw = IMG_Load_RW(rw, 1);  // BMP, PNG or JPEG by content
    if (!raw) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return converted;
}

// Makes an image record of an ARGB8888 surface (which it takes over).
Image makeImage(SDL_Surface* surface) {
    Image image;
    image.surface = surface;
    image.key = state().transparentColor;
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            if ((row[x] & 0xFFFFFF) == image.key) image.hasKeyPixels = true;
            if ((row[x] >> 24) != 0xFF) image.opaque = false;
        }
    }
    return image;
}

SDL_Texture* makeTexture(SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(state().renderer, surface);
    if (texture) SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return texture;
}

// The texture to draw an image with, made on first use: with the colour
// key, key-coloured pixels are fully transparent.
SDL_Texture* textureOf(Image& image, bool keyed, bool& hasAlpha) {
    if (keyed && image.hasKeyPixels) {
        hasAlpha = true;
        if (!image.keyed) {
            SDL_Surface* copy = SDL_DuplicateSurface(image.surface);
            if (!copy) return nullptr;
            for (int y = 0; y < copy->h; ++y) {
                auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(copy->pixels) + y * copy->pitch);
                for (int x = 0; x < copy->w; ++x)
                    if ((row[x] & 0xFFFFFF) == image.key) row[x] &= 0xFFFFFF;
            }
            image.keyed = makeTexture(copy);
            SDL_FreeSurface(copy);
        }
        return image.keyed;
    }
    hasAlpha = !image.opaque;
    if (!image.plain) image.plain = makeTexture(image.surface);
    return image.plain;
}

void freeImage(Image& image) {
    if (image.keyed) SDL_DestroyTexture(image.keyed);
    if (image.plain) SDL_DestroyTexture(image.plain);
    if (image.surface) SDL_FreeSurface(image.surface);
    image = Image{};
}

// Draws the `source` part of an image (already inside it) into `target`.
void drawImage(Image& image, bool transparent, const SDL_Rect& source, const SDL_Rect& target,
               SDL_RendererFlip flip) {
    bool hasAlpha = false;
    SDL_Texture* texture = textureOf(image, transparent, hasAlpha);
    if (texture) drawTexture(texture, hasAlpha, 0xFFFFFF, &source, target, flip);
}

}  // namespace

void endImages() {
    for (Image& image : state().images.items) freeImage(image);
    state().images.clear();
    IMG_Quit();
}

}  // namespace kit::detail

using kit::detail::Image;
using kit::detail::state;

void KitSetTransparentColor(int red, int green, int blue) {
    state().transparentColor = static_cast<uint32_t>(KitMakeColor(red, green, blue));
}

int KitLoadImage(const char* file) {
    if (!state().running) return -1;
    SDL_Surface* surface = kit::detail::loadSurface(file);
    if (!surface) return -1;
    return state().images.add(kit::detail::makeImage(surface));
}

int KitLoadImageTiles(const char* file, int count, int across, int down, int cellWidth, int cellHeight,
                      int* handles) {
    if (count <= 0 || !handles) return -1;
    for (int i = 0; i < count; ++i) handles[i] = -1;
    if (!state().running || across <= 0 || down <= 0 || cellWidth <= 0 || cellHeight <= 0) return -1;
    SDL_Surface* picture = kit::detail::loadSurface(file);
    if (!picture) return -1;
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    for (int i = 0; i < count; ++i) {
        // A cell reaching past the picture is transparent there.
        SDL_Surface* cell =
            SDL_CreateRGBSurfaceWithFormat(0, cellWidth, cellHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!cell) break;
        SDL_Rect source{(i % across) * cellWidth, (i / across) * cellHeight, cellWidth, cellHeight};
        SDL_BlitSurface(picture, &source, cell, nullptr);
        handles[i] = state().images.add(kit::detail::makeImage(cell));
    }
    SDL_FreeSurface(picture);
    return 0;
}

void KitDeleteImage(int handle, int) {
    if (Image* image = state().images.find(handle)) kit::detail::freeImage(*image);
}

void KitGetImageSize(int handle, int* width, int* height) {
    Image* image = state().images.find(handle);
    if (width) *width = image ? image->surface->w : 0;
    if (height) *height = image ? image->surface->h : 0;
}

void KitDrawImage(int x, int y, int handle, int transparent) {
    Image* image = state().images.find(handle);
    if (!image) return;
    SDL_Rect source{0, 0, image->surface->w, image->surface->h};
    kit::detail::drawImage(*image, transparent != 0, source, SDL_Rect{x, y, source.w, source.h}, SDL_FLIP_NONE);
}

void KitDrawImageStretched(int x1, int y1, int x2, int y2, int handle, int transparent) {
    Image* image = state().images.find(handle);
    if (!image || x1 == x2 || y1 == y2) return;
    // A picture stretched beyond all reason (a wild coordinate) is not drawn.
    constexpr long long kLargest = 1 << 16;
    if (std::llabs(static_cast<long long>(x2) - x1) > kLargest || std::llabs(static_cast<long long>(y2) - y1) > kLargest)
        return;
    int flip = SDL_FLIP_NONE;
    if (x2 < x1) flip |= SDL_FLIP_HORIZONTAL;
    if (y2 < y1) flip |= SDL_FLIP_VERTICAL;
    SDL_Rect target{std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1)};
    SDL_Rect source{0, 0, image->surface->w, image->surface->h};
    kit::detail::drawImage(*image, transparent != 0, source, target, static_cast<SDL_RendererFlip>(flip));
}

void KitDrawImagePart(int x, int y, int srcX, int srcY, int w, int h, int handle, int transparent,
                      int mirrored) {
    Image* image = state().images.find(handle);
    if (!image || w <= 0 || h <= 0) return;
    // Only the part inside the picture is drawn, each pixel where it would
    // be had the part been whole.
    SDL_Rect wanted{srcX, srcY, w, h};
    SDL_Rect bounds{0, 0, image->surface->w, image->surface->h};
    SDL_Rect source;
    if (!SDL_IntersectRect(&wanted, &bounds, &source)) return;
    int dx = mirrored ? (wanted.x + wanted.w) - (source.x + source.w) : source.x - wanted.x;
    SDL_Rect target{x + dx, y + source.y - wanted.y, source.w, source.h};
    kit::detail::drawImage(*image, transparent != 0, source, target, mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}
