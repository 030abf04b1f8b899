#include "platform/kit_picture_file.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/bytes.h"

namespace kit::detail {
namespace {

std::size_t decoded = 0;

// Walks a JPEG's markers as libjpeg reads them, from the one after its
// start. Between segments libjpeg passes over every byte up to the next
// marker: a scan's entropy-coded data as well as garbage, where 0xFF 0x00
// stands for a data byte and further 0xFF bytes pad a marker. So does the
// walk, so that no scan the decoder will find is missed:
//  - a marker below 0xC0 and the restart markers have no length (libjpeg
//    either fails at one or passes over it to the next marker);
//  - any other marker is a segment, whose length takes in its two bytes
//    (libjpeg passes over a shorter one's two length bytes only);
//  - the end of the picture, a second start, or the end of the bytes end
//    it (libjpeg reads a file cut short as if it ended there).
// The first frame header gives the size; each SOS begins a scan. False
// when a scan comes before any frame, as libjpeg refuses.
bool readJpeg(const uint8_t* bytes, std::size_t size, PictureHeader& header) {
    bool frame = false;
    std::size_t at = 2;
    while (at < size) {
        const auto* mark = static_cast<const uint8_t*>(std::memchr(bytes + at, 0xFF, size - at));
        if (!mark) break;
        at = static_cast<std::size_t>(mark - bytes);
        while (at < size && bytes[at] == 0xFF) ++at;
        if (at == size) break;
        const uint8_t type = bytes[at++];
        if (type == 0xD8 || type == 0xD9) break;
        if (type < 0xC0 || (type >= 0xD0 && type <= 0xD7)) continue;  // no length; 0x00: a data byte
        if (size - at < 2) break;
        const std::size_t length = std::max<std::size_t>(endian::big16(bytes + at), 2);
        const bool isFrame = type <= 0xCF && type != 0xC4 && type != 0xC8 && type != 0xCC;
        if (isFrame && !frame) {
            if (length < 7 || size - at < 7) break;
            header.height = endian::big16(bytes + at + 3);
            header.width = endian::big16(bytes + at + 5);
            frame = true;
        } else if (type == 0xDA) {
            if (!frame) return false;
            ++header.scans;
        }
        at += length;
    }
    return frame;
}

}  // namespace

PictureHeader readPictureHeader(const uint8_t* bytes, std::size_t size) {
    PictureHeader header;
    if (size >= 26 && bytes[0] == 'B' && bytes[1] == 'M') {
        const bool core = endian::little32(bytes + 14) == 12;  // the old OS/2 header: 16-bit sizes
        header.width = core ? endian::little16(bytes + 18) : static_cast<int32_t>(endian::little32(bytes + 18));
        header.height = core ? endian::little16(bytes + 20) : static_cast<int32_t>(endian::little32(bytes + 22));
        header.format = PictureFormat::bmp;
    } else if (size >= 24 && std::memcmp(bytes, "\x89PNG\r\n\x1a\n", 8) == 0 &&
               std::memcmp(bytes + 12, "IHDR", 4) == 0) {
        header.width = endian::big32(bytes + 16);
        header.height = endian::big32(bytes + 20);
        header.format = PictureFormat::png;
    } else if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8 && readJpeg(bytes, size, header)) {
        header.format = PictureFormat::jpeg;
    }
    // A BMP stored top-down has a negative height.
    header.width = std::llabs(header.width), header.height = std::llabs(header.height);
    return header;
}

bool withinPictureLimits(long long width, long long height) {
    return width <= kLargestSide && height <= kLargestSide && width * height <= kLargestPicture;
}

bool mayDecode(const PictureHeader& header) {
    if (header.format == PictureFormat::none || !withinPictureLimits(header.width, header.height)) return false;
    return header.format != PictureFormat::jpeg ||
           (header.scans <= kMostJpegScans && header.scans * header.width * header.height <= kMostJpegScanPixels);
}

SDL_Surface* decodePicture(std::vector<uint8_t>&& bytes, const PictureHeader& header) {
    SDL_Surface* (*decode)(SDL_RWops*) = header.format == PictureFormat::bmp   ? IMG_LoadBMP_RW
                                         : header.format == PictureFormat::png ? IMG_LoadPNG_RW
                                         : header.format == PictureFormat::jpeg ? IMG_LoadJPG_RW
                                                                                : nullptr;
    SDL_RWops* rw = decode ? SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())) : nullptr;
    if (!rw) return nullptr;
    ++decoded;
    SDL_Surface* raw = decode(rw);
    SDL_RWclose(rw);
    std::vector<uint8_t>().swap(bytes);
    if (!raw) return nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return converted;
}

std::size_t picturesDecoded() { return decoded; }

}  // namespace kit::detail
