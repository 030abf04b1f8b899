// Inventory: everything the player owns. Counts of the 300 weapons, items
// and custom parts, the money (JP), and the counts of the 300 robot parts of
// each part category.
#pragma once

#include <cstddef>
#include <cstdint>

#include "robots/part_slots.h"

// The kind argument of the inventory's operations.
enum InventoryKind : int {
    kInventoryWeapon = 0,
    kInventoryItem = 1,
    kInventoryMoney = 2,
    kInventoryCustomPart = 3,
};

// Owned robot parts: counts[category][part index].
struct OwnedParts {
    int counts[kPartCategoryCount][kPartsPerCategory];

    static constexpr std::size_t kByteSize = 7200;

    OwnedParts() { clear(); }
    // Every count 0.
    void clear();
};

struct Inventory {
    static constexpr int kSize = 300;

    int weapons[kSize] = {};
    int customParts[kSize] = {};
    int items[kSize] = {};
    int money = 0;
    OwnedParts parts;

    static constexpr std::size_t kByteSize = 10804;

    Inventory() = default;

    // A new game: nothing owned but parts 0 and 1 of every category (once each).
    void init();
    // kind clamped to 0..3, index to 0..299. Adds n to the count (or to the
    // money for kind 2, where the index plays no part); a result below 0
    // becomes 0, and the sum stops at the int range.
    void add(int kind, int index, int n);
    // Same clamps; the count (or the money) := n, a value below 0 becoming 0.
    void set(int kind, int index, int n);
    // Same clamps; the count, or the money for kind 2.
    int get(int kind, int index) const;
    OwnedParts getOwnedParts() const { return parts; }
    void setOwnedParts(const OwnedParts& owned) { parts = owned; }

private:
    // The count that a clamped kind and index name (the money for kind 2).
    template <class Self>
    static auto& slot(Self& self, int kind, int index);
};

// Little-endian int32 counts at their save-file offsets: weapons 0, custom
// parts 1200, items 2400, money 3600, owned parts 3604 (6 rows of 300).
void writeBytes(const OwnedParts& owned, uint8_t* out);
void readBytes(OwnedParts& owned, const uint8_t* in);
void writeBytes(const Inventory& inventory, uint8_t* out);
void readBytes(Inventory& inventory, const uint8_t* in);
