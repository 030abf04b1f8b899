/*
 * Holds up to 32 named weights in insertion order. pick gives each entry its own random score plus
 * its weight, so a larger weight shifts the odds without fixing the result.
 */
#include "field/encounter_table.h"

#include <cstring>

#include "app/sjis.h"
#include "app/int_math.h"

void EncounterTable::clear() {
    count_ = 0;
    std::memset(weights_, 0, sizeof weights_);
    std::memset(names_, 0, sizeof names_);
}

void EncounterTable::add(const char* name, int weight) {
    if (count_ >= kCapacity) return;
    sjis::copy(names_[count_], name);
    weights_[count_] = weight;
    ++count_;
}

const char* EncounterTable::pick(RandomFunction random) const {
    int best = 0;
    int chosen = 0;
    for (int i = 0; i < count_; ++i) {
        // With weights 0 and 50, entry 1 scores 50..150 against entry 0's 0..100.
        int score = intmath::saturatingAdd(random(100), weights_[i]);
        if (score >= best) {
            best = score;
            chosen = i;
        }
    }
    return names_[chosen];
}
