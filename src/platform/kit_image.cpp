// Images: loading (whole or cut into cells), handles and drawing.
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_file.h"
#include "platform/kit_file_cache.h"
#include "platform/kit_picture_budget.h"
#include "platform/kit_picture_file.h"
#include "platform/kit_state.h"

namespace kit::detail {
namespace {

// Variants up to this many pixels are kept; larger ones are scaled anew.
constexpr long long kLargestVariant = 4LL * kScreenWidth * kScreenHeight;

// The pictures made of one file, loaded whole (one picture) or cut into
// cells, shared by every handle made of them (each holds its own picture
// of the set and, through it, the set). The budget counts their pixels
// once, from their making until the set goes.
struct PictureSet {
    std::vector<Picture> pictures;

    PictureSet() = default;
    PictureSet(const PictureSet&) = delete;
    PictureSet& operator=(const PictureSet&) = delete;
    std::size_t bytes() const {
        std::size_t sum = 0;
        for (const Picture& picture : pictures) sum += spriteBytes(picture.plain) + spriteBytes(picture.keyed);
        return sum;
    }
    ~PictureSet() {
        for (Picture& picture : pictures) {
            releaseSprite(picture.keyed);
            releaseSprite(picture.plain);
        }
    }
};

// What loading a file gave, kept so that the same unchanged file is not
// read and decoded again: a failure, or the set of pictures. A set that no
// handle uses any more stays in memory, and counted in the budget, until
// the budget needs its room or, past the unused bytes kept, until the next
// load (not at once: a script deletes a slot's picture and loads the same
// file into it again, however large it is). The key of a load is the
// colour key in force (its keyed copies depend on it) and, for cells,
// their geometry.
// A game has a few hundred picture files at most; a failure kept takes
// no pixels.
constexpr std::size_t kMostLoadsKept = 1024;
constexpr std::size_t kMostUnusedPictureBytes = std::size_t{64} << 20;

// Never destroyed: the kit may end from an exit handler (the game's end,
// a test's) after the destructors of statics have run.
FileCache<PictureSet>& loads() {
    static auto* cache = new FileCache<PictureSet>(kMostLoadsKept, kMostUnusedPictureBytes);
    return *cache;
}

// Whether `bytes` more fit in the budget, once as many pictures that no
// handle uses as it takes are let go of.
bool roomFor(std::size_t bytes) {
    if (!picturesCanHold(bytes)) loads().dropUnused([&] { return picturesCanHold(bytes); });
    return picturesCanHold(bytes);
}

// How a load went: the file's fault is remembered for the same unchanged
// file, a budget too full to hold it is not.
enum class Outcome { loaded, badFile, noRoom };

// Reads and decodes the picture file at `path` into an ARGB8888 surface,
// refusing it before decoding when its header gives a size the game
// cannot use or the budget cannot hold (a damaged or hostile header could
// otherwise claim gigabytes of memory), or scans that would keep the
// decoder busy for long. `stamp` gets the stamp of the file read.
SDL_Surface* loadSurface(const std::string& path, FileStamp& stamp, Outcome& outcome) {
    outcome = Outcome::badFile;
    std::vector<uint8_t> bytes;
    if (!readFile(path, kLargestPictureFile, bytes, &stamp)) return nullptr;
    const PictureHeader header = readPictureHeader(bytes.data(), bytes.size());
    if (!mayDecode(header)) return nullptr;
    if (!roomFor(static_cast<std::size_t>(4 * header.width * header.height))) {
        outcome = Outcome::noRoom;
        return nullptr;
    }
    SDL_Surface* surface = decodePicture(std::move(bytes), header);
    if (!surface) return nullptr;
    // The decoder's size is the one that counts, should the header have
    // said otherwise.
    const long long width = surface->w, height = surface->h;
    if (!withinPictureLimits(width, height) || !roomFor(static_cast<std::size_t>(4 * width * height))) {
        if (withinPictureLimits(width, height)) outcome = Outcome::noRoom;
        SDL_FreeSurface(surface);
        return nullptr;
    }
    outcome = Outcome::loaded;
    return surface;
}

// The picture's pixels scaled to width x height (nearest pixel, sampled
// at pixel centres) and mirrored as `flip` says; of that picture only the
// `region` is made. With `keyed`, pixels of the colour key become fully
// transparent.
Sprite makeScaled(const Picture& picture, bool keyed, int width, int height, int flip, const SDL_Rect& region) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, region.w, region.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return Sprite{};
    const SDL_Surface* in = picture.plain.surface;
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
            target[x] = keyed && (p & 0xFFFFFF) == picture.key ? p & 0xFFFFFF : p;
        }
    }
    return makeSprite(out);
}

