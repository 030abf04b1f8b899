#include "robots/token_reader.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "robots/fixture_dir.h"

namespace {

// Runs reads on a reader: 's' a word, 'd' an integer, 'f' a real number.
// Each read gives its value as text: the word ("<end>" at the end of the
// input), the number, or "<fail>".
std::vector<std::string> runReads(TokenReader& in, const std::string& reads) {
    std::vector<std::string> out;
    for (char op : reads) {
        if (op == 's') {
            out.push_back(in.next() ? in.text() : "<end>");
        } else if (op == 'd') {
            int value = 0;
            out.push_back(in.readInt(value) ? std::to_string(value) : "<fail>");
        } else {
            double value = 0;
            char text[64] = "<fail>";
            if (in.readDouble(value)) std::snprintf(text, sizeof text, "%.17g", value);
            out.push_back(text);
        }
    }
    return out;
}

// The words left after the reads, joined by one space.
std::string rest(TokenReader& in) {
    std::string words;
    while (in.next()) words += (words.empty() ? "" : " ") + std::string(in.text());
    return words;
}

}  // namespace

// The reads of formatted input: what each read gives and what it leaves in
// the stream for the next one.
TEST(TokenReader, ReadsAsFormattedInput) {
    using V = std::vector<std::string>;
    struct Case {
        std::string bytes;
        const char* reads;
        V values;
        const char* left;
    };
    const Case cases[] = {
        // A word where a number is expected stays for the next read.
        {"money noescape", "sd", {"money", "<fail>"}, "noescape"},
        {"noescape 4", "dd", {"<fail>", "<fail>"}, "noescape 4"},
        // A number glued to a word leaves the word.
        {"money 5noescape", "sd", {"money", "5"}, "noescape"},
        {"12.5 0x1A 1e5", "ddd", {"12", "<fail>", "<fail>"}, ".5 0x1A 1e5"},
        {"0x1A", "ds", {"0", "x1A"}, ""},
        {" -12 +7 007", "ddd", {"-12", "7", "7"}, ""},
        // A lone sign is used up by the failed read.
        {"- 3 -x", "ddd", {"<fail>", "3", "<fail>"}, "x"},
        // Integers saturate.
        {"2147483647 2147483648 -2147483648 -2147483649 99999999999999999999999",
         "ddddd",
         {"2147483647", "2147483647", "-2147483648", "-2147483648", "2147483647"},
         ""},
        // White space is space, tab, LF, VT, FF and CR.
        {"1\v2\f3\r\n4\t5 6", "dddddd", {"1", "2", "3", "4", "5", "6"}, ""},
        {"a\fb\vc\r\nd", "sss", {"a", "b", "c"}, "d"},
        // A Ctrl-Z ends the input, as in a file read in Windows text mode.
        {"7 8\x1A 9", "ddd", {"7", "8", "<fail>"}, ""},
        {"a b\x1A c", "ss", {"a", "b"}, ""},
        {"", "ds", {"<fail>", "<end>"}, ""},
        {" \r\n\t", "f", {"<fail>"}, ""},
        // Real numbers take what strtod takes.
        {"1.5e3x -.5 5.", "fsff", {"1500", "x", "-0.5", "5"}, ""},
        {"1e+x 100ergs", "fsfs", {"1", "e+x", "100", "ergs"}, ""},
        {". -x", "fsf", {"<fail>", ".", "<fail>"}, "-x"},
        {"0x 0x1p4 0x.8p1 0x1p", "fsfff", {"0", "x", "16", "1", "1"}, "p"},
        {"inf -INFINITY infinit", "fff", {"inf", "-inf", "inf"}, "init"},
        {"nan NaN(a_1)z nan(a b", "ffsf", {"nan", "nan", "z", "nan"}, "(a b"},
        {"1e400 -1e-400 4.9e-324", "fff", {"inf", "-0", "4.9406564584124654e-324"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        TokenReader in;
        in.openMemory(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(runReads(in, c.reads), c.values);
        EXPECT_EQ(rest(in), c.left);
    }
}

// However long a real number's text, its value is strtod's for the whole
// text, and all of it is used up.
TEST(TokenReader, LongRealNumbersReadAsStrtodReadsThem) {
    const std::string halfway = "9007199254740993.";  // between two doubles
    const std::vector<std::string> numbers = {
        halfway + std::string(900, '0'),              // ties to even: down
        halfway + std::string(900, '0') + "1",        // just above: up
        "0." + std::string(1200, '0') + "123e1203",
        std::string(1500, '9') + ".5e-1490",
        "-0." + std::string(2000, '3'),
        "1e" + std::string(5000, '0') + "7",
        "0x" + std::string(300, 'f') + ".8p-1190",
        "0x1." + std::string(40, '0') + "1p0",
    };
    for (const std::string& number : numbers) {
        SCOPED_TRACE(number.substr(0, 40));
        const std::string text = number + " next";
        TokenReader in;
        in.openMemory(text.data(), text.size());
        double value = 0;
        ASSERT_TRUE(in.readDouble(value));
        EXPECT_EQ(value, std::strtod(number.c_str(), nullptr));
        EXPECT_EQ(rest(in), "next");
    }
}

TEST(TokenReader, FailedReadsLeaveTheirDestination) {
    TokenReader in;
    in.openMemory("word", 4);
    int number = 42;
    double real = 2.5;
    EXPECT_FALSE(in.readInt(number));
    EXPECT_FALSE(in.readDouble(real));
    EXPECT_EQ(number, 42);
    EXPECT_EQ(real, 2.5);
    EXPECT_EQ(in.readIntOrZero(), 0);
    char text[64] = "kept";
    ASSERT_TRUE(in.readText(text));
    EXPECT_STREQ(text, "word");
    // At the end of the input a word read fails too, and the current word is empty.
    std::snprintf(text, sizeof text, "kept");
    EXPECT_FALSE(in.readTextOrEmpty(text));
    EXPECT_STREQ(text, "kept");
    EXPECT_STREQ(in.text(), "");
    // Nothing opened: nothing to read.
    TokenReader none;
    EXPECT_FALSE(none.next());
    EXPECT_FALSE(none.readInt(number));
}

TEST(TokenReader, LongWordStaysWholeAndIsCutOnlyWhenStored) {
    // 62 ASCII bytes then a two-byte character: byte 63 would split it.
    std::string longWord = std::string(62, 'a') + "\214\225" /* 剣 */ + "tail";
    std::string text = "power" + std::string(70, 'x') + " " + longWord + " next";
    TokenReader in;
    in.openMemory(text.data(), text.size());

    ASSERT_TRUE(in.next());
    EXPECT_EQ(in.length(), 75u);
    EXPECT_FALSE(in.is("power"));  // a keyword matches the whole word only

    ASSERT_TRUE(in.next());
    char stored[64];
    in.copyText(stored, sizeof stored);
    EXPECT_EQ(std::string(stored), std::string(62, 'a'));
    char wide[256];
    in.copyText(wide, sizeof wide);  // a longer limit keeps the whole word
    EXPECT_EQ(std::string(wide), longWord);

    ASSERT_TRUE(in.next());
    EXPECT_TRUE(in.is("next"));
}

TEST(TokenReader, WordBeyondTheKeptBytesIsStillOneWord) {
    std::string text = std::string(TokenReader::kMaxKeptBytes + 500, 'z') + " after";
    TokenReader in;
    in.openMemory(text.data(), text.size());
    ASSERT_TRUE(in.next());
    EXPECT_EQ(in.length(), TokenReader::kMaxKeptBytes + 500);
    EXPECT_EQ(std::string(in.text()).size(), TokenReader::kMaxKeptBytes);
    ASSERT_TRUE(in.next());
    EXPECT_TRUE(in.is("after"));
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

TEST(TokenReader, ReadsFilesAcrossItsBuffer) {
    FixtureDir dir;
    // Enough words and numbers that some straddle the reader's buffer, a
    // number longer than the buffer, and a "nan(...)" whose closing bracket
    // lies past the bytes first read.
    std::string text;
    for (int i = 0; i < 3000; ++i) text += "tok" + std::to_string(i) + (i % 7 ? " " : "\r\n") + std::to_string(i) + " ";
    const std::string longNumber = "1." + std::string(9000, '5');
    text += longNumber + " ";
    text += std::string((2 * 8192 - 2 - text.size() % 8192) % 8192, ' ') + "nan(" + std::string(200, 'a') + ") 7\x1A 8";
    std::string path = dir.write("many.txt", text);

    TokenReader in;
    ASSERT_TRUE(in.openFile(path.c_str()));
    for (int i = 0; i < 3000; ++i) {
        ASSERT_TRUE(in.next());
        ASSERT_EQ(std::string(in.text()), "tok" + std::to_string(i));
        int value = -1;
        ASSERT_TRUE(in.readInt(value));
        ASSERT_EQ(value, i);
    }
    double real = 0;
    ASSERT_TRUE(in.readDouble(real));
    EXPECT_EQ(real, std::strtod(longNumber.c_str(), nullptr));
    ASSERT_TRUE(in.readDouble(real));
    EXPECT_TRUE(std::isnan(real));
    EXPECT_EQ(in.readIntOrZero(), 7);
    EXPECT_FALSE(in.next());  // the Ctrl-Z ended the file

    EXPECT_FALSE(in.openFile(dir.file("missing.txt").c_str()));
    EXPECT_FALSE(in.next());
}
