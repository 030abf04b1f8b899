/*
 * Keeps the player's counts and money and moves them to and from the save-file record. add, set
 * and get all go through slot(), which clamps kind and index and returns a reference to the chosen
 * int; the template lets one helper serve both const and non-const callers. The byte functions use
 * fixed offsets: three 300-entry int32 arrays, then money, then the owned-parts grid.
 */
#include "robots/inventory.h"

#include "robots/byte_io.h"
#include "app/int_math.h"

void OwnedParts::clear() {
    for (auto& row : counts)
        for (int& count : row) count = 0;
}

void Inventory::init() {
    money = 0;
    for (int i = 0; i < kSize; ++i) weapons[i] = items[i] = customParts[i] = 0;
    parts.clear();
    // Each of the six categories starts with one each of parts 0 and 1.
    for (auto& row : parts.counts) row[0] = row[1] = 1;
}

template <class Self>
auto& Inventory::slot(Self& self, int kind, int index) {
    // For example, index -5 becomes 0 and index 400 becomes 299; kind 7 becomes 3 (custom parts)
    // and kind -1 becomes 0 (weapons).
    int i = intmath::clamp(index, 0, kSize - 1);
    switch (intmath::clamp(kind, kInventoryWeapon, kInventoryCustomPart)) {
        case kInventoryWeapon: return self.weapons[i];
        case kInventoryItem: return self.items[i];
        case kInventoryMoney: return self.money;
        default: return self.customParts[i];
    }
}

void Inventory::add(int kind, int index, int n) {
    int& count = slot(*this, kind, index);
    count = intmath::saturatingAdd(count, n);
    // A count of 3 with n = -5 gives -2, which is raised to 0.
    if (count < 0) count = 0;
}

void Inventory::set(int kind, int index, int n) { slot(*this, kind, index) = n < 0 ? 0 : n; }

int Inventory::get(int kind, int index) const {
    return slot(*this, kind, index);
}

void writeBytes(const OwnedParts& owned, uint8_t* out) {
    // Entry (k, i) sits at 4 * (k * 300 + i); category 2, part 5 is at byte 2420.
    for (int k = 0; k < kPartCategoryCount; ++k)
        for (int i = 0; i < kPartsPerCategory; ++i)
            byteio::putInt32(out + 4 * (k * kPartsPerCategory + i), owned.counts[k][i]);
}

void readBytes(OwnedParts& owned, const uint8_t* in) {
    for (int k = 0; k < kPartCategoryCount; ++k)
        for (int i = 0; i < kPartsPerCategory; ++i)
            owned.counts[k][i] = byteio::getInt32(in + 4 * (k * kPartsPerCategory + i));
}

void writeBytes(const Inventory& inv, uint8_t* out) {
    for (int i = 0; i < Inventory::kSize; ++i) {
        byteio::putInt32(out + 4 * i, inv.weapons[i]);
        // Each array holds 300 entries of 4 bytes, hence the 1200-byte stride.
        byteio::putInt32(out + 1200 + 4 * i, inv.customParts[i]);
        byteio::putInt32(out + 2400 + 4 * i, inv.items[i]);
    }
    byteio::putInt32(out + 3600, inv.money);
    // The grid takes 6 * 300 * 4 = 7200 bytes, so the record ends at 3604 + 7200 = 10804, which is
    // kByteSize.
    writeBytes(inv.parts, out + 3604);
}

void readBytes(Inventory& inv, const uint8_t* in) {
    for (int i = 0; i < Inventory::kSize; ++i) {
        inv.weapons[i] = byteio::getInt32(in + 4 * i);
        inv.customParts[i] = byteio::getInt32(in + 1200 + 4 * i);
        inv.items[i] = byteio::getInt32(in + 2400 + 4 * i);
    }
    inv.money = byteio::getInt32(in + 3600);
    // Loaded counts and money are stored as read, without the floor at 0 that add and set apply.
    readBytes(inv.parts, in + 3604);
}
