// Fast: an item catalogue read from memory into an empty table, then every
// item and description line taken back out.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "robots/item_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static ItemTable* const table = new ItemTable();
    *table = ItemTable();
    table->readBuffer(reinterpret_cast<const char*>(data), size);
    std::size_t bytes = 0;
    for (int i = 0; i < ItemTable::kSize; ++i) {
        const Item item = table->get(i);
        bytes += std::strlen(item.name) + std::strlen(item.kind) + std::strlen(item.event) + std::strlen(item.pict);
        for (int line = 0; line < ItemTable::kTextLines; ++line) bytes += std::strlen(table->textLine(i, line));
    }
    (void)bytes;
    return 0;
}
