// Keyword tables: the readers of files made of keywords and their arguments
// (map settings, enemy files) read a word, look it up in a table and let the
// entry read its own arguments; a word that no entry names is passed over.
//
//     struct MyReading : KeywordReading { int row = 0; };
//     constexpr Keyword<MyReading> kKeywords[] = {
//         {"money", [](MyReading& r) { ... r.number() ... }},
//     };
//     MyReading reading{{in}};
//     while (in.next()) runKeyword(kKeywords, reading);
#pragma once

#include <array>
#include <cstddef>

#include "robots/token_reader.h"

// The state of one reading, which each reader extends with its own. Its
// number arguments ("%d") count as 0 when they cannot be read, and the word
// that stopped one is read again as the next word.
struct KeywordReading {
    TokenReader& in;

    int number() { return in.readIntOrZero(); }
    // N such numbers, in the order of the input.
    template <std::size_t N>
    std::array<int, N> numbers() {
        std::array<int, N> values;
        for (int& value : values) value = number();
        return values;
    }
};

template <typename Reading>
struct Keyword {
    const char* word;
    void (*run)(Reading&);
};

// Runs the first entry of `table` that names the current word; false when
// none does.
template <typename Reading, std::size_t N>
bool runKeyword(const Keyword<Reading> (&table)[N], Reading& reading) {
    for (const Keyword<Reading>& keyword : table) {
        if (reading.in.is(keyword.word)) {
            keyword.run(reading);
            return true;
        }
    }
    return false;
}
