// Images: colour key, stretching and mirroring, parts, cells and handles;
// reading picture files, and loading one file again.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/kit_fixture.h"
#include "platform/kit_picture_budget.h"
#include "platform/kit_picture_file.h"

using V = std::vector<uint32_t>;

TEST_F(HeadlessKit, ColourKeyIsHonouredOnlyWhenAsked) {
    fill(kBlue);
    int image = loadPicture("keyed.bmp", 3, 1, V{kRed, kGreen, 0x00FE00});
    ASSERT_GT(image, 0);
    KitDrawImage(10, 10, image, 1);
    EXPECT_EQ(row(10, 9, 14), (V{kBlue, kRed, kBlue, 0x00FE00, kBlue}));
    KitDrawImage(10, 11, image, 0);
    EXPECT_EQ(row(11, 9, 14), (V{kBlue, kRed, kGreen, 0x00FE00, kBlue}));
    // Keyed again after an unkeyed draw: each call chooses.
    KitDrawImage(10, 12, image, 1);
    EXPECT_EQ(row(12, 10, 13), (V{kRed, kBlue, 0x00FE00}));
}

TEST_F(HeadlessKit, ColourKeyIsTheOneSetWhenTheImageWasLoaded) {
    fill(kBlue);
    int green = loadPicture("a.bmp", 2, 1, V{kRed, kGreen});
    KitSetTransparentColor(255, 0, 0);
    int red = loadPicture("b.bmp", 2, 1, V{kRed, kGreen});
    KitDrawImage(0, 0, green, 1);
    KitDrawImage(0, 1, red, 1);
    EXPECT_EQ(row(0, 0, 2), (V{kRed, kBlue}));
    EXPECT_EQ(row(1, 0, 2), (V{kBlue, kGreen}));
}

TEST_F(HeadlessKit, StretchedImageFillsTheRectangleWithoutRightAndBottomEdges) {
    int image = loadPicture("two.bmp", 2, 1, V{kRed, kBlue});
    KitDrawImageStretched(10, 10, 14, 12, image, 0);
    EXPECT_EQ(row(10, 9, 15), (V{kBlack, kRed, kRed, kBlue, kBlue, kBlack}));
    EXPECT_EQ(column(10, 9, 13), (V{kBlack, kRed, kRed, kBlack}));
}

TEST_F(HeadlessKit, StretchedImageMirrorsWhenCornersAreSwapped) {
    // Two columns (red, blue) over two rows (top white-ish, bottom keyed).
    int image = loadPicture("quad.bmp", 2, 2, V{kRed, kBlue, kWhite, kGreen});
    fill(kBlack);
    KitDrawImageStretched(14, 10, 10, 14, image, 1);  // horizontal mirror
    EXPECT_EQ(row(10, 9, 15), (V{kBlack, kBlue, kBlue, kRed, kRed, kBlack}));
    EXPECT_EQ(row(12, 9, 15), (V{kBlack, kBlack, kBlack, kWhite, kWhite, kBlack}));
    KitDrawImageStretched(20, 14, 24, 10, image, 1);  // vertical mirror
    EXPECT_EQ(row(10, 20, 24), (V{kWhite, kWhite, kBlack, kBlack}));
    EXPECT_EQ(row(13, 19, 25), (V{kBlack, kRed, kRed, kBlue, kBlue, kBlack}));
    EXPECT_EQ(kit::backBufferPixel(20, 14), kBlack);
    KitDrawImageStretched(34, 14, 30, 10, image, 0);  // both
    EXPECT_EQ(row(10, 30, 34), (V{kGreen, kGreen, kWhite, kWhite}));
    EXPECT_EQ(row(13, 30, 34), (V{kBlue, kBlue, kRed, kRed}));
}

