// How much memory the kit's pictures may take (internal to src/platform/).
//
// Pictures come from the game's folder, which may be a stranger's: a small
// compressed file can declare a huge picture. Each picture is limited in
// size before it is decoded, and all pictures held at once (the pixels as
// loaded, their colour-keyed copies and the scaled variants kept for
// drawing) share one budget. A load that would pass the budget fails, as
// an unreadable picture does; its colour-keyed copy is made with the load,
// so that a picture once loaded can always be drawn as it is. A scaled
// variant that would pass the budget is not kept: only what shows on the
// screen is made for each draw of it instead. The pixels of one file are
// counted once, however many handles share them, and as long as they are
// kept: also after the last handle has let them go, for loading the file
// again, until a load needs their room (kit_image.cpp).
//
// The screen is 640 x 480 (0.3 million pixels, 1.2 MB); the game's pictures
// are screens, backgrounds and sheets of cells a few times that at most.
// One picture may have up to 16,384 pixels a side and 16.8 million pixels
// (4096 x 4096, 64 MB as loaded, up to three times that with its runs of
// clear pixels), so no one file can take the budget of 512 MB; the budget
// holds hundreds of full-screen pictures, far beyond any real game of this
// kind, and keeps the whole process under 1 GB together with one picture
// being decoded.
#pragma once

#include <cstddef>

namespace kit::detail {

struct Sprite;

constexpr long long kLargestSide = 16384;
constexpr long long kLargestPicture = 4096LL * 4096;
constexpr std::size_t kPictureBudget = std::size_t{512} << 20;

// Bytes a sprite holds: its pixels and its runs of opaque pixels.
std::size_t spriteBytes(const Sprite& sprite);
// The most bytes a sprite of width x height can hold (its runs the most
// when every other pixel is clear).
std::size_t largestSpriteBytes(long long width, long long height);

// Bytes the pictures held now take.
std::size_t pictureBytesHeld();
// Whether `bytes` more still fit in the budget.
bool picturesCanHold(std::size_t bytes);
// Counts a sprite a picture keeps.
void holdSprite(const Sprite& sprite);
// Frees a sprite a picture kept and gives its bytes back.
void releaseSprite(Sprite& sprite);

}  // namespace kit::detail
