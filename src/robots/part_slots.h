// Robot-part categories and the part slots of a robot.
#pragma once

#include <cstddef>
#include <cstdint>

// The six part categories, in the order used everywhere: part slots, the
// rows of owned parts, the maintenance screen and the parts file's keywords.
enum PartCategory : int {
    kPartSensor = 0,
    kPartBattery = 1,
    kPartCaul = 2,
    kPartArmMortor = 3,
    kPartHand = 4,
    kPartLegMortor = 5,
};
constexpr int kPartCategoryCount = 6;
// Parts per category in the parts table.
constexpr int kPartsPerCategory = 300;

// The parts-file keyword of a category ("sensor", "battery", "caul",
// "armMortor", "hand", "legMortor"); "" outside 0..5.
const char* partCategoryKeyword(int category);

// Per category, the parts-table index (0..299) of the fitted part, or -1.
struct PartSlots {
    int slots[kPartCategoryCount];

    static constexpr std::size_t kByteSize = 24;
    static constexpr int kNone = -1;

    PartSlots() { clear(); }
    // Every slot -1.
    void clear();
    // Fits a part index into a category slot; an index outside 0..299 is
    // stored as none (-1). Categories outside 0..5 are ignored.
    void set(int category, int index);
    // The index in a category slot (-1 for none, and for a category outside 0..5).
    int get(int category) const;
};

// Six little-endian int32 in category order. Reading stores a value outside
// 0..299 as -1, like set().
void writeBytes(const PartSlots& parts, uint8_t* out);
void readBytes(PartSlots& parts, const uint8_t* in);
