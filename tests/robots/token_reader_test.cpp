#include "robots/token_reader.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "robots/fixture_dir.h"

namespace {

std::vector<std::string> allTokens(TokenReader& in) {
    std::vector<std::string> tokens;
    while (in.next()) tokens.push_back(in.text());
    return tokens;
}

std::vector<std::string> tokensOf(const std::string& text) {
    TokenReader in;
    in.openMemory(text.data(), text.size());
    return allTokens(in);
}

}  // namespace

TEST(TokenReader, SplitsOnSpaceTabCrAndLf) {
    using V = std::vector<std::string>;
    EXPECT_EQ(tokensOf("power 3 120\r\nname 3 剣\r\n"), (V{"power", "3", "120", "name", "3", "剣"}));
    EXPECT_EQ(tokensOf("  \t a\tb\n\n\rc  "), (V{"a", "b", "c"}));
    EXPECT_EQ(tokensOf(""), V{});
    EXPECT_EQ(tokensOf(" \r\n\t"), V{});
    // A Ctrl-Z ends the input, as in a file read in Windows text mode.
    EXPECT_EQ(tokensOf("a b\x1A c"), (V{"a", "b"}));
}

TEST(TokenReader, ReportsTheEnd) {
    TokenReader in;
    EXPECT_FALSE(in.next());  // nothing opened
    in.openMemory("one", 3);
    EXPECT_FALSE(in.atEnd());
    EXPECT_TRUE(in.next());
    EXPECT_FALSE(in.atEnd());
    EXPECT_FALSE(in.next());
    EXPECT_TRUE(in.atEnd());
    EXPECT_STREQ(in.text(), "");
    EXPECT_FALSE(in.next());
}

TEST(TokenReader, LongTokenStaysWholeAndIsCutOnlyWhenStored) {
    // 62 ASCII bytes then a two-byte character: byte 63 would split it.
    std::string longToken = std::string(62, 'a') + "剣" + "tail";
    std::string text = "power" + std::string(70, 'x') + " " + longToken + " next";
    TokenReader in;
    in.openMemory(text.data(), text.size());

    ASSERT_TRUE(in.next());
    EXPECT_EQ(in.length(), 75u);
    EXPECT_FALSE(in.is("power"));  // a keyword matches the whole token only

    ASSERT_TRUE(in.next());
    char stored[64];
    in.copyText(stored, sizeof stored);
    EXPECT_EQ(std::string(stored), std::string(62, 'a'));
    char wide[256];
    in.copyText(wide, sizeof wide);  // a longer limit keeps the whole token
    EXPECT_EQ(std::string(wide), longToken);

    ASSERT_TRUE(in.next());
    EXPECT_TRUE(in.is("next"));
}

TEST(TokenReader, TokenBeyondTheKeptBytesIsStillOneToken) {
    std::string text = std::string(TokenReader::kMaxKeptBytes + 500, 'z') + " after";
    TokenReader in;
    in.openMemory(text.data(), text.size());
    ASSERT_TRUE(in.next());
    EXPECT_EQ(in.length(), TokenReader::kMaxKeptBytes + 500);
    EXPECT_EQ(std::string(in.text()).size(), TokenReader::kMaxKeptBytes);
    ASSERT_TRUE(in.next());
    EXPECT_TRUE(in.is("after"));
}

TEST(TokenReader, ReadsIntegersAsFormattedInputWithSaturation) {
    struct Case {
        const char* token;
        int value;
        bool isNumber;
    };
    const Case cases[] = {
        {"120", 120, true},
        {"-7", -7, true},
        {"+5", 5, true},
        {"007", 7, true},
        {"12abc", 12, true},  // the number stops at the first non-digit
        {"3.9", 3, true},
        {"abc", 0, false},
        {"-", 0, false},
        {"+-3", 0, false},
        {"0x1A", 0, true},
        {"2147483647", INT_MAX, true},
        {"2147483648", INT_MAX, true},
        {"99999999999999999999", INT_MAX, true},
        {"-2147483648", INT_MIN, true},
        {"-99999999999999999999", INT_MIN, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        std::string text = std::string(c.token) + " next";
        TokenReader in;
        in.openMemory(text.data(), text.size());
        int value = -1;
        ASSERT_TRUE(in.readInt(value));
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(in.isNumber(), c.isNumber);
        // The whole token was consumed, whatever it held.
        ASSERT_TRUE(in.next());
        EXPECT_TRUE(in.is("next"));
    }
}

TEST(TokenReader, ReadsRealNumbers) {
    const std::pair<const char*, double> cases[] = {
        {"1.5", 1.5}, {"-2", -2.0}, {"2.5e1", 25.0}, {"0.25xyz", 0.25}, {"abc", 0.0}, {"-", 0.0}};
    for (const auto& [token, expected] : cases) {
        SCOPED_TRACE(token);
        TokenReader in;
        in.openMemory(token, std::string(token).size());
        double value = -1;
        ASSERT_TRUE(in.readDouble(value));
        EXPECT_DOUBLE_EQ(value, expected);
    }
}

TEST(TokenReader, DoubleSlashIsEmptyOnlyWhereAsked) {
    const std::string text = "// // abc";
    TokenReader in;
    in.openMemory(text.data(), text.size());
    char a[64], b[64], c[64];
    ASSERT_TRUE(in.readText(a));
    ASSERT_TRUE(in.readTextOrEmpty(b));
    ASSERT_TRUE(in.readTextOrEmpty(c));
    EXPECT_STREQ(a, "//");
    EXPECT_STREQ(b, "");
    EXPECT_STREQ(c, "abc");
}

TEST(TokenReader, HelpersLeaveTheirDestinationAtTheEnd) {
    TokenReader in;
    in.openMemory("5", 1);
    int first = 0, second = 42;
    double real = 2.5;
    char text[64] = "kept";
    EXPECT_TRUE(in.readInt(first));
    EXPECT_FALSE(in.readInt(second));
    EXPECT_FALSE(in.readDouble(real));
    EXPECT_FALSE(in.readTextOrEmpty(text));
    EXPECT_FALSE(in.skip(2));
    EXPECT_EQ(first, 5);
    EXPECT_EQ(second, 42);
    EXPECT_EQ(real, 2.5);
    EXPECT_STREQ(text, "kept");
}

TEST(TokenReader, ReadsFilesAcrossItsChunks) {
    FixtureDir dir;
    // Enough tokens that some of them straddle the reader's internal chunks.
    std::string text;
    for (int i = 0; i < 3000; ++i) text += "tok" + std::to_string(i) + (i % 7 ? " " : "\r\n");
    std::string path = dir.write("many.txt", text);

    TokenReader in;
    ASSERT_TRUE(in.openFile(path.c_str()));
    std::vector<std::string> tokens = allTokens(in);
    ASSERT_EQ(tokens.size(), 3000u);
    for (int i = 0; i < 3000; ++i) ASSERT_EQ(tokens[i], "tok" + std::to_string(i));

    EXPECT_FALSE(in.openFile(dir.file("missing.txt").c_str()));
    EXPECT_FALSE(in.next());
}