TEST_F(HeadlessKit, StretchedImagePartlyOffTheScreen) {
    int image = loadPicture("two.bmp", 2, 1, V{kRed, kBlue});
    KitDrawImageStretched(-2, 0, 2, 2, image, 0);
    EXPECT_EQ(row(0, 0, 3), (V{kBlue, kBlue, kBlack}));
    KitDrawImageStretched(642, 5, 638, 7, image, 0);
    EXPECT_EQ(row(5, 637, 640), (V{kBlack, kBlue, kBlue}));
    // Far larger than the screen, plain and mirrored.
    KitDrawImageStretched(-700, -100, 1300, 1900, image, 0);
    EXPECT_EQ(row(479, 298, 302), (V{kRed, kRed, kBlue, kBlue}));
    EXPECT_EQ(row(0, 298, 302), (V{kRed, kRed, kBlue, kBlue}));
    KitDrawImageStretched(1300, -100, -700, 1900, image, 0);
    EXPECT_EQ(row(479, 298, 302), (V{kBlue, kBlue, kRed, kRed}));
}

// A keyed picture at the screen's edges and beyond: every pixel of the
// screen is the picture's where it lands, unless it is a key pixel.
TEST_F(HeadlessKit, KeyedAndOpaquePicturesAreCutAtEveryEdge) {
    const uint32_t kYellow = 0xFFFF00;
    const V keyedPixels{kRed, kGreen, kBlue, kGreen, kGreen, kYellow, kRed, kGreen};  // 4 x 2
    const V opaquePixels{kRed, kBlue, kYellow, kWhite, kBlue, kRed, kWhite, kYellow};
    const int keyed = loadPicture("keyed.bmp", 4, 2, keyedPixels);
    const int opaque = loadPicture("opaque.bmp", 4, 2, opaquePixels);
    const struct {
        int x, y;
    } places[] = {{-3, -1}, {-1, 0}, {637, 478}, {638, 479}, {300, -1}, {-4, 5}, {640, 5},
                  {-2147483647 - 1, 0}, {2147483647, 2147483647}};
    for (int transparent : {1, 0}) {
        for (const auto& at : places) {
            for (int handle : {keyed, opaque}) {
                const V& pixels = handle == keyed ? keyedPixels : opaquePixels;
                fill(kBlack);
                KitDrawImage(at.x, at.y, handle, transparent);
                for (int y = 0; y < 480; y += (y == 8 ? 462 : 1)) {  // the top and bottom rows
                    for (int x = 0; x < 640; ++x) {
                        const long long px = static_cast<long long>(x) - at.x, py = static_cast<long long>(y) - at.y;
                        uint32_t want = kBlack;
                        if (px >= 0 && px < 4 && py >= 0 && py < 2) want = pixels[py * 4 + px];
                        if (transparent && want == kGreen) want = kBlack;
                        ASSERT_EQ(kit::backBufferPixel(x, y), want) << at.x << "," << at.y << " at " << x << "," << y;
                    }
                }
            }
        }
    }
}

// A cleared screen is black under whatever is drawn next, also under a
// picture that covers it but lets some of it show.
TEST_F(HeadlessKit, ClearedScreenShowsBlackUnderAFullScreenPicture) {
    V screen(640 * 480, kRed);
    screen[0] = kGreen;
    const int picture = loadPicture("screen.bmp", 640, 480, screen);
    struct {
        int transparent, blend;
        uint32_t corner;  // the pixel at (0, 0) afterwards
    } cases[] = {{0, 255, kGreen}, {1, 255, kBlack}, {0, 128, 0x008000}};
    for (const auto& c : cases) {
        fill(kWhite);
        KitClearScreen();
        KitSetBlendMode(c.blend == 255 ? 0 : 1, c.blend);
        KitDrawImage(0, 0, picture, c.transparent);
        KitSetBlendMode(0, 0);
        EXPECT_EQ(kit::backBufferPixel(0, 0), c.corner) << c.transparent << " " << c.blend;
        EXPECT_EQ(kit::backBufferPixel(639, 479) & 0xFF00FF, c.blend == 255 ? kRed : 0x800000) << c.blend;
    }
    // Nothing drawn after the clear: black all over.
    fill(kWhite);
    KitClearScreen();
    EXPECT_EQ(kit::backBufferPixel(320, 240), kBlack);
}

