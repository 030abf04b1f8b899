// TokenReader: the one reader of the game's text data files (catalogues,
// parts, maps, map settings, event scripts, enemy files, motion options).
//
// The files are read the way formatted input ("%s", "%d", "%lf" on one
// stream) reads them, because the game's data relies on it:
//
//  - White space is what `isspace` knows in the C locale: space, tab, line
//    feed, vertical tab, form feed and carriage return, so CRLF line ends
//    read like LF. A Ctrl-Z byte (0x1A) ends the input, as it does for a file
//    opened in Windows text mode (old editors put one at the end of a file).
//    Line breaks mean nothing: a file is one stream.
//  - An input ends after its first kMaxInputBytes bytes (8 MB: 8,388,608),
//    as if a Ctrl-Z stood there: real files hold kilobytes (an enemy file
//    with 10,000 battle events about 1 MB), and a file that reads without
//    end (a link into /proc, a huge hole) must not hold the game. A word or
//    number that runs over the bound is what stands before it.
//  - A word ("%s", next()) skips white space and takes the run of other
//    bytes, however long; it is never split in two, and matching against a
//    keyword compares the whole word. Only storing a word into a fixed text
//    field cuts it, on a Shift-JIS character boundary, to the field's size
//    (63 bytes plus the NUL for the game's 64-byte texts).
//  - An integer ("%d", readInt) skips white space, takes an optional sign,
//    then decimal digits, and stops at the first other byte, which stays in
//    the stream: "5noescape" reads 5 and leaves "noescape" for the next read.
//    When no digit comes the read fails and the byte that stopped it stays,
//    so a word where a number was expected is read again by the next read (a
//    lone sign before it is used up, as the C library does). Values
//    saturate to the int range instead of overflowing.
//  - A real number ("%lf", readDouble) skips white space and takes the
//    longest start of the input that `strtod` takes (decimal and hexadecimal
//    forms, "inf", "infinity", "nan", "nan(...)", any case); when there is
//    none the read fails and nothing more is used up. The value is the one
//    `strtod` gives for that text, whatever its length, though only a
//    bounded part of the text is held (see readDouble); it may be NaN or
//    infinite, so a caller that draws with it must check.
//
// A failed read leaves its destination as it was; what a missing value means
// is the caller's rule (most readers start from 0).
//
// Typical reader:
//
//     TokenReader in;
//     if (!in.openFile("skil.skl")) return;          // missing file: skip it
//     while (in.next()) {                             // the next word
//         if (in.is("power")) {
//             int index = 0, value = 0;
//             in.readInt(index);
//             in.readInt(value);
//             ...
//         }                                           // other words: skipped
//     }
#pragma once

#include <cstddef>
#include <cstdio>

class TokenReader {
public:
    // The longest stretch of a word that is kept; a longer word still counts
    // as one word (length() gives its full length) and still matches no
    // keyword, but only this many bytes of it can be stored.
    static constexpr std::size_t kMaxKeptBytes = 1023;
    // Where every input ends, whatever follows (see above).
    static constexpr std::size_t kMaxInputBytes = std::size_t{8} << 20;
    // The most significant digits of a real number that readDouble holds.
    static constexpr std::size_t kMaxMantissaDigits = 800;

    TokenReader() = default;
    ~TokenReader();
    TokenReader(const TokenReader&) = delete;
    TokenReader& operator=(const TokenReader&) = delete;

    // Opens a data file of the game through KitOpenFile (binary mode, so the
    // bytes are read as they stand). Returns false when it cannot be opened;
    // the reader then has nothing to read.
    bool openFile(const char* name);
    // Reads from memory (`size` bytes, of which the first kMaxInputBytes
    // count; NULs are ordinary bytes). The buffer is not copied and must
    // outlive the reading.
    void openMemory(const char* data, std::size_t size);
    // Closes the file, if any; the reader then has nothing to read.
    void close();

    // Reads the next word ("%s"). Returns false at the end of the input, and
    // the current word is then empty.
    bool next();

    // The current word.
    const char* text() const { return word_; }      // NUL-terminated, at most kMaxKeptBytes
    std::size_t length() const { return length_; }  // full length, may exceed kMaxKeptBytes
    // True when the whole current word equals `keyword` (exact, case-sensitive).
    bool is(const char* keyword) const;
    // Stores the current word into dst (size bytes, NUL included), cut on a
    // character boundary; the rest of dst is zero-filled.
    void copyText(char* dst, std::size_t size) const;
    // Same, but the word "//" is stored as the empty text.
    void copyTextOrEmpty(char* dst, std::size_t size) const;

    // "%d": false, with `value` unchanged, when no number could be read.
    bool readInt(int& value);
    // "%d" for a value that counts as 0 when it cannot be read.
    int readIntOrZero() {
        int value = 0;
        readInt(value);
        return value;
    }
    // "%lf": false, with `value` unchanged, when no number could be read.
    // However long the number, it holds at most kMaxMantissaDigits of its
    // digits and a few bytes more, and the value is still strtod's for the
    // whole text (see token_reader.cpp).
    bool readDouble(double& value);
    // A word stored as copyText / copyTextOrEmpty store it; false, with dst
    // unchanged, at the end of the input.
    bool readText(char* dst, std::size_t size);
    bool readTextOrEmpty(char* dst, std::size_t size);
    template <std::size_t N>
    bool readText(char (&dst)[N]) { return readText(dst, N); }
    template <std::size_t N>
    bool readTextOrEmpty(char (&dst)[N]) { return readTextOrEmpty(dst, N); }

private:
    // How far ahead of the read position the reader can look: enough for
    // every decision of a real number ("nan(...)" aside, whose text in
    // brackets is taken only when it closes within this many bytes).
    static constexpr std::size_t kLookahead = 4096;
    static constexpr std::size_t kBufferBytes = 2 * kLookahead;

    // The byte `k` (below kLookahead) places after the read position, or -1
    // past the end of the input.
    int peek(std::size_t k = 0) {
        if (pos_ + k < size_ || refill(k + 1)) return data_[pos_ + k];
        return -1;
    }
    void advance(std::size_t n = 1) { pos_ += n; }
    // Makes `count` bytes from the read position available, if the input
    // holds them.
    bool refill(std::size_t count);
    void skipSpace();
    // True when the input at `k` starts with `word` (letters in any case).
    bool startsWithNoCase(std::size_t k, const char* word);

    std::FILE* file_ = nullptr;             // still open while bytes may come
    std::size_t taken_ = 0;                 // bytes read from file_, at most kMaxInputBytes
    const unsigned char* data_ = nullptr;   // the memory input, or buffer_
    std::size_t size_ = 0;                  // bytes of data_ that belong to the input
    std::size_t pos_ = 0;                   // read position in data_
    unsigned char buffer_[kBufferBytes];
    char word_[kMaxKeptBytes + 1] = {};
    std::size_t length_ = 0;
};
