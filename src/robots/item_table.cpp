#include "robots/item_table.h"

#include <cstring>

#include "app/int_math.h"
#include "robots/token_reader.h"

bool Item::isBattleItem() const {
    return std::strcmp(kind, "potion") == 0 || std::strcmp(kind, "statusUp") == 0 ||
           std::strcmp(kind, "atack") == 0;
}

void ItemTable::load(const char* fileName) {
    for (Item& item : items_) item.clear();
    std::memset(text_, 0, sizeof text_);
    read(fileName);
}

void ItemTable::read(const char* fileName) {
    TokenReader in;
    if (in.openFile(fileName)) readFrom(in);
}

void ItemTable::readBuffer(const char* data, std::size_t size) {
    TokenReader in;
    in.openMemory(data, size);
    readFrom(in);
}

Item ItemTable::get(int i) const { return items_[intmath::clamp(i, 0, kSize - 1)]; }

const char* ItemTable::textLine(int i, int line) const {
    if (i < 0 || i >= kSize || line < 0 || line >= kTextLines) return "";
    return text_[i][line];
}

namespace {

// How many integers an "itemset" line carries after its kind.
int valueCount(const char* kind) {
    if (std::strcmp(kind, "potion") == 0) return 1;
    if (std::strcmp(kind, "statusUp") == 0) return 4;
    if (std::strcmp(kind, "atack") == 0) return 5;
    return 0;
}

}  // namespace

void ItemTable::readFrom(TokenReader& in) {
    // A line for an item outside the table is read in full into these
    // scratch records, exactly as a valid line, and then dropped.
    Item scratch;
    char scratchText[kTextLines][64];

    while (in.next()) {
        bool itemset = in.is("itemset"), text = in.is("text"), pict = in.is("pict");
        if (!itemset && !text && !pict) continue;  // any other token is skipped on its own

        int ino = 0;
        in.readInt(ino);
        bool inTable = ino >= 0 && ino < kSize;
        Item& item = inTable ? items_[ino] : scratch;

        if (itemset) {
            // ino name motion kind, then the values of the kind.
            in.readText(item.name);
            in.readInt(item.motion);
            in.readText(item.kind);
            if (std::strcmp(item.kind, "event") == 0) {
                in.readText(item.event);
            } else {
                int n = valueCount(item.kind);
                for (int k = 0; k < n; ++k) in.readInt(item.params[k]);
            }
        } else if (text) {
            for (auto& line : inTable ? text_[ino] : scratchText) in.readTextOrEmpty(line);
        } else {
            in.readText(item.pict);
        }
    }
}
