/*
 * Maps a slot number to its save-file name, and builds the slot's list row from the field name at
 * the start of that file, opening and closing the file on each call.
 */
#include "field/save_slot.h"

#include <cstdio>

#include "app/sjis.h"
#include "platform/kit.h"

namespace savefile {

namespace {

constexpr int kFieldNameBytes = 64;

}  // namespace

void slotFileName(char (&name)[64], int slot) { std::snprintf(name, sizeof name, "save%d.sv", slot); }

bool slotRow(char (&row)[64], int slot) {
    char fileName[64];
    slotFileName(fileName, slot);
    FILE* file = KitOpenFile(fileName, "rb");
    if (file == nullptr) return false;
    char fieldName[kFieldNameBytes + 1] = {};
    const std::size_t got = std::fread(fieldName, 1, kFieldNameBytes, file);
    fieldName[got] = '\0';  // a short file gives the bytes it has
    std::fclose(file);
    char text[2 * kFieldNameBytes];
    // text has 128 bytes, room for the prefix and all 64 name bytes before sjis::copy cuts the row
    // down to its 64-byte buffer.
    std::snprintf(text, sizeof text, "NO.%d  %s", slot, fieldName);
    sjis::copy(row, text);
    return true;
}

}  // namespace savefile
