#include "robots/token_reader.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "app/int_math.h"
#include "app/sjis.h"
#include "platform/kit.h"

namespace {

constexpr int kCtrlZ = 0x1A;

bool isSpace(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

TokenReader::~TokenReader() { close(); }

bool TokenReader::openFile(const char* name) {
    close();
    file_ = KitOpenFile(name, "rb");
    if (!file_) return false;
    data_ = chunk_;
    size_ = pos_ = 0;
    ended_ = drained_ = false;
    return true;
}

void TokenReader::openMemory(const char* data, std::size_t size) {
    close();
    data_ = reinterpret_cast<const unsigned char*>(data);
    size_ = size;
    pos_ = 0;
    ended_ = drained_ = (data == nullptr);
}

void TokenReader::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    data_ = nullptr;
    size_ = pos_ = 0;
    ended_ = drained_ = true;
    token_[0] = '\0';
    length_ = 0;
}

bool TokenReader::refill() {
    if (!file_) return false;
    size_ = std::fread(chunk_, 1, kChunkBytes, file_);
    pos_ = 0;
    return size_ > 0;
}

int TokenReader::nextByte() {
    if (drained_) return -1;
    if (pos_ >= size_ && !refill()) {
        drained_ = true;
        return -1;
    }
    int c = data_[pos_++];
    if (c == kCtrlZ) {
        drained_ = true;
        return -1;
    }
    return c;
}

bool TokenReader::next() {
    length_ = 0;
    token_[0] = '\0';
    int c = nextByte();
    while (c >= 0 && isSpace(c)) c = nextByte();
    if (c < 0) {
        ended_ = true;
        return false;
    }
    while (c >= 0 && !isSpace(c)) {
        if (length_ < kMaxKeptBytes) token_[length_] = static_cast<char>(c);
        ++length_;
        c = nextByte();
    }
    token_[length_ < kMaxKeptBytes ? length_ : kMaxKeptBytes] = '\0';
    return true;
}

bool TokenReader::is(const char* keyword) const {
    std::size_t n = std::strlen(keyword);
    return n == length_ && n <= kMaxKeptBytes && std::memcmp(token_, keyword, n) == 0;
}

bool TokenReader::isNumber() const {
    const char* p = token_;
    if (*p == '+' || *p == '-') ++p;
    return isDigit(*p);
}

int TokenReader::toInt() const { return intmath::parseLeadingInt(token_); }

double TokenReader::toDouble() const {
    char* end = nullptr;
    double value = std::strtod(token_, &end);
    return end == token_ ? 0.0 : value;
}

void TokenReader::copyText(char* dst, std::size_t size) const { sjis::copy(dst, size, token_); }

void TokenReader::copyTextOrEmpty(char* dst, std::size_t size) const {
    sjis::copy(dst, size, is("//") ? "" : token_);
}

bool TokenReader::readInt(int& value) {
    if (!next()) return false;
    value = toInt();
    return true;
}

bool TokenReader::readDouble(double& value) {
    if (!next()) return false;
    value = toDouble();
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

bool TokenReader::skip(int count) {
    for (int i = 0; i < count; ++i)
        if (!next()) return false;
    return true;
}
