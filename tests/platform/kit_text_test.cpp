// Text: code page 932 cells, their widths and their drawing.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/kit_fixture.h"

namespace {

bool fontsInstalled() {
    return ::access("/usr/share/fonts/X11/misc/b16.pcf.gz", R_OK) == 0 &&
           ::access("/usr/share/fonts/X11/misc/f16.pcf.gz", R_OK) == 0;
}

#define REQUIRE_FONTS() \
    if (!fontsInstalled()) GTEST_SKIP() << "xfonts-efont-unicode is not installed"

const int kWhiteColour = 0xFFFFFF;

// Ink (non-black pixels) in columns x0..x1-1 of the text line at y 0..15.
int inkIn(int x0, int x1) {
    int ink = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = x0; x < x1; ++x) ink += kit::backBufferPixel(x, y) != kBlack;
    return ink;
}

// The text line at (0, 0), 16 rows of '#' (ink) and '.'.
std::string lineArt(int width) {
    std::string art;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < width; ++x) art += kit::backBufferPixel(x, y) != kBlack ? '#' : '.';
        art += '\n';
    }
    return art;
}

}  // namespace

TEST(KitTextWidth, OneByteCellsAreEightPixelsTwoByteCellsSixteen) {
    struct Case {
        const char* text;
        int width;
    } cases[] = {
        {"", 0},
        {"abc", 24},
        {"\202\315\202\266\202\337\202\251\202\347" /* はじめから */, 80},
        {"NO.3  \203\215\203{" /* NO.3  ロボ */, 80},
        {"\261\262" /* ｱｲ */, 16},
        {"\266\336\277\330\335\202\360\224\203\202\244" /* ｶﾞｿﾘﾝを買う */, 88},
        {"\201c\201c" /* …… */, 32},
        {"\201\134\201\134\201~\201\250" /* ――×→ */, 64},
        {"\x85\x40", 16},      // an undecodable pair keeps its two-byte cell
        {"a\x82", 16},         // a lead byte at the very end is one byte
        {"\x82\xA0\x82", 24},  // a full character, then a lone lead byte
        {"\x82 ", 16},         // a lead byte before a space: two one-byte cells
    };
    for (const Case& c : cases) EXPECT_EQ(KitGetTextWidth(c.text), c.width) << c.text;
    EXPECT_EQ(KitGetTextWidth(nullptr), 0);
    EXPECT_EQ(KitGetTextWidthFormat("%d%s", 12345, "\217I\227\271" /* 終了 */), 72);
    EXPECT_EQ(KitGetTextWidthFormat("%s", "100%"), 32);  // taken literally
}

TEST_F(HeadlessKit, TextDrawsInItsColourInsideItsBox) {
    REQUIRE_FONTS();
    fill(kBlue);
    KitDrawTextFormat(100, 200, KitMakeColor(255, 255, 0), "%s", "\221\261\202\253\202\251\202\347 A" /* 続きから A */);
    int inked = 0;
    for (int y = 190; y < 226; ++y) {
        for (int x = 90; x < 200; ++x) {
            uint32_t p = kit::backBufferPixel(x, y);
            if (p == kBlue) continue;
            EXPECT_EQ(p, 0xFFFF00u) << x << "," << y;  // no smoothing: only the text's colour
            EXPECT_TRUE(x >= 100 && x < 100 + 80 && y >= 200 && y < 216) << x << "," << y;
            ++inked;
        }
    }
    EXPECT_GT(inked, 80);
}

