// The item catalogue: 300 items with three description lines each, read once
// at start-up from "Item.itm".
#pragma once

#include <cstddef>

class TokenReader;

struct Item {
    char name[64] = {};
    // "potion", "obj", "event", "statusUp", "atack"; any other word makes an
    // item without effect.
    char kind[64] = {};
    char event[64] = {};  // kind "event": the script label run from the field menu
    int params[5] = {};   // effect values by kind
    int motion = 0;       // motion the user plays when the item is used in battle
    char pict[64] = "rKit.bmp";  // picture shown by the field menu

    // Empty texts, picture "rKit.bmp", numbers 0.
    void clear() { *this = Item{}; }
    // True for the kinds a battle offers: "potion", "statusUp", "atack".
    bool isBattleItem() const;
};

class ItemTable {
public:
    static constexpr int kSize = 300;
    static constexpr int kTextLines = 3;

    // Clears every item and description line, then reads the file.
    void load(const char* fileName = "Item.itm");
    // Reads a catalogue file over the table; a file that cannot be opened
    // changes nothing. Lines for an item outside 0..299 are read and dropped.
    void read(const char* fileName = "Item.itm");
    // Reads catalogue text held in memory (the same format).
    void readBuffer(const char* data, std::size_t size);
    // Copy of item i; i is clamped to 0..299.
    Item get(int i) const;
    // Description line 0..2 of item i; "" when either index is out of range.
    const char* textLine(int i, int line) const;

private:
    void readFrom(TokenReader& in);

    Item items_[kSize];
    char text_[kSize][kTextLines][64] = {};
};
