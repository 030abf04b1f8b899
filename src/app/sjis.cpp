#include "app/sjis.h"

#include <cstring>

#include <iconv.h>

namespace sjis {

std::size_t boundedLength(const char* text, std::size_t maxBytes) {
    std::size_t i = 0;
    while (text[i] != '\0') {
        std::size_t width = isLeadByte(static_cast<unsigned char>(text[i])) && text[i + 1] != '\0' ? 2 : 1;
        if (i + width > maxBytes) break;
        i += width;
    }
    return i;
}

void copy(char* dst, std::size_t size, const char* src) {
    if (size == 0) return;
    std::size_t n = src ? boundedLength(src, size - 1) : 0;
    if (n > 0) std::memmove(dst, src, n);
    std::memset(dst + n, 0, size - n);
}

int countCharacters(const char* text) {
    int count = 0;
    for (std::size_t i = 0; text[i] != '\0'; ++count) {
        if (isLeadByte(static_cast<unsigned char>(text[i])) && text[i + 1] != '\0')
            i += 2;
        else
            i += 1;
    }
    return count;
}

std::string truncated(const std::string& text, std::size_t maxBytes) {
    return text.substr(0, boundedLength(text.c_str(), maxBytes));
}

std::string toUtf8(const std::string& text) {
    std::string out;
    iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) return text;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t width = isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
        char in[2] = {text[i], width == 2 ? text[i + 1] : '\0'};
        char buf[8];
        char* inp = in;
        char* outp = buf;
        std::size_t inLeft = width, outLeft = sizeof buf;
        if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<std::size_t>(-1)) {
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            out += "\xEF\xBF\xBD";
        } else {
            out.append(buf, outp);
        }
        i += width;
    }
    iconv_close(cd);
    return out;
}

}  // namespace sjis