// Adds the picture of an ARGB8888 surface (which it takes over) to the
// set, as long as the budget holds it. A picture with pixels of the colour
// key gets its keyed copy at once, so that drawing it never needs more
// memory than it has, nor a frame the time to make copies (a folder's
// worth of pictures first drawn together would stall that frame: loading
// is the time for it). False when the budget cannot hold it.
bool addPicture(PictureSet& set, SDL_Surface* surface) {
    Picture picture;
    picture.key = state().transparentColor;
    for (int y = 0; y < surface->h && !picture.hasKeyPixels; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] & 0xFFFFFF) == picture.key) picture.hasKeyPixels = true;
    }
    picture.plain = makeSprite(surface);
    const int width = surface->w, height = surface->h;
    if (picture.hasKeyPixels && roomFor(spriteBytes(picture.plain) + 4 * std::size_t(width) * height))
        picture.keyed = makeScaled(picture, true, width, height, SDL_FLIP_NONE, SDL_Rect{0, 0, width, height});
    if (!roomFor(spriteBytes(picture.plain) + spriteBytes(picture.keyed)) ||
        (picture.hasKeyPixels && !picture.keyed.surface)) {
        freeSprite(picture.keyed);
        freeSprite(picture.plain);
        return false;
    }
    holdSprite(picture.plain);
    holdSprite(picture.keyed);
    set.pictures.push_back(std::move(picture));
    return true;
}

// Loads the picture file `file` names as a set of pictures: `make` makes
// them of its decoded surface (which it takes over) and says how that
// went. The same unchanged file loaded before with the same `variant`
// gives the set or the failure kept; a set is kept, and a failure of the
// file's own. `upfront` bytes must fit in the budget before the file is
// read. Null on failure.
template <typename Make>
std::shared_ptr<PictureSet> loadSet(const char* file, const std::string& variant, std::size_t upfront, Make make) {
    FileCache<PictureSet>::Key key{resolvePath(file), {}, variant};
    if (key.path.empty() || !stampFile(key.path, key.stamp)) return nullptr;
    bool failed = false;
    std::shared_ptr<PictureSet> set = loads().find(key, failed);
    if (set || failed) {
        loads().trim();
        return set;
    }
    if (!roomFor(upfront)) return nullptr;
    Outcome outcome;
    SDL_Surface* surface = loadSurface(key.path, key.stamp, outcome);
    set = std::make_shared<PictureSet>();
    if (surface) outcome = make(surface, *set);
    if (outcome == Outcome::noRoom) return nullptr;
    if (outcome == Outcome::badFile) set = nullptr;
    loads().keep(key, set, set ? set->bytes() : 0);
    return set;
}

// A new handle on the set's picture `index`.
int addHandle(const std::shared_ptr<PictureSet>& set, std::size_t index) {
    Image image;
    image.picture = std::shared_ptr<const Picture>(set, &set->pictures[index]);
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
    if (!roomFor(largestSpriteBytes(width, height))) return nullptr;
    slot->sprite = makeScaled(*image.picture, keyed, width, height, flip, whole);
    holdSprite(slot->sprite);
    return slot->sprite.surface ? &slot->sprite : nullptr;
}

