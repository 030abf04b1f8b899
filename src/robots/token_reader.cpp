#include "robots/token_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/int_math.h"
#include "app/sjis.h"
#include "platform/kit.h"

namespace {

constexpr unsigned char kCtrlZ = 0x1A;

// White space as `isspace` knows it in the C locale.
bool isSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(int c) { return c >= '0' && c <= '9'; }

// The value of a digit in base 10 or 16, or -1.
int digitValue(int c, int base) {
    if (isDigit(c)) return c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isNanChar(int c) {
    return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// The length of the input before its first Ctrl-Z.
std::size_t beforeCtrlZ(const unsigned char* data, std::size_t size) {
    const void* stop = std::memchr(data, kCtrlZ, size);
    return stop ? static_cast<std::size_t>(static_cast<const unsigned char*>(stop) - data) : size;
}

// A real number's digits held in bounded space, for strtod to give the
// value of the whole text, however long: the number is kept as
// "0.<digits>" times a power of its base (10, or 16 written as a power of
// two), from its first non-zero digit on. Integer digits past the kept ones
// still count in the power; the written exponent saturates far past the
// range where the value is already 0 or infinite.
//
// Only the first kMaxMantissaDigits digits are kept; when a digit past them
// is not zero, one digit 1 after the kept ones stands for all of them. That
// changes no value. strtod rounds the exact value to the nearest double, so
// what counts is only on which side of each double and each midpoint of two
// neighbouring doubles the value lies. Written in decimal, every such point
// has at most 768 significant digits (in hexadecimal 15); near the value it
// is therefore a whole number of units of the last kept digit (a point more
// than 10^31 times smaller lies below both values anyway). So no such point
// lies strictly between the kept digits and the kept digits plus one unit,
// where both the true value and the kept digits followed by a 1 lie.
class MantissaDigits {
public:
    explicit MantissaDigits(bool hex) : hex_(hex) {}

    // A digit before the point, or after it (`fraction`).
    void add(int digit, bool fraction) {
        if (count_ == 0 && digit == 0) {  // a leading zero
            if (fraction) --point_;
            return;
        }
        if (count_ < TokenReader::kMaxMantissaDigits) {
            digits_[count_++] = "0123456789abcdef"[digit];
        } else if (digit != 0) {
            sticky_ = true;
        }
        if (!fraction) ++point_;
    }
    void exponentDigit(int digit) { exponent_ = std::min(exponent_ * 10 + digit, kExponentCap); }
    void negativeExponent() { exponentNegative_ = true; }

    double value(bool negative) const {
        char text[TokenReader::kMaxMantissaDigits + 48];
        if (count_ == 0) return negative ? -0.0 : 0.0;
        std::size_t n = 0;
        if (negative) text[n++] = '-';
        const char* prefix = hex_ ? "0x0." : "0.";
        std::memcpy(text + n, prefix, std::strlen(prefix));
        n += std::strlen(prefix);
        std::memcpy(text + n, digits_, count_);
        n += count_;
        if (sticky_) text[n++] = '1';
        // The base 16 power is written as a power of two: four per digit.
        const long long exponent =
            std::clamp((exponentNegative_ ? -exponent_ : exponent_) + point_ * (hex_ ? 4 : 1), -kExponentCap,
                       kExponentCap);
        std::snprintf(text + n, sizeof text - n, "%c%lld", hex_ ? 'p' : 'e', exponent);
        return std::strtod(text, nullptr);
    }

private:
    static constexpr long long kExponentCap = 1'000'000'000;

    bool hex_;
    char digits_[TokenReader::kMaxMantissaDigits];
    std::size_t count_ = 0;
    bool sticky_ = false;          // a non-zero digit past the kept ones
    long long point_ = 0;          // the power of the base that scales "0.<digits>"
    long long exponent_ = 0;       // the written exponent's magnitude, saturated
    bool exponentNegative_ = false;
};

}  // namespace

TokenReader::~TokenReader() { close(); }

bool TokenReader::openFile(const char* name) {
    close();
    file_ = KitOpenFile(name, "rb");
    if (!file_) return false;
    data_ = buffer_;
    return true;
}

void TokenReader::openMemory(const char* data, std::size_t size) {
    close();
    if (data == nullptr) return;
    data_ = reinterpret_cast<const unsigned char*>(data);
    size_ = beforeCtrlZ(data_, std::min(size, kMaxInputBytes));
}

void TokenReader::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    data_ = nullptr;
    size_ = pos_ = taken_ = 0;
    word_[0] = '\0';
    length_ = 0;
}

bool TokenReader::refill(std::size_t count) {
    if (!file_) return false;
    // Keep the unread bytes at the front of the buffer and read after them.
    std::memmove(buffer_, buffer_ + pos_, size_ - pos_);
    size_ -= pos_;
    pos_ = 0;
    while (size_ < count && file_) {
        // Nothing past the bound is read: there the input ends.
        const std::size_t room = std::min(kBufferBytes - size_, kMaxInputBytes - taken_);
        const std::size_t got = room > 0 ? std::fread(buffer_ + size_, 1, room, file_) : 0;
        taken_ += got;
        const std::size_t kept = beforeCtrlZ(buffer_ + size_, got);
        size_ += kept;
        if (got == 0 || kept < got) {  // the end of the file, the bound, or a Ctrl-Z
            std::fclose(file_);
            file_ = nullptr;
        }
    }
    return size_ >= count;
}

void TokenReader::skipSpace() {
    while (isSpace(peek())) advance();
}

bool TokenReader::startsWithNoCase(std::size_t k, const char* word) {
    for (; *word != '\0'; ++word, ++k) {
        int c = peek(k);
        if (c < 0 || (c | 0x20) != *word) return false;
    }
    return true;
}

bool TokenReader::next() {
    length_ = 0;
    word_[0] = '\0';
    skipSpace();
    if (peek() < 0) return false;
    for (int c = peek(); c >= 0 && !isSpace(c); c = peek()) {
        if (length_ < kMaxKeptBytes) word_[length_] = static_cast<char>(c);
        ++length_;
        advance();
    }
    word_[length_ < kMaxKeptBytes ? length_ : kMaxKeptBytes] = '\0';
    return true;
}

bool TokenReader::is(const char* keyword) const {
    std::size_t n = std::strlen(keyword);
    return n == length_ && n <= kMaxKeptBytes && std::memcmp(word_, keyword, n) == 0;
}

void TokenReader::copyText(char* dst, std::size_t size) const { sjis::copy(dst, size, word_); }

void TokenReader::copyTextOrEmpty(char* dst, std::size_t size) const {
    sjis::copy(dst, size, is("//") ? "" : word_);
}

bool TokenReader::readInt(int& value) {
    skipSpace();
    bool negative = false;
    if (peek() == '+' || peek() == '-') {
        negative = peek() == '-';
        advance();  // used up even when no digit follows
    }
    if (!isDigit(peek())) return false;
    long long magnitude = 0;
    for (int c = peek(); isDigit(c); c = peek()) {
        // Past the int range the value only needs to stay past it.
        if (magnitude <= INT_MAX) magnitude = magnitude * 10 + (c - '0');
        advance();
    }
    value = intmath::saturate(negative ? -magnitude : magnitude);
    return true;
}

bool TokenReader::readDouble(double& value) {
    skipSpace();
    // Nothing is used up until the text is known to start a number.
    std::size_t k = 0;
    bool negative = false;
    if (peek() == '+' || peek() == '-') {
        negative = peek() == '-';
        k = 1;
    }
    if (startsWithNoCase(k, "inf")) {
        advance(startsWithNoCase(k + 3, "inity") ? k + 8 : k + 3);
        value = negative ? -HUGE_VAL : HUGE_VAL;
        return true;
    }
    if (startsWithNoCase(k, "nan")) {
        std::size_t end = k + 3;
        if (peek(end) == '(') {
            std::size_t m = end + 1;
            while (m < kLookahead - 1 && isNanChar(peek(m))) ++m;
            if (peek(m) == ')') end = m + 1;
        }
        advance(end);
        value = std::copysign(NAN, negative ? -1.0 : 1.0);
        return true;
    }
    // "0x" starts a hexadecimal number only when a hexadecimal digit follows
    // (after a point, perhaps); otherwise the number is the "0" before it.
    const bool hex = peek(k) == '0' && (peek(k + 1) | 0x20) == 'x' &&
                     (digitValue(peek(k + 2), 16) >= 0 ||
                      (peek(k + 2) == '.' && digitValue(peek(k + 3), 16) >= 0));
    const int base = hex ? 16 : 10;
    const std::size_t start = hex ? k + 2 : k;
    if (digitValue(peek(start), base) < 0 &&
        !(peek(start) == '.' && digitValue(peek(start + 1), base) >= 0))
        return false;

    advance(start);
    MantissaDigits digits(hex);
    auto takeDigits = [&](bool fraction) {
        for (int d = digitValue(peek(), base); d >= 0; d = digitValue(peek(), base)) {
            digits.add(d, fraction);
            advance();
        }
    };
    takeDigits(false);
    if (peek() == '.') {
        advance();
        takeDigits(true);
    }
    // The exponent counts only when a digit comes after its letter and sign.
    const std::size_t signWidth = (peek(1) == '+' || peek(1) == '-') ? 1 : 0;
    if ((peek() | 0x20) == (hex ? 'p' : 'e') && isDigit(peek(1 + signWidth))) {
        if (peek(1) == '-') digits.negativeExponent();
        advance(1 + signWidth);
        for (int c = peek(); isDigit(c); c = peek()) {
            digits.exponentDigit(c - '0');
            advance();
        }
    }
    value = digits.value(negative);
    return true;
}

bool TokenReader::readText(char* dst, std::size_t size) {
    if (!next()) return false;
    copyText(dst, size);
    return true;
}

bool TokenReader::readTextOrEmpty(char* dst, std::size_t size) {
    if (!next()) return false;
    copyTextOrEmpty(dst, size);
    return true;
}
