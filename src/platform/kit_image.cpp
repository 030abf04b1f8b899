// Images: loading (whole or cut into cells), handles and drawing.
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_file.h"
#include "platform/kit_picture_budget.h"
#include "platform/kit_picture_file.h"
#include "platform/kit_state.h"

namespace kit::detail {
namespace {

// Variants up to this many pixels are kept; larger ones are scaled anew.
constexpr long long kLargestVariant = 4LL * kScreenWidth * kScreenHeight;

// Whether a picture (or cell) of width x height is one the kit takes:
// within the largest size, and its pixels within what the budget has left.
bool mayLoad(long long width, long long height) {
    return withinPictureLimits(width, height) && picturesCanHold(static_cast<std::size_t>(4 * width * height));
}

// Reads and decodes the picture file `file` names into an ARGB8888
// surface, refusing it before decoding when its header gives a size the
// game cannot use or the budget cannot hold (a damaged or hostile header
// could otherwise claim gigabytes of memory), or scans that would keep the
// decoder busy for long.
SDL_Surface* loadSurface(const char* file) {
    std::string path = resolvePath(file);
    std::vector<uint8_t> bytes;
    if (path.empty() || !readFile(path, kLargestPictureFile, bytes)) return nullptr;
    const PictureHeader header = readPictureHeader(bytes.data(), bytes.size());
    if (!mayDecode(header) || !mayLoad(header.width, header.height)) return nullptr;
    SDL_Surface* surface = decodePicture(std::move(bytes), header);
    if (surface && !mayLoad(surface->w, surface->h)) {  // the header said otherwise
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

// Makes an image record of an ARGB8888 surface (which it takes over).
// The caller holds its sprite in the budget or frees it.
Image makeImage(SDL_Surface* surface) {
    Image image;
    image.key = state().transparentColor;
    for (int y = 0; y < surface->h && !image.hasKeyPixels; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] & 0xFFFFFF) == image.key) image.hasKeyPixels = true;
    }
    image.plain = makeSprite(surface);
    return image;
}

// The image's pixels scaled to width x height (nearest pixel, sampled at
// pixel centres) and mirrored as `flip` says; of that picture only the
// `region` is made. With `keyed`, pixels of the colour key become fully
// transparent.
Sprite makeScaled(const Image& image, bool keyed, int width, int height, int flip, const SDL_Rect& region) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, region.w, region.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return Sprite{};
    const SDL_Surface* in = image.plain.surface;
    for (int y = 0; y < region.h; ++y) {
        long long ty = region.y + y;
        if (flip & SDL_FLIP_VERTICAL) ty = height - 1 - ty;
        long long sy = (2 * ty + 1) * in->h / (2LL * height);
        auto* source = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(in->pixels) + sy * in->pitch);
        auto* target = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < region.w; ++x) {
            long long tx = region.x + x;
            if (flip & SDL_FLIP_HORIZONTAL) tx = width - 1 - tx;
            uint32_t p = source[(2 * tx + 1) * in->w / (2LL * width)];
            target[x] = keyed && (p & 0xFFFFFF) == image.key ? p & 0xFFFFFF : p;
        }
    }
    return makeSprite(out);
}

// Adds the picture of an ARGB8888 surface (which it takes over) to the
// image table, as long as the budget holds it. A picture with pixels of
// the colour key gets its keyed copy at once, so that drawing it never
// needs more memory than it has, nor a frame the time to make copies (a
// folder's worth of pictures first drawn together would stall that frame:
// loading is the time for it). Returns its handle or -1.
int addImage(SDL_Surface* surface) {
    Image image = makeImage(surface);
    const int width = image.width(), height = image.height();
    if (image.hasKeyPixels && picturesCanHold(spriteBytes(image.plain) + 4 * std::size_t(width) * height))
        image.keyed = makeScaled(image, true, width, height, SDL_FLIP_NONE, SDL_Rect{0, 0, width, height});
    if (!picturesCanHold(spriteBytes(image.plain) + spriteBytes(image.keyed)) ||
        (image.hasKeyPixels && !image.keyed.surface)) {
        freeSprite(image.keyed);
        freeSprite(image.plain);
        return -1;
    }
    holdSprite(image.plain);
    holdSprite(image.keyed);
    return state().images.add(std::move(image));
}

// The sprite of the image at the given size and mirroring, kept among the
// image's few variants (the least recently used one makes room); null when
// the budget cannot hold it.
const Sprite* variantSprite(Image& image, bool keyed, int width, int height, int flip) {
    static uint32_t uses = 0;
    ++uses;
    ImageVariant* slot = &image.variants[0];
    for (ImageVariant& v : image.variants) {
        if (v.sprite.surface && v.keyed == keyed && v.sprite.surface->w == width && v.sprite.surface->h == height &&
            v.flip == flip) {
            v.lastUse = uses;
            return &v.sprite;
        }
        if (!v.sprite.surface || (slot->sprite.surface && v.lastUse < slot->lastUse)) slot = &v;
    }
    releaseSprite(slot->sprite);
    const SDL_Rect whole{0, 0, width, height};
    *slot = ImageVariant{Sprite{}, flip, keyed, uses};
    // The budget must hold the variant whatever its pixels turn out to be.
    if (!picturesCanHold(largestSpriteBytes(width, height))) return nullptr;
    slot->sprite = makeScaled(image, keyed, width, height, flip, whole);
    holdSprite(slot->sprite);
    return slot->sprite.surface ? &slot->sprite : nullptr;
}

