// Reading a picture file and decoding it (internal to src/platform/).
//
// Pictures come from the game's folder, which may be a stranger's. A file
// is read whole into memory, from one opening of a regular file (a FIFO or
// a file of /proc in its place neither blocks nor reads without end), and
// no further than any valid picture could reach. Its header is read before
// anything is decoded, and the decoder is never given a picture larger
// than the kit takes, nor a JPEG whose scans would keep it busy for long:
// each scan of a JPEG is a pass of the decoder over the whole picture,
// however few bytes the scan takes, so a small file of scans repeated
// thousands of times would take minutes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/kit_picture_budget.h"

struct SDL_Surface;

namespace kit::detail {

// The largest picture file read. The largest picture the kit takes,
// 4096 x 4096 pixels, is 64 MB as a 32-bit BMP, and about as much as a
// PNG of noise with an alpha channel; a JPEG of noise at the highest
// quality is about 50 MB. A quarter again above that is room for any
// header and colour profile a valid file brings along. A file is held
// whole while it is decoded (and a file of /proc or one full of holes
// reads as its limit), so the limit is kept no higher.
constexpr std::size_t kLargestPictureFile = std::size_t{80} << 20;

// The most scans a JPEG may have. libjpeg's progressive scripts use 10 for
// colour pictures and 18 for CMYK ones, and other encoders stay near that;
// the decoder itself allows any number.
constexpr int kMostJpegScans = 64;
// The most decoding work of a JPEG, as scans times pixels: 16 scans of the
// largest picture (a colour one's 10, not a CMYK one's 18), 64 of 2048 x
// 2048. A scan over 4096 x 4096 pixels of dense data takes the decoder up
// to about 80 ms; the densest real picture of that size, progressive in
// 10 scans, takes it about 1.2 s, and the bound about 1.7 s.
constexpr long long kMostJpegScanPixels = 16 * kLargestPicture;

enum class PictureFormat { none, bmp, png, jpeg };

// What a picture file's header says, read without decoding anything.
struct PictureHeader {
    PictureFormat format = PictureFormat::none;  // none: not a picture the kit reads
    long long width = 0;
    long long height = 0;
    int scans = 0;  // a JPEG's scans, as its decoder will find them
};

// The format (recognised by the content, whatever the file's name) and
// size of a picture file, and for a JPEG its scans: its markers are walked
// as libjpeg reads them, up to its end.
PictureHeader readPictureHeader(const uint8_t* bytes, std::size_t size);

// Whether a picture (or cell) of width x height is one the kit takes.
bool withinPictureLimits(long long width, long long height);

// Whether the kit decodes a file with this header: a format it reads, a
// size within the limits, and for a JPEG, scans within their bounds.
bool mayDecode(const PictureHeader& header);

// Decodes the file's bytes, whose header was read, into a new ARGB8888
// surface. The bytes are let go of once decoded, before the conversion
// to ARGB8888. Null when decoding fails.
SDL_Surface* decodePicture(std::vector<uint8_t>&& bytes, const PictureHeader& header);

// How many times a picture file has been decoded since the process
// started.
std::size_t picturesDecoded();

}  // namespace kit::detail
