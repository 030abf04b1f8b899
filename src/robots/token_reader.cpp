#include "robots/token_reader.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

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
    size_ = beforeCtrlZ(data_, size);
}

void TokenReader::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    data_ = nullptr;
    size_ = pos_ = 0;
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
        std::size_t got = std::fread(buffer_ + size_, 1, kBufferBytes - size_, file_);
        std::size_t kept = beforeCtrlZ(buffer_ + size_, got);
        size_ += kept;
        if (got == 0 || kept < got) {  // the end of the file, or a Ctrl-Z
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

    // The number's bytes, taken as they are used up, go to strtod whole.
    std::string text;
    for (std::size_t i = 0; i < start; ++i) text += static_cast<char>(peek(i));
    advance(start);
    auto take = [&] {
        text += static_cast<char>(peek());
        advance();
    };
    while (digitValue(peek(), base) >= 0) take();
    if (peek() == '.') {
        take();
        while (digitValue(peek(), base) >= 0) take();
    }
    // The exponent counts only when a digit comes after its letter and sign.
    const std::size_t signWidth = (peek(1) == '+' || peek(1) == '-') ? 1 : 0;
    if ((peek() | 0x20) == (hex ? 'p' : 'e') && isDigit(peek(1 + signWidth))) {
        take();
        if (signWidth) take();
        while (isDigit(peek())) take();
    }
    value = std::strtod(text.c_str(), nullptr);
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
