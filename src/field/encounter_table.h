// EncounterTable: the enemies that the current map's random battles draw
// from. The map settings fill it ("setenemy"), every map load empties it, and
// a random battle picks one name from it (the enemy file is "<name>.ene").
#pragma once

#include "platform/kit.h"

class EncounterTable {
public:
    static constexpr int kCapacity = 32;

    // A random source: a uniform integer 0..n inclusive, as KitRandom gives.
    using RandomFunction = int (*)(int n);

    // No entries; every weight 0 and every name empty.
    void clear();
    // Appends an entry (the name cut to 63 bytes). Beyond 32 entries the
    // first 32 are kept and the new one is ignored.
    void add(const char* name, int weight);
    // Every entry scores random(100) + its weight (one draw per entry, in
    // order); the best score wins, ties go to the later entry, and a score
    // must reach 0 to win. With no winner, entry 0's name (empty in an empty
    // table).
    const char* pick(RandomFunction random = KitRandom) const;

    int count() const { return count_; }
    // Entry i's name and weight ("" and 0 outside the entries in use).
    const char* name(int i) const { return i >= 0 && i < count_ ? names_[i] : ""; }
    int weight(int i) const { return i >= 0 && i < count_ ? weights_[i] : 0; }

private:
    int weights_[kCapacity] = {};
    int count_ = 0;
    char names_[kCapacity][64] = {};
};
