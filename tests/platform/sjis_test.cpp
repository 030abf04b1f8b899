// Code page 932 decoding for drawing and UTF-8.
#include "platform/sjis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Cells = std::vector<sjis::Cp932Char>;

Cells decodeAll(const char* text) {
    Cells cells;
    for (sjis::Cp932Char c = sjis::decodeCp932(text); c.length > 0; text += c.length, c = sjis::decodeCp932(text))
        cells.push_back(c);
    return cells;
}

constexpr uint32_t kBad = sjis::kReplacement;

}  // namespace

TEST(Cp932, DecodesEveryKindOfCharacter) {
    struct Case {
        const char* text;
        Cells cells;
    } cases[] = {
        {"A~\\", {{1, 'A'}, {1, '~'}, {1, '\\'}}},
        {"\261\262" /* ｱｲ */, {{1, 0xFF71}, {1, 0xFF72}}},
        {"\266\336\277\330\335\202\360" /* ｶﾞｿﾘﾝを */, {{1, 0xFF76}, {1, 0xFF9E}, {1, 0xFF7F}, {1, 0xFF98}, {1, 0xFF9D}, {2, 0x3092}}},
        {"\201c\201c\201\134\201\134" /* ……―― */, {{2, 0x2026}, {2, 0x2026}, {2, 0x2015}, {2, 0x2015}}},
        {"\201~\201\250" /* ×→ */, {{2, 0x00D7}, {2, 0x2192}}},
        {"\x87\x40", {{2, 0x2460}}},               // NEC special characters: circled one
        {"\xFA\x5C\xED\x40", {{2, 0x7E8A}, {2, 0x7E8A}}},  // IBM extension and its NEC-selected twin
        {"\x85\x40z", {{2, kBad}, {1, 'z'}}},      // a pair the table leaves unassigned
        {"a\x82", {{1, 'a'}, {1, kBad}}},          // a lead byte at the very end
        {"\x82 b", {{1, kBad}, {1, ' '}, {1, 'b'}}},  // a lead byte before a byte that cannot follow it
        {"\x80\xA0\xFD", {{1, kBad}, {1, kBad}, {1, kBad}}},  // bytes that start nothing
    };
    for (const Case& c : cases) EXPECT_EQ(decodeAll(c.text), c.cells) << c.text;
}

TEST(Cp932, ConvertsToUtf8) {
    EXPECT_EQ(sjis::toUtf8("\217I\227\271" /* 終了 */), "\xe7\xb5\x82\xe4\xba\x86");
    EXPECT_EQ(sjis::toUtf8("NO.3"), "NO.3");
    EXPECT_EQ(sjis::toUtf8("\261\212\277" /* ｱ漢 */), "\xef\xbd\xb1\xe6\xbc\xa2");
    EXPECT_EQ(sjis::toUtf8("\x80x"), "\xef\xbf\xbdx");
    EXPECT_EQ(sjis::toUtf8(std::string("a\0b", 3)), std::string("a\0b", 3));
}
