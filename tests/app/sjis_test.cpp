#include "app/sjis.h"

#include <gtest/gtest.h>

TEST(Sjis, CopyCutsOnCharacterBoundary) {
    char dst[4];
    // "ab" then a two-byte character that would straddle the limit.
    sjis::copy(dst, "ab\x82\xa0");
    EXPECT_STREQ(dst, "ab");
    sjis::copy(dst, "a\x82\xa0z");
    EXPECT_STREQ(dst, "a\x82\xa0");
}

TEST(Sjis, CountsCharacters) {
    EXPECT_EQ(sjis::countCharacters("\215U\214\202" /* 攻撃 */), 2);
    EXPECT_EQ(sjis::countCharacters("a\215Ub" /* a攻b */), 3);
    // A lead byte before the terminator counts as one character.
    EXPECT_EQ(sjis::countCharacters("a\x82"), 2);
}

TEST(Sjis, HalfWidthKatakanaCountAsTheGameCountsThem) {
    // The game's rule pairs a half-width katakana with the byte after it.
    EXPECT_EQ(sjis::countCharacters("\261\262\263" /* ｱｲｳ */), 2);
    char dst[3];
    sjis::copy(dst, "\261\262\263" /* ｱｲｳ */);
    EXPECT_STREQ(dst, "\261\262" /* ｱｲ */);
}