TEST_F(HeadlessKit, ImagePartDrawsTheAskedCellUnscaled) {
    V pixels;
    for (int i = 0; i < 8; ++i) pixels.push_back(static_cast<uint32_t>(0x101010 * (i + 1)));
    int image = loadPicture("strip.bmp", 4, 2, pixels);  // rows 10 20 30 40 / 50 60 70 80
    KitDrawImagePart(100, 100, 1, 0, 2, 2, image, 1, 0);
    EXPECT_EQ(row(100, 99, 103), (V{kBlack, 0x202020, 0x303030, kBlack}));
    EXPECT_EQ(row(101, 100, 102), (V{0x606060, 0x707070}));
    KitDrawImagePart(200, 100, 1, 0, 2, 1, image, 1, 1);  // mirrored
    EXPECT_EQ(row(100, 200, 202), (V{0x303030, 0x202020}));
    // A part reaching past the picture draws only what the picture has,
    // where it would be.
    KitDrawImagePart(300, 100, 2, 1, 4, 4, image, 1, 0);
    EXPECT_EQ(row(101, 299, 304), (V{kBlack, kBlack, kBlack, kBlack, kBlack}));
    EXPECT_EQ(row(100, 299, 304), (V{kBlack, 0x707070, 0x808080, kBlack, kBlack}));
    KitDrawImagePart(400, 100, -1, 0, 3, 1, image, 1, 0);
    EXPECT_EQ(row(100, 400, 403), (V{kBlack, 0x101010, 0x202020}));
}

TEST_F(HeadlessKit, TilesAreCutRowByRow) {
    // A 3 x 2 sheet of 2 x 2 cells, each cell one colour.
    const uint32_t colours[6] = {0x110000, 0x220000, 0x330000, 0x440000, 0x550000, 0x660000};
    V pixels(6 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) pixels[static_cast<std::size_t>(y * 6 + x)] = colours[(y / 2) * 3 + x / 2];
    ASSERT_TRUE(testsupport::writeBmp(dir.file("sheet.bmp"), 6, 4, pixels));
    int handles[6] = {};
    ASSERT_EQ(KitLoadImageTiles(dir.file("sheet.bmp").c_str(), 6, 3, 2, 2, 2, handles), 0);
    for (int i = 0; i < 6; ++i) {
        int w = 0, h = 0;
        KitGetImageSize(handles[i], &w, &h);
        EXPECT_EQ(w, 2);
        EXPECT_EQ(h, 2);
        KitDrawImage(10 * i, 0, handles[i], 1);
        EXPECT_EQ(kit::backBufferPixel(10 * i + 1, 1), colours[i]) << "cell " << i;
        if (i > 0) {
            EXPECT_GT(handles[i], handles[i - 1]);
        }
    }
}

TEST_F(HeadlessKit, TilesOfAMissingFileAreAllInvalid) {
    int handles[4] = {7, 7, 7, 7};
    EXPECT_EQ(KitLoadImageTiles(dir.file("none.bmp").c_str(), 4, 2, 2, 8, 8, handles), -1);
    for (int h : handles) EXPECT_EQ(h, -1);
}

TEST_F(HeadlessKit, HandlesStartAtOneAndAreNeverReused) {
    int first = loadPicture("a.bmp", 1, 1, V{kRed});
    EXPECT_GE(first, 1);
    KitDeleteImage(first);
    int second = loadPicture("b.bmp", 1, 1, V{kBlue});
    EXPECT_GT(second, first);
    EXPECT_EQ(KitLoadImage(dir.file("missing.bmp").c_str()), -1);
    std::FILE* junk = std::fopen(dir.file("junk.bmp").c_str(), "wb");
    std::fputs("not a picture", junk);
    std::fclose(junk);
    EXPECT_EQ(KitLoadImage(dir.file("junk.bmp").c_str()), -1);

    // 0, -1 and the deleted handle draw, size and delete nothing.
    for (int bad : {0, -1, first, second + 1000}) {
        KitDrawImage(0, 0, bad, 0);
        KitDrawImageStretched(0, 0, 10, 10, bad, 0);
        KitDrawImagePart(0, 0, 0, 0, 1, 1, bad, 0, 0);
        KitDeleteImage(bad);
        int w = 5, h = 5;
        KitGetImageSize(bad, &w, &h);
        EXPECT_EQ(w, 0);
        EXPECT_EQ(h, 0);
    }
    EXPECT_EQ(kit::backBufferPixel(0, 0), kBlack);
    KitDrawImage(0, 0, second, 0);
    EXPECT_EQ(kit::backBufferPixel(0, 0), kBlue);
}

