// Fast: a weapon catalogue read from memory into an empty table, then every
// weapon and description line taken back out.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "robots/weapon_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static WeaponTable* const table = new WeaponTable();
    *table = WeaponTable();
    table->readBuffer(reinterpret_cast<const char*>(data), size);
    std::size_t bytes = 0;
    for (int i = 0; i < WeaponTable::kSize; ++i) {
        bytes += std::strlen(table->get(i).name) + std::strlen(table->get(i).pict);
        for (int line = 0; line < WeaponTable::kTextLines; ++line) bytes += std::strlen(table->textLine(i, line));
    }
    (void)bytes;
    return 0;
}
