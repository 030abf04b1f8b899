/*
 * Names the parts-file keyword of each category and keeps a robot's six fitted-part indices. set
 * is the one place that checks an index, and readBytes goes through it, so slots loaded from a
 * file follow the same rule.
 */
#include "robots/part_slots.h"

#include "robots/byte_io.h"

const char* partCategoryKeyword(int category) {
    static const char* const kKeywords[kPartCategoryCount] = {"sensor",    "battery", "caul",
                                                              "armMortor", "hand",    "legMortor"};
    return category >= 0 && category < kPartCategoryCount ? kKeywords[category] : "";
}

void PartSlots::clear() {
    for (int& slot : slots) slot = kNone;
}

void PartSlots::set(int category, int index) {
    if (category < 0 || category >= kPartCategoryCount) return;
    // For example, set(1, 42) stores 42, while set(1, 300) stores -1.
    slots[category] = index >= 0 && index < kPartsPerCategory ? index : kNone;
}

int PartSlots::get(int category) const {
    return category >= 0 && category < kPartCategoryCount ? slots[category] : kNone;
}

void writeBytes(const PartSlots& parts, uint8_t* out) {
    for (int k = 0; k < kPartCategoryCount; ++k) byteio::putInt32(out + 4 * k, parts.slots[k]);
}

void readBytes(PartSlots& parts, const uint8_t* in) {
    // A stored value such as 500 loads as -1.
    for (int k = 0; k < kPartCategoryCount; ++k) parts.set(k, byteio::getInt32(in + 4 * k));
}