// The sprite kept for drawing the image at this size and mirroring, made
// when first needed; null when the size is too large to keep or the budget
// cannot hold it.
const Sprite* keptSprite(Image& image, bool keyed, int width, int height, int flip) {
    if (width == image.width() && height == image.height() && flip == SDL_FLIP_NONE)
        return keyed ? &image.picture->keyed : &image.picture->plain;
    if (static_cast<long long>(width) * height <= kLargestVariant)
        return variantSprite(image, keyed, width, height, flip);
    return nullptr;
}

void freeVariants(Image& image) {
    for (ImageVariant& v : image.variants) releaseSprite(v.sprite);
}

// Draws the image scaled to width x height and mirrored as `flip` says,
// with its top-left at (x, y); only the `part` of that picture is drawn
// (null: all of it).
void drawImage(Image& image, bool transparent, int x, int y, int width, int height, int flip,
               const SDL_Rect* part) {
    const bool keyed = transparent && image.picture->hasKeyPixels;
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
        Sprite sprite = makeScaled(*image.picture, keyed, width, height, flip, shown);
        blitSprite(sprite, SDL_Rect{0, 0, shown.w, shown.h}, x + shown.x, y + shown.y);
        freeSprite(sprite);
    }
}

}  // namespace

void endImages() {
    for (auto& entry : state().images.items) freeVariants(entry.second);
    state().images.items.clear();
    loads().clear();
    IMG_Quit();
}

}  // namespace kit::detail

using kit::detail::Image;
using kit::detail::state;

void KitSetTransparentColor(int red, int green, int blue) {
    state().transparentColor = static_cast<uint32_t>(KitMakeColor(red, green, blue));
}

int KitLoadImage(const char* file) {
    using namespace kit::detail;
    if (!state().running) return -1;
    const std::string variant = "picture " + std::to_string(state().transparentColor);
    const auto set = loadSet(file, variant, 0, [](SDL_Surface* surface, PictureSet& made) {
        return addPicture(made, surface) ? Outcome::loaded : Outcome::noRoom;
    });
    return set ? addHandle(set, 0) : -1;
}

int KitLoadImageTiles(const char* file, int count, int across, int down, int cellWidth, int cellHeight,
                      int* handles) {
    using namespace kit::detail;
    if (count <= 0 || !handles) return -1;
    for (int i = 0; i < count; ++i) handles[i] = -1;
    if (!state().running || across <= 0 || down <= 0 || cellWidth <= 0 || cellHeight <= 0 ||
        !withinPictureLimits(cellWidth, cellHeight))
        return -1;
    // Each cell is a picture of its own, and the budget must hold them all.
    const std::size_t cellBytes = 4 * static_cast<std::size_t>(cellWidth) * static_cast<std::size_t>(cellHeight);
    const std::string variant = "cells " + std::to_string(state().transparentColor) + " " + std::to_string(count) +
                                " " + std::to_string(across) + " " + std::to_string(cellWidth) + "x" +
                                std::to_string(cellHeight);
    const auto set = loadSet(file, variant, cellBytes * static_cast<std::size_t>(count),
                             [&](SDL_Surface* picture, PictureSet& made) {
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
        made.pictures.reserve(static_cast<std::size_t>(count));
        Outcome outcome = Outcome::loaded;
        for (int i = 0; i < count && outcome == Outcome::loaded; ++i) {
            // A cell reaching past the picture is transparent there.
            SDL_Surface* cell = SDL_CreateRGBSurfaceWithFormat(0, cellWidth, cellHeight, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_Rect source{(i % across) * cellWidth, (i / across) * cellHeight, cellWidth, cellHeight};
            if (cell) SDL_BlitSurface(picture, &source, cell, nullptr);
            // Past the budget the load fails as a whole.
            if (!cell || !addPicture(made, cell)) outcome = Outcome::noRoom;
        }
        SDL_FreeSurface(picture);
        return outcome;
    });
    if (!set) return -1;
    for (int i = 0; i < count; ++i) handles[i] = addHandle(set, static_cast<std::size_t>(i));
    return 0;
}

void KitDeleteImage(int handle, int) {
    if (Image* image = state().images.find(handle)) {
        kit::detail::freeVariants(*image);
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
