// Reader of a map file "%s.map": whitespace-separated decimal numbers.
//
//   tileset width height
//   width x height lower chips, column by column (x outer, y inner)
//   width x height upper chips, in the same order
//
// Numbers are read as formatted "%d" input reads them: a read that finds no
// number stops the reading, and so does the end of the file; every value not
// read keeps what its destination held. "12ab" gives 12, and the reading
// stops at the "ab" after it.
#pragma once

#include "field/field_units.h"

class TokenReader;

class MapFile {
public:
    // Reads from an opened token reader.
    explicit MapFile(TokenReader& in) : in(in) {}

    // The next number. False once the reading has stopped (value untouched).
    bool readNumber(int& value);
    // One layer of width x height cells, column by column. Only cells inside
    // the 300 x 300 table are written.
    void readLayer(int (&layer)[field::kGridSize][field::kGridSize], int width, int height);

private:
    TokenReader& in;
    bool stopped = false;
};