// The sprite kept for drawing the image at this size and mirroring, made
// when first needed; null when the size is too large to keep or the budget
// cannot hold it.
const Sprite* keptSprite(Image& image, bool keyed, int width, int height, int flip) {
    if (width == image.width() && height == image.height() && flip == SDL_FLIP_NONE)
        return keyed ? &image.keyed : &image.plain;
    if (static_cast<long long>(width) * height <= kLargestVariant)
        return variantSprite(image, keyed, width, height, flip);
    return nullptr;
}

void freeImage(Image& image) {
    for (ImageVariant& v : image.variants) releaseSprite(v.sprite);
    releaseSprite(image.keyed);
    releaseSprite(image.plain);
}

// Draws the image scaled to width x height and mirrored as `flip` says,
// with its top-left at (x, y); only the `part` of that picture is drawn
// (null: all of it).
void drawImage(Image& image, bool transparent, int x, int y, int width, int height, int flip,
               const SDL_Rect* part) {
    const bool keyed = transparent && image.hasKeyPixels;
    const SDL_Rect whole{0, 0, width, height};
    const SDL_Rect& source = part ? *part : whole;
    // What lies off the screen is not drawn, nor made. (A picture is at
    // most 65,536 pixels wide or high, so one this far left or up is off.)
    if (x < -(1 << 30) || y < -(1 << 30)) return;
    const SDL_Rect screen{-x, -y, kScreenWidth, kScreenHeight};
    SDL_Rect shown;
    if (!SDL_IntersectRect(&source, &screen, &shown)) return;
    if (const Sprite* kept = keptSprite(image, keyed, width, height, flip)) {
        blitSprite(*kept, source, x + source.x, y + source.y);
    } else {
        // Not kept: only what shows on the screen is made, for this one draw.
        Sprite sprite = makeScaled(image, keyed, width, height, flip, shown);
        blitSprite(sprite, SDL_Rect{0, 0, shown.w, shown.h}, x + shown.x, y + shown.y);
        freeSprite(sprite);
    }
}

}  // namespace

void endImages() {
    for (auto& entry : state().images.items) freeImage(entry.second);
    state().images.items.clear();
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
    return kit::detail::addImage(surface);
}

int KitLoadImageTiles(const char* file, int count, int across, int down, int cellWidth, int cellHeight,
                      int* handles) {
    if (count <= 0 || !handles) return -1;
    for (int i = 0; i < count; ++i) handles[i] = -1;
    if (!state().running || across <= 0 || down <= 0 || cellWidth <= 0 || cellHeight <= 0) return -1;
    // Each cell is a picture of its own, and the budget must hold them all.
    const long long cellPixels = static_cast<long long>(cellWidth) * cellHeight;
    if (!kit::detail::mayLoad(cellWidth, cellHeight) ||
        !kit::detail::picturesCanHold(static_cast<std::size_t>(4 * cellPixels) * static_cast<std::size_t>(count)))
        return -1;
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
        handles[i] = kit::detail::addImage(cell);
        if (handles[i] == -1) {  // past the budget: the load fails as a whole
            for (int j = 0; j < i; ++j) KitDeleteImage(handles[j]), handles[j] = -1;
            SDL_FreeSurface(picture);
            return -1;
        }
    }
    SDL_FreeSurface(picture);
    return 0;
}

void KitDeleteImage(int handle, int) {
    if (Image* image = state().images.find(handle)) {
        kit::detail::freeImage(*image);
        state().images.remove(handle);
    }
}

void KitGetImageSize(int handle, int* width, int* height) {
    Image* image = state().images.find(handle);
    if (width) *width = image ? image->width() : 0;
    if (height) *height = image ? image->height() : 0;
}

void KitDrawImage(int x, int y, int handle, int transparent) {
    Image* image = state().images.find(handle);
    if (!image) return;
    kit::detail::drawImage(*image, transparent != 0, x, y, image->width(), image->height(), SDL_FLIP_NONE,
                           nullptr);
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
    kit::detail::drawImage(*image, transparent != 0, std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1),
                           std::abs(y2 - y1), flip, nullptr);
}

void KitDrawImagePart(int x, int y, int srcX, int srcY, int w, int h, int handle, int transparent,
                      int mirrored) {
    Image* image = state().images.find(handle);
    if (!image || w <= 0 || h <= 0) return;
    // Only the part inside the picture is drawn, each pixel where it would
    // be had the part been whole.
    const int width = image->width(), height = image->height();
    SDL_Rect wanted{srcX, srcY, w, h};
    SDL_Rect bounds{0, 0, width, height};
    SDL_Rect part;
    if (!SDL_IntersectRect(&wanted, &bounds, &part)) return;
    int dx = mirrored ? (wanted.x + wanted.w) - (part.x + part.w) : part.x - wanted.x;
    int dy = part.y - wanted.y;
    // In the mirrored picture the part lies mirrored too.
    if (mirrored) part.x = width - (part.x + part.w);
    kit::detail::drawImage(*image, transparent != 0, x + dx - part.x, y + dy - part.y, width, height,
                           mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE, &part);
}