// Each character is drawn in its own cell exactly as it is drawn alone, so
// no byte is paired with its neighbour; symbols that the font of the game's
// era drew full width fill both halves of their cell.
TEST_F(HeadlessKit, EveryCharacterFillsItsOwnCell) {
    REQUIRE_FONTS();
    struct Case {
        const char* text;
        std::vector<const char*> characters;
        bool fullWidth;  // every two-byte character inks both halves of its cell
    } cases[] = {
        {"\266\336\277\330\335\202\360\224\203\202\244" /* ｶﾞｿﾘﾝを買う */, {"\266" /* ｶ */, "\336" /* ﾞ */, "\277" /* ｿ */, "\330" /* ﾘ */, "\335" /* ﾝ */, "\202\360" /* を */, "\224\203" /* 買 */, "\202\244" /* う */}, true},
        {"\201c\201c\201\134\201\134" /* ……―― */, {"\201c" /* … */, "\201c" /* … */, "\201\134" /* ― */, "\201\134" /* ― */}, true},
        {"\201~\201\250\201\233\201\232\201\246\201\241" /* ×→○★※■ */, {"\201~" /* × */, "\201\250" /* → */, "\201\233" /* ○ */, "\201\232" /* ★ */, "\201\246" /* ※ */, "\201\241" /* ■ */}, true},
        {"\203\277\204D\261\212\277" /* αДｱ漢 */, {"\203\277" /* α */, "\204D" /* Д */, "\261" /* ｱ */, "\212\277" /* 漢 */}, true},
        {"\x85\x40" "A\x80" "B\x82", {"\x85\x40", "A", "\x80", "B", "\x82"}, false},
    };
    for (const Case& c : cases) {
        KitClearScreen();
        KitDrawTextFormat(0, 0, kWhiteColour, "%s", c.text);
        const std::string whole = lineArt(KitGetTextWidth(c.text) + 8);
        KitClearScreen();
        int x = 0;
        for (const char* character : c.characters) {
            const int cell = KitGetTextWidth(character);
            KitDrawTextFormat(x, 0, kWhiteColour, "%s", character);
            EXPECT_GT(inkIn(x, x + cell), 0) << c.text << ": " << character;  // the replacement glyph inks too
            if (c.fullWidth && cell == 16) {
                EXPECT_GT(inkIn(x, x + 7), 0) << c.text << ": " << character;
                EXPECT_GT(inkIn(x + 9, x + 16), 0) << c.text << ": " << character;
            }
            x += cell;
        }
        EXPECT_EQ(lineArt(KitGetTextWidth(c.text) + 8), whole) << c.text;
    }
    // A run of dashes is one unbroken line.
    KitClearScreen();
    KitDrawTextFormat(0, 0, kWhiteColour, "%s", "\201\134\201\134" /* ―― */);
    bool unbroken = false;
    for (int y = 0; y < 16; ++y) {
        int run = 0;
        for (int x = 0; x < 32; ++x) run += kit::backBufferPixel(x, y) != kBlack;
        unbroken = unbroken || run == 32;
    }
    EXPECT_TRUE(unbroken);
}

// A line of half-width katakana followed by kanji, pixel for pixel.
TEST_F(HeadlessKit, KatakanaBeforeKanjiMatchesItsPicture) {
    REQUIRE_FONTS();
    KitDrawTextFormat(0, 0, kWhiteColour, "%s", "\266\336\277\330\335\202\360\224\203\202\244" /* ｶﾞｿﾘﾝを買う */);
    std::ifstream in(TORMELIN_TESTS_DIR "/platform/fixtures/katakana_line.txt");
    ASSERT_TRUE(in) << "missing fixture";
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(lineArt(88), expected.str());
}

TEST_F(HeadlessKit, TextFollowsBlendAndBrightness) {
    REQUIRE_FONTS();
    KitDrawTextFormat(0, 0, kWhiteColour, "%s", "\201\241" /* ■ */);
    int inkX = -1, inkY = -1;
    for (int y = 0; y < 16 && inkX < 0; ++y)
        for (int x = 0; x < 16 && inkX < 0; ++x)
            if (kit::backBufferPixel(x, y) == kWhite) inkX = x, inkY = y;
    ASSERT_GE(inkX, 0);
    KitSetDrawBrightness(128, 255, 255);
    KitDrawTextFormat(20, 0, kWhiteColour, "%s", "\201\241" /* ■ */);
    EXPECT_EQ(kit::backBufferPixel(20 + inkX, inkY), 0x80FFFFu);
    KitSetDrawBrightness(255, 255, 255);
    KitSetBlendMode(1, 128);
    KitDrawTextFormat(40, 0, kWhiteColour, "%s", "\201\241" /* ■ */);
    EXPECT_NEAR(static_cast<int>(kit::backBufferPixel(40 + inkX, inkY) & 0xFF), 128, 1);
    EXPECT_EQ(kit::backBufferPixel(40 + 15, 15), kBlack);  // the cell's blank pixels stay
}

TEST_F(HeadlessKit, TextReachingPastTheScreenIsCut) {
    REQUIRE_FONTS();
    KitDrawTextFormat(-12, -8, kWhiteColour, "%s", "\201\241\201\241" /* ■■ */);
    KitDrawTextFormat(632, 472, kWhiteColour, "%s", "\201\241\201\241" /* ■■ */);
    KitDrawTextFormat(2147483600, 0, kWhiteColour, "%s", "\201\241\201\241\201\241\201\241\201\241" /* ■■■■■ */);
    EXPECT_NE(kit::backBufferPixel(8, 2), kBlack);
    EXPECT_NE(kit::backBufferPixel(636, 476), kBlack);
}

TEST(KitTextFont, MissingFontDrawsNoTextAndDoesNotFail) {
    ::setenv("TORMELIN_FONT", "/nonexistent/font.otf", 1);
    kit::useHeadless(1);
    ASSERT_EQ(KitInit(), 0);
    ::unsetenv("TORMELIN_FONT");
    KitDrawTextFormat(0, 0, KitMakeColor(255, 255, 255), "%s", "\202\315\202\266\202\337\202\251\202\347" /* はじめから */);
    for (int x = 0; x < 80; ++x) EXPECT_EQ(kit::backBufferPixel(x, 8), 0u);
    EXPECT_EQ(KitGetTextWidth("\202\315\202\266\202\337\202\251\202\347" /* はじめから */), 80);
    KitEnd();
}
