// Text width rule and text drawing.
#include <cstdlib>
#include <unistd.h>

#include "platform/kit_fixture.h"

namespace {

bool fontInstalled() { return ::access("/usr/share/fonts/opentype/unifont/unifont_jp.otf", R_OK) == 0; }

}  // namespace

TEST(KitTextWidth, OneByteIsEightPixelsTwoBytesSixteen) {
    struct Case {
        const char* text;
        int width;
    } cases[] = {
        {"", 0},
        {"abc", 24},
        {"はじめから", 80},
        {"NO.3  ロボ", 80},
        {"a\x82", 16},        // a lead byte before the end counts as one character
        {"\x82\xA0\x82", 24},  // a full character, then a lone lead byte
    };
    for (const Case& c : cases) EXPECT_EQ(KitGetTextWidth(c.text), c.width) << c.text;
    EXPECT_EQ(KitGetTextWidth(nullptr), 0);
    EXPECT_EQ(KitGetTextWidthFormat("%d%s", 12345, "終了"), 72);
    EXPECT_EQ(KitGetTextWidthFormat("%s", "100%"), 32);  // taken literally
}

TEST_F(HeadlessKit, TextDrawsInItsColourInsideItsBox) {
    if (!fontInstalled()) GTEST_SKIP() << "fonts-unifont is not installed";
    fill(kBlue);
    KitDrawTextFormat(100, 200, KitMakeColor(255, 255, 0), "%s", "続きから A");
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
    // The last character, "A", lies in its 8-pixel cell.
    int inkedInA = 0;
    for (int y = 200; y < 216; ++y)
        for (int x = 172; x < 180; ++x) inkedInA += kit::backBufferPixel(x, y) != kBlue;
    EXPECT_GT(inkedInA, 5);
}

TEST_F(HeadlessKit, TextFollowsBlendAndBrightness) {
    if (!fontInstalled()) GTEST_SKIP() << "fonts-unifont is not installed";
    const int white = KitMakeColor(255, 255, 255);
    KitDrawTextFormat(0, 0, white, "%s", "■");
    int inkX = -1, inkY = -1;
    for (int y = 0; y < 16 && inkX < 0; ++y)
        for (int x = 0; x < 16 && inkX < 0; ++x)
            if (kit::backBufferPixel(x, y) == kWhite) inkX = x, inkY = y;
    ASSERT_GE(inkX, 0);
    KitSetDrawBrightness(128, 255, 255);
    KitDrawTextFormat(20, 0, white, "%s", "■");
    EXPECT_EQ(kit::backBufferPixel(20 + inkX, inkY), 0x80FFFFu);
    KitSetDrawBrightness(255, 255, 255);
    KitSetBlendMode(1, 128);
    KitDrawTextFormat(40, 0, white, "%s", "■");
    EXPECT_NEAR(static_cast<int>(kit::backBufferPixel(40 + inkX, inkY) & 0xFF), 128, 1);
}

TEST_F(HeadlessKit, ManyTextsStayDrawable) {
    if (!fontInstalled()) GTEST_SKIP() << "fonts-unifont is not installed";
    // More different texts than the cache holds, then the first again.
    for (int i = 0; i < 600; ++i) KitDrawTextFormat(0, 0, KitMakeColor(255, 255, 255), "行 %d", i);
    KitClearScreen();
    KitDrawTextFormat(0, 0, KitMakeColor(255, 255, 255), "行 %d", 0);
    int inked = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 40; ++x) inked += kit::backBufferPixel(x, y) != kBlack;
    EXPECT_GT(inked, 10);
}

TEST(KitTextFont, MissingFontDrawsNoTextAndDoesNotFail) {
    ::setenv("TORMELIN_FONT", "/nonexistent/font.otf", 1);
    kit::useHeadless(1);
    ASSERT_EQ(KitInit(), 0);
    ::unsetenv("TORMELIN_FONT");
    KitDrawTextFormat(0, 0, KitMakeColor(255, 255, 255), "%s", "はじめから");
    for (int x = 0; x < 80; ++x) EXPECT_EQ(kit::backBufferPixel(x, 8), 0u);
    EXPECT_EQ(KitGetTextWidth("はじめから"), 80);
    KitEnd();
}
