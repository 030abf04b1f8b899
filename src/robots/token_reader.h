// TokenReader: the one reader of whitespace-separated tokens that every text
// data file of the game goes through (catalogues, parts, maps, map settings,
// event scripts, enemy files, motion options).
//
// The game's text files are streams of tokens; line breaks mean nothing.
//
//  - Whitespace is space, tab, CR and LF, so files with CRLF line ends read
//    the same as files with LF. A Ctrl-Z byte (0x1A) ends the input, as it
//    does for a file opened in Windows text mode (old editors put one at the
//    end of a file).
//  - A token is everything up to the next whitespace, however long; it is
//    never split in two. Matching against a keyword compares the whole
//    token. Only when a token is stored into a fixed text field is it cut,
//    on a Shift-JIS character boundary, to the field's size (63 bytes plus
//    the NUL for the game's 64-byte texts).
//  - Numbers are read as formatted input reads them ("%d", "%lf"): an
//    optional sign, then digits; the number ends at the first other
//    character. A token that does not start with a number reads 0. Integers
//    saturate to the int range instead of overflowing. Reading a number
//    always consumes its whole token ("12abc" reads 12, and the next token
//    is the one after it).
//  - "//" is an empty text only where the caller asks for it
//    (readTextOrEmpty / copyTextOrEmpty).
//
// Typical reader:
//
//     TokenReader in;
//     if (!in.openFile("skil.skl")) return;          // missing file: skip it
//     while (in.next()) {
//         if (in.is("power")) {
//             int index = 0, value = 0;
//             in.readInt(index);
//             in.readInt(value);
//             ...
//         }                                           // other tokens: skipped
//     }
//
// The read* helpers take the next token and store it. At the end of the
// input they return false and leave their destination untouched, so a
// record cut short by the end of a file keeps what its fields held.
#pragma once

#include <cstddef>
#include <cstdio>

class TokenReader {
public:
    // The longest stretch of a token that is kept; a longer token still
    // counts as one token (length() gives its full length) and still
    // matches no keyword, but only this many bytes of it can be stored.
    static constexpr std::size_t kMaxKeptBytes = 1023;

    TokenReader() = default;
    ~TokenReader();
    TokenReader(const TokenReader&) = delete;
    TokenReader& operator=(const TokenReader&) = delete;

    // Opens a data file of the game through KitOpenFile (binary mode, so the
    // bytes are read as they stand). Returns false when it cannot be opened;
    // the reader then has no tokens.
    bool openFile(const char* name);
    // Reads tokens from memory (`size` bytes; NULs are ordinary bytes). The
    // buffer is not copied and must outlive the reading.
    void openMemory(const char* data, std::size_t size);
    // Closes the file, if any; the reader then has no tokens.
    void close();

    // Advances to the next token. Returns false at the end of the input, and
    // the current token is then empty.
    bool next();
    // True once next() (or a read* helper) has met the end of the input.
    bool atEnd() const { return ended_; }

    // The current token.
    const char* text() const { return token_; }   // NUL-terminated, at most kMaxKeptBytes
    std::size_t length() const { return length_; } // full length, may exceed kMaxKeptBytes
    // True when the whole current token equals `keyword` (exact, case-sensitive).
    bool is(const char* keyword) const;
    // True when the current token starts with a number in the "%d" sense
    // (optional sign, then at least one digit).
    bool isNumber() const;
    // The current token as "%d" reads it; 0 when it is no number; saturated.
    int toInt() const;
    // The current token as "%lf" reads it; 0 when it is no number.
    double toDouble() const;
    // Stores the current token into dst (size bytes, NUL included), cut on a
    // character boundary; the rest of dst is zero-filled.
    void copyText(char* dst, std::size_t size) const;
    // Same, but the token "//" is stored as the empty text.
    void copyTextOrEmpty(char* dst, std::size_t size) const;

    // Advance-and-store helpers: each takes the next token. At the end of
    // the input they return false and leave the destination unchanged.
    bool readInt(int& value);
    bool readDouble(double& value);
    bool readText(char* dst, std::size_t size);
    bool readTextOrEmpty(char* dst, std::size_t size);
    template <std::size_t N>
    bool readText(char (&dst)[N]) { return readText(dst, N); }
    template <std::size_t N>
    bool readTextOrEmpty(char (&dst)[N]) { return readTextOrEmpty(dst, N); }
    // Passes over `count` tokens. Returns false if the input ended first.
    bool skip(int count = 1);

private:
    // Next input byte, or -1 at the end of the input.
    int nextByte();
    bool refill();

    static constexpr std::size_t kChunkBytes = 4096;

    std::FILE* file_ = nullptr;
    const unsigned char* data_ = nullptr;  // current chunk (file) or the whole buffer
    std::size_t size_ = 0;
    std::size_t pos_ = 0;
    bool ended_ = true;     // the reader has met the end of its input
    bool drained_ = true;   // no byte is left to read
    unsigned char chunk_[kChunkBytes];
    char token_[kMaxKeptBytes + 1] = {};
    std::size_t length_ = 0;
};
