#include "robots/token_reader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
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

// The decimal digits of `digits` (a whole number) times 5^power: as the
// digits of a number times 10^-power, the exact value of it times 2^-power.
std::string timesPowerOfFive(std::string digits, int power) {
    for (int i = 0; i < power; ++i) {
        int carry = 0;
        for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
            const int v = (*it - '0') * 5 + carry;
            *it = static_cast<char>('0' + v % 10);
            carry = v / 10;
        }
        if (carry != 0) digits.insert(digits.begin(), static_cast<char>('0' + carry));
    }
    return digits;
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
        // Integer digits past the kept ones still scale the value.
        "1" + std::string(5000, '0') + "e-5000",
        std::string(3000, '7') + "." + std::string(3000, '7') + "e-2990",
        std::string(3000, '9') + "e-3310",  // rounds up into the subnormals
        // Fraction digits past them only say whether the rest is zero.
        "0." + std::string(5000, '0') + "25e5001",
        "-0." + std::string(3000, '0'),
        "0." + std::string(799, '3') + std::string(3000, '0'),
        // Long exponents saturate where the value is 0 or infinite anyway.
        "1e" + std::string(40, '9'),
        "-1e-" + std::string(40, '9'),
        "0." + std::string(4000, '0') + "1e" + std::string(4000, '0') + "4001",
        std::string(4000, '1') + "e-999999999",
        "0x" + std::string(3000, 'f') + "p-12000",
        "0x0." + std::string(3000, '0') + "1p" + std::string(20, '9'),
        // 1 + 2^-53, halfway between 1 and the next double: ties to even
        // (down), or up with a non-zero digit far out.
        "0x1.00000000000008" + std::string(2000, '0') + "1p0",
        "1.00000000000000011102230246251565404236316680908203125" + std::string(2000, '0'),
        "1.00000000000000011102230246251565404236316680908203125" + std::string(2000, '0') + "1",
    };
    for (const std::string& number : numbers) {
        SCOPED_TRACE(number.substr(0, 40));
        const std::string text = number + " next";
        TokenReader in;
        in.openMemory(text.data(), text.size());
        double value = 0;
        ASSERT_TRUE(in.readDouble(value));
        EXPECT_EQ(std::bit_cast<uint64_t>(value), std::bit_cast<uint64_t>(std::strtod(number.c_str(), nullptr)));
        EXPECT_EQ(rest(in), "next");
    }
}

// The closest cases: halfway between DBL_MIN and the next double, whose
// exact value has 768 significant digits, just below it and just above it
// with the deciding digit right after the kept ones or far past them.
TEST(TokenReader, RoundsAsStrtodAtMidpointsPastTheKeptDigits) {
    const std::string mid = timesPowerOfFive("9007199254740993", 1075);  // (2^53 + 1) * 2^-1075
    ASSERT_LE(mid.size(), TokenReader::kMaxMantissaDigits);
    const std::string below = mid.substr(0, mid.size() - 1) + static_cast<char>(mid.back() - 1);
    const auto scaled = [](const std::string& digits, std::size_t extra) {
        return digits + "e-" + std::to_string(1075 + extra);
    };
    const std::size_t toKept = TokenReader::kMaxMantissaDigits - mid.size();
    const double up = std::nextafter(DBL_MIN, 1.0);
    struct Case {
        std::string text;
        double expected;
    };
    const Case cases[] = {
        {scaled(mid, 0), DBL_MIN},  // a tie: to even
        {scaled(mid + std::string(3000, '0'), 3000), DBL_MIN},
        {scaled(mid + std::string(toKept - 1, '0') + "1", toKept), up},  // the last kept digit
        {scaled(mid + std::string(toKept, '0') + "1", toKept + 1), up},  // the first dropped one
        {scaled(mid + std::string(3000, '0') + "1", 3001), up},
        {"0." + std::string(1075 - mid.size(), '0') + mid + std::string(3000, '0') + "1", up},
        {scaled(below + std::string(3000, '9'), 3000), DBL_MIN},
        {"-" + scaled(mid + std::string(toKept + 5, '0') + "3", toKept + 6), -up},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20) + "..." + c.text.substr(c.text.size() - 20));
        const std::string text = c.text + " next";
        TokenReader in;
        in.openMemory(text.data(), text.size());
        double value = 0;
        ASSERT_TRUE(in.readDouble(value));
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(value, std::strtod(c.text.c_str(), nullptr));
        EXPECT_EQ(rest(in), "next");
    }
}

// A number of megabytes of digits from a file: its value is strtod's for
// the whole text, while the reader holds only its fixed buffers and the
// kept digits.
TEST(TokenReader, NumberOfMegabytesReadsWhole) {
    std::string digits;
    while (digits.size() < (std::size_t{2} << 20)) digits += "31415926535897932384626433832795028841971";
    const std::string number = digits + "." + digits + "e-" + std::to_string(digits.size() - 1);
    FixtureDir dir;
    TokenReader in;
    ASSERT_TRUE(in.openFile(dir.write("long.txt", number + " next").c_str()));
    double value = 0;
    ASSERT_TRUE(in.readDouble(value));
    EXPECT_EQ(value, std::strtod(number.c_str(), nullptr));
    EXPECT_DOUBLE_EQ(value, 3.1415926535897932);
    EXPECT_EQ(rest(in), "next");
}

// Every input ends after its first kMaxInputBytes bytes, from a file that
// goes on in a large hole as from memory; a number over the bound is what
// stands before it.
TEST(TokenReader, InputEndsAtTheBound) {
    const std::string head = "power 3 7\n";
    const std::string tail = " 2.5 1987 tail";
    const std::size_t tailAt = TokenReader::kMaxInputBytes - 7;  // the bound falls inside 1987
    FixtureDir dir;
    const std::string path = dir.writeSparse("hole.txt", std::uint64_t{64} << 20, {{0, head}, {tailAt, tail}});
    ASSERT_FALSE(path.empty());
    std::string memory = head + std::string(tailAt - head.size(), '\0') + tail;

    for (bool fromFile : {true, false}) {
        SCOPED_TRACE(fromFile ? "file" : "memory");
        TokenReader in;
        if (fromFile)
            ASSERT_TRUE(in.openFile(path.c_str()));
        else
            in.openMemory(memory.data(), memory.size());
        ASSERT_TRUE(in.next());
        EXPECT_TRUE(in.is("power"));
        EXPECT_EQ(in.readIntOrZero(), 3);
        EXPECT_EQ(in.readIntOrZero(), 7);
        ASSERT_TRUE(in.next());  // the hole's NUL bytes are one word
        EXPECT_EQ(in.length(), tailAt - head.size());
        double real = 0;
        EXPECT_TRUE(in.readDouble(real));
        EXPECT_EQ(real, 2.5);
        EXPECT_EQ(in.readIntOrZero(), 19);
        EXPECT_FALSE(in.next());
    }
}

// A file of /proc that reads without end and claims no size ends at the
// bound too.
TEST(TokenReader, LinkIntoProcEndsAtTheBound) {
    if (!std::ifstream("/proc/self/pagemap")) GTEST_SKIP() << "no /proc/self/pagemap to read";
    FixtureDir dir;
    TokenReader in;
    ASSERT_TRUE(in.openFile(dir.link("pagemap.txt", "/proc/self/pagemap").c_str()));
    std::size_t bytes = 0;
    while (in.next()) bytes += in.length();
    EXPECT_LE(bytes, TokenReader::kMaxInputBytes);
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