TEST_F(HeadlessKit, ScreenshotIsAPngThatLoadsAgainWhateverItsName) {
    KitDrawBox(0, 0, 3, 2, KitMakeColor(10, 20, 30), 1);
    // The name says BMP, the content is PNG: images are recognised by content.
    ASSERT_TRUE(kit::saveBackBufferPng(dir.file("shot.bmp")));
    KitClearScreen();
    int image = KitLoadImage(dir.file("shot.bmp").c_str());
    ASSERT_GT(image, 0);
    int w = 0, h = 0;
    KitGetImageSize(image, &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    KitDrawImage(0, 0, image, 0);
    EXPECT_EQ(row(1, 1, 4), (V{0x0A141E, 0x0A141E, kBlack}));
    EXPECT_FALSE(kit::saveBackBufferPng(dir.file("no/such/folder/shot.png")));
}

namespace {

std::string le(uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}
std::string be(uint32_t v, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

// The headers of pictures whose size is w x h (h < 0: a BMP stored top-down),
// followed by a few bytes of pixels.
std::string bmpHeader(int32_t w, int32_t h) {
    return "BM" + le(54 + 16, 4) + le(0, 4) + le(54, 4) + le(40, 4) + le(static_cast<uint32_t>(w), 4) +
           le(static_cast<uint32_t>(h), 4) + le(1, 2) + le(24, 2) + std::string(24 + 16, '\0');
}
std::string os2BmpHeader(uint16_t w, uint16_t h) {
    return "BM" + le(26 + 16, 4) + le(0, 4) + le(26, 4) + le(12, 4) + le(w, 2) + le(h, 2) + le(1, 2) + le(24, 2) +
           std::string(16, '\0');
}
std::string pngHeader(uint32_t w, uint32_t h) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + be(13, 4) + "IHDR" + be(w, 4) + be(h, 4) + std::string(21, '\0');
}
std::string jpegHeader(uint16_t w, uint16_t h) {
    return std::string("\xFF\xD8\xFF\xE0", 4) + be(16, 2) + std::string("JFIF\0", 5) + std::string(9, '\0') +
           "\xFF\xC0" + be(17, 2) + "\x08" + be(h, 2) + be(w, 2) + std::string(12, '\0');
}

}  // namespace

TEST_F(HeadlessKit, PicturesLargerThanTheGameUsesFailToLoadBeforeDecoding) {
    // A 118-byte BMP whose header claims 30,000 x 30,000 pixels, and a real
    // 8,000 x 8,000 PNG of 8 KB (named .bmp: pictures go by their content).
    for (const char* name : {"huge-header.bmp", "64-million-pixel-png.bmp"}) {
        const std::string huge = std::string(TORMELIN_TESTS_DIR "/fuzz/image/regressions/") + name;
        EXPECT_EQ(KitLoadImage(huge.c_str()), -1) << name;
        int handles[2] = {7, 7};
        EXPECT_EQ(KitLoadImageTiles(huge.c_str(), 2, 2, 1, 8, 8, handles), -1);
        EXPECT_EQ(handles[0], -1);
    }
    EXPECT_EQ(kit::detail::pictureBytesHeld(), 0u);

    const std::string refused[] = {
        bmpHeader(16385, 1),  bmpHeader(1, -16385),    bmpHeader(9000, 9000),  // 81 million pixels
        bmpHeader(4097, 4096), pngHeader(4096, 4097),  // one row past 16.8 million
        bmpHeader(-2147483647 - 1, 1), os2BmpHeader(65535, 2), pngHeader(100000, 1),
        pngHeader(0xFFFFFFFF, 0xFFFFFFFF), jpegHeader(65535, 65535),
    };
    for (const std::string& bytes : refused) {
        std::FILE* f = std::fopen(dir.file("big.bmp").c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        EXPECT_EQ(KitLoadImage(dir.file("big.bmp").c_str()), -1) << bytes.size();
    }

    // A JPEG's size is found past its other segments, also when a marker
    // is padded with fill bytes.
    std::ifstream in(TORMELIN_TESTS_DIR "/platform/fixtures/red-3x2.jpg", std::ios::binary);
    const std::string jpeg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(jpeg.size(), 20u);
    for (const std::string& bytes : {jpeg, jpeg.substr(0, 20) + "\xFF\xFF" + jpeg.substr(20)}) {
        std::ofstream(dir.file("small.jpg"), std::ios::binary) << bytes;
        const int small = KitLoadImage(dir.file("small.jpg").c_str());
        ASSERT_GT(small, 0);
        int w = 0, h = 0;
        KitGetImageSize(small, &w, &h);
        EXPECT_EQ(w * 10 + h, 32);
    }

    // A whole picture one pixel wider than the largest side fails; the
    // largest side the game can use still loads.
    EXPECT_EQ(loadPicture("wider.bmp", 16385, 1, V(16385, kRed)), -1);
    int wide = loadPicture("wide.bmp", 16384, 1, V(16384, kRed));
    ASSERT_GT(wide, 0);
    int w = 0, h = 0;
    KitGetImageSize(wide, &w, &h);
    EXPECT_EQ(w, 16384);
}

// Every picture held, with the copies kept for drawing it, counts against
// one budget, and deleting it gives its share back.
TEST_F(HeadlessKit, PicturesHeldAndTheirCopiesShareOneBudget) {
    using kit::detail::pictureBytesHeld;
    ASSERT_EQ(pictureBytesHeld(), 0u);
    const int plain = loadPicture("plain.bmp", 64, 64, V(64 * 64, kRed));
    EXPECT_EQ(pictureBytesHeld(), 64u * 64 * 4);
    V pixels(64 * 64, kRed);
    pixels[0] = kGreen;  // a keyed pixel: the picture keeps a keyed copy too
    const int image = loadPicture("p.bmp", 64, 64, pixels);
    const std::size_t withKeyed = pictureBytesHeld();
    EXPECT_GT(withKeyed, 3u * 64 * 64 * 4);
    KitDrawImage(0, 0, image, 1);
    EXPECT_EQ(pictureBytesHeld(), withKeyed);
    KitDrawImageStretched(0, 0, 32, 32, image, 0);
    EXPECT_EQ(pictureBytesHeld(), withKeyed + 32 * 32 * 4);
    int cells[4];
    ASSERT_EQ(KitLoadImageTiles(dir.file("plain.bmp").c_str(), 4, 2, 2, 32, 32, cells), 0);
    const std::size_t pixelsHeld = withKeyed + 64 * 64 * 4;
    EXPECT_EQ(pictureBytesHeld(), pixelsHeld + 32 * 32 * 4);
    // A handle's variants go with it; the pixels stay, for loading the file
    // again, until a load needs their room.
    KitDeleteImage(image);
    KitDeleteImage(plain);
    for (int cell : cells) KitDeleteImage(cell);
    EXPECT_EQ(pictureBytesHeld(), pixelsHeld);

    // Cells that together would pass the budget fail as one load, once the
    // pixels no handle uses have been let go of to make room.
    int many[40];
    EXPECT_EQ(KitLoadImageTiles(dir.file("p.bmp").c_str(), 40, 8, 5, 4096, 4096, many), -1);
    EXPECT_EQ(many[39], -1);
    EXPECT_EQ(pictureBytesHeld(), 0u);
}

TEST_F(HeadlessKit, APictureThatWouldPassTheBudgetFailsToLoadAndVariantsAreNotKept) {
    using kit::detail::kPictureBudget;
    using kit::detail::pictureBytesHeld;
    V pixels(64 * 64, kRed);
    pixels[0] = kGreen;
    const int image = loadPicture("p.bmp", 64, 64, pixels);
    ASSERT_GT(image, 0);
    ASSERT_TRUE(testsupport::writeBmp(dir.file("q.bmp"), 64, 64, pixels));  // the same pixels, another file
    // Cells cut from a one-pixel picture (clear past it) fill the budget to
    // less than one more such picture.
    ASSERT_TRUE(testsupport::writeBmp(dir.file("dot.bmp"), 1, 1, kRed));
    const std::size_t cellBytes = 4096u * 4096 * 4;
    std::vector<int> cells((kPictureBudget - pictureBytesHeld()) / cellBytes + 1, -1);
    ASSERT_EQ(KitLoadImageTiles(dir.file("dot.bmp").c_str(), static_cast<int>(cells.size()) - 1, 1, 1, 4096, 4096,
                                cells.data()),
              0);
    // The last cell holds the dot: a row start for each of its rows, and one run.
    const int rows = static_cast<int>((kPictureBudget - pictureBytesHeld() - 12) / (4096 * 4 + 4));
    ASSERT_EQ(KitLoadImageTiles(dir.file("dot.bmp").c_str(), 1, 1, 1, 4096, rows, &cells.back()), 0);
    const std::size_t full = pictureBytesHeld();
    ASSERT_LT(kPictureBudget - full, 64u * 64 * 4);

    EXPECT_EQ(KitLoadImage(dir.file("q.bmp").c_str()), -1);
    int tiles[1] = {7};
    EXPECT_EQ(KitLoadImageTiles(dir.file("q.bmp").c_str(), 1, 1, 1, 64, 64, tiles), -1);
    EXPECT_EQ(tiles[0], -1);
    // The file held already loads again: its pixels are shared.
    const int shared = KitLoadImage(dir.file("p.bmp").c_str());
    EXPECT_GT(shared, 0);
    // The held picture still draws keyed, and stretched: each such draw
    // makes only what shows.
    fill(kBlue);
    KitDrawImage(10, 10, shared, 1);
    KitDrawImageStretched(100, 100, 228, 228, image, 1);
    EXPECT_EQ(row(10, 9, 12), (V{kBlue, kBlue, kRed}));
    EXPECT_EQ(row(100, 99, 103), (V{kBlue, kBlue, kBlue, kRed}));
    EXPECT_EQ(kit::backBufferPixel(227, 227), kRed);
    EXPECT_EQ(pictureBytesHeld(), full);

    // Deleting a picture gives its share to a load that needs it.
    KitDeleteImage(cells.back());
    const int again = KitLoadImage(dir.file("q.bmp").c_str());
    EXPECT_GT(again, 0);
    KitDeleteImage(again);
    KitDeleteImage(shared);
    KitDeleteImage(image);
    for (int cell : cells) KitDeleteImage(cell);
    KitEnd();
    EXPECT_EQ(pictureBytesHeld(), 0u);
}

// A file loaded again while it stays as it is, whole or as cells, is not
// decoded again: every handle shares its pixels, also once the last one
// has been deleted, and a failure is remembered. What the pixels depend on
// (the file's content, the colour key, the cells) makes a load of its own.
TEST_F(HeadlessKit, AnUnchangedFileIsDecodedOnceAndItsPixelsShared) {
    using kit::detail::pictureBytesHeld;
    const std::string file = dir.file("a.bmp");
    const std::string cutShort = TORMELIN_TESTS_DIR "/fuzz/image/regressions/cut-short-4096-png.png";
    std::size_t decodes = kit::detail::picturesDecoded();
    auto decodedSince = [&decodes] {
        const std::size_t now = kit::detail::picturesDecoded(), count = now - decodes;
        decodes = now;
        return count;
    };
    const int first = loadPicture("a.bmp", 2, 1, V{kRed, kGreen});
    const std::size_t held = pictureBytesHeld();
    EXPECT_EQ(decodedSince(), 1u);

    const int second = KitLoadImage(file.c_str());
    EXPECT_NE(second, first);
    EXPECT_EQ(pictureBytesHeld(), held);
    KitDeleteImage(first);
    KitDeleteImage(second);
    const int third = KitLoadImage(file.c_str());
    int cells[2], again[2];
    ASSERT_EQ(KitLoadImageTiles(file.c_str(), 2, 2, 1, 1, 1, cells), 0);
    const std::size_t withCells = pictureBytesHeld();
    ASSERT_EQ(KitLoadImageTiles(file.c_str(), 2, 2, 1, 1, 1, again), 0);
    EXPECT_EQ(decodedSince(), 1u);  // the cells only
    EXPECT_EQ(pictureBytesHeld(), withCells);
    for (int i = 0; i < 2; ++i) {
        KitDrawImage(i, 0, again[i], 0);
        EXPECT_EQ(kit::backBufferPixel(i, 0), (V{kRed, kGreen}[static_cast<std::size_t>(i)]));
    }

    // Another colour key, then other content.
    KitSetTransparentColor(255, 0, 0);
    const int redKeyed = KitLoadImage(file.c_str());
    KitSetTransparentColor(0, 255, 0);
    EXPECT_EQ(decodedSince(), 1u);
    ASSERT_TRUE(testsupport::writeBmp(file, 2, 1, V{kBlue, kWhite}));
    const int rewritten = KitLoadImage(file.c_str());
    EXPECT_EQ(decodedSince(), 1u);
    fill(kBlack);
    KitDrawImage(0, 0, third, 1);
    KitDrawImage(0, 1, redKeyed, 1);
    KitDrawImage(0, 2, rewritten, 1);
    EXPECT_EQ(row(0, 0, 2), (V{kRed, kBlack}));
    EXPECT_EQ(row(1, 0, 2), (V{kBlack, kGreen}));
    EXPECT_EQ(row(2, 0, 2), (V{kBlue, kWhite}));

    // A PNG cut short fails once decoded, whole and as cells alike.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(KitLoadImage(cutShort.c_str()), -1);
        EXPECT_EQ(KitLoadImageTiles(cutShort.c_str(), 2, 2, 1, 8, 8, cells), -1);
    }
    EXPECT_EQ(decodedSince(), 2u);
}

namespace {

// A progressive JPEG of a width x height frame (one component) and the
// given scans, each an SOS segment followed by `data`, with `between`
// before each scan after the first.
std::string jpegOfScans(uint16_t w, uint16_t h, int scans, const std::string& data = "\x12\x34",
                        const std::string& between = "") {
    std::string out = std::string("\xFF\xD8\xFF\xC2", 4) + be(11, 2) + "\x08" + be(h, 2) + be(w, 2) +
                      std::string("\x01\x01\x11\x00", 4);
    for (int i = 0; i < scans; ++i)
        out += (i > 0 ? between : "") + "\xFF\xDA" + be(8, 2) + std::string("\x01\x01\x00\x00\x3F\x00", 6) + data;
    return out + "\xFF\xD9";
}

kit::detail::PictureHeader headerOf(const std::string& bytes) {
    return kit::detail::readPictureHeader(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

// A JPEG's scans are counted as its decoder will find them, wherever they
// hide, and a JPEG with more scans than real ones have, or with scans
// that would take its decoder long over a large picture, is refused.
TEST(PictureHeader, JpegScansAreCountedAsTheDecoderFindsThem) {
    using kit::detail::PictureFormat;
    const std::string app = std::string("\xFF\xE1", 2) + be(12, 2) + std::string("\xFF\xDA", 2) + be(8, 2) +
                            std::string("\x01\x01\x00\x00\x3F\x00", 6);
    const struct {
        std::string bytes;
        int scans;
    } cases[] = {
        {jpegOfScans(8, 8, 3), 3},
        // Stuffed bytes, a restart marker and fill bytes in a scan's data.
        {jpegOfScans(8, 8, 3, std::string("\xFF\x00\xDA\xFF\xD0\x55\xFF\xFF", 8)), 3},
        // Garbage, and a marker without a length, between scans.
        {jpegOfScans(8, 8, 3, "\x12", std::string("\x07\x00\xFF\x05\x00\x40", 6)), 3},
        // A segment's content is passed over whole.
        {jpegOfScans(8, 8, 2, "\x12", app), 2},
        // Cut short in a scan, and scans past the end of the picture.
        {jpegOfScans(8, 8, 3).substr(0, 60), 3},
        {jpegOfScans(8, 8, 2) + jpegOfScans(8, 8, 2).substr(2), 2},
    };
    for (const auto& c : cases) {
        const kit::detail::PictureHeader header = headerOf(c.bytes);
        EXPECT_EQ(header.format, PictureFormat::jpeg) << c.scans;
        EXPECT_EQ(header.scans, c.scans);
        EXPECT_EQ(header.width * 100 + header.height, 808);
    }
    // A scan before the frame: not a JPEG the decoder reads.
    EXPECT_EQ(headerOf(std::string("\xFF\xD8", 2) + jpegOfScans(8, 8, 1).substr(23)).format, PictureFormat::none);

    const struct {
        uint16_t w, h;
        int scans;
        bool decoded;
    } bounds[] = {{8, 8, 64, true},          {8, 8, 65, false},          {2048, 2048, 64, true},
                  {2048, 2049, 64, false},   {4096, 4096, 16, true},     {4096, 4096, 17, false}};
    for (const auto& b : bounds)
        EXPECT_EQ(kit::detail::mayDecode(headerOf(jpegOfScans(b.w, b.h, b.scans))), b.decoded)
            << b.w << "x" << b.h << " " << b.scans;
}

// Small progressive JPEGs whose last scan is repeated past a bound are
// refused before they are decoded; with one scan fewer each loads.
TEST_F(HeadlessKit, JpegsOfTooManyScansAreRefusedBeforeDecoding) {
    const struct {
        const char* name;
        int scans, side;
    } files[] = {{"progressive-65-scans.jpg", 65, 16}, {"progressive-4096-17-scans.jpg", 17, 4096}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        std::ifstream in(std::string(TORMELIN_TESTS_DIR "/fuzz/image/regressions/") + f.name, std::ios::binary);
        std::string jpeg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_EQ(headerOf(jpeg).scans, f.scans);
        const std::size_t decodes = kit::detail::picturesDecoded();
        std::ofstream(dir.file("many.jpg"), std::ios::binary) << jpeg;
        EXPECT_EQ(KitLoadImage(dir.file("many.jpg").c_str()), -1);
        EXPECT_EQ(kit::detail::picturesDecoded(), decodes);

        const std::size_t last = jpeg.rfind("\xFF\xDA"), before = jpeg.rfind("\xFF\xDA", last - 1);
        jpeg.erase(before, last - before);
        std::ofstream(dir.file("fewer.jpg"), std::ios::binary) << jpeg;
        const int fewer = KitLoadImage(dir.file("fewer.jpg").c_str());
        int w = 0, h = 0;
        KitGetImageSize(fewer, &w, &h);
        EXPECT_EQ(w, f.side);
        EXPECT_EQ(h, f.side);
        KitDeleteImage(fewer);
    }
}

// Only a regular file is read, and none larger than any picture the kit
// takes, whatever size it claims: it is refused without being decoded.
TEST_F(HeadlessKit, PictureFilesAreReadNoFurtherThanTheLargestPicture) {
    const std::string bmp = bmpHeader(4, 4);
    const std::string big = dir.file("big.bmp");
    std::ofstream(big, std::ios::binary) << bmp;
    ASSERT_EQ(::truncate(big.c_str(), static_cast<off_t>(kit::detail::kLargestPictureFile + 1)), 0);
    ASSERT_EQ(::symlink("/proc/self/pagemap", dir.file("proc.bmp").c_str()), 0);
    ASSERT_EQ(::mkfifo(dir.file("fifo.bmp").c_str(), 0644), 0);
    const std::size_t decodes = kit::detail::picturesDecoded();
    for (const char* name : {"big.bmp", "proc.bmp", "fifo.bmp"}) EXPECT_EQ(KitLoadImage(dir.file(name).c_str()), -1);
    EXPECT_EQ(kit::detail::picturesDecoded(), decodes);
}
