// Fast: a parts table read from memory into an empty table, then the values
// of every part added to a status and taken away again, as fitting and
// removing parts does.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "robots/part_slots.h"
#include "robots/parts_table.h"
#include "robots/robot_status.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static PartsTable* const table = new PartsTable();
    table->clear();
    table->readBuffer(reinterpret_cast<const char*>(data), size);
    RobotStatus status;
    status.clear();
    for (int sign : {1, -1})
        for (int category = 0; category < kPartCategoryCount; ++category)
            for (int i = 0; i < PartsTable::kSize; ++i) table->applyTo(status, category, i, sign);
    return 0;
}
