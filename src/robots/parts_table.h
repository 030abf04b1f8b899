// The robot-parts table: names and values of up to 300 parts in each of the
// six part categories, read once at start-up from "parts.pts".
//
// Values by category (first, second, third):
//   sensor    sensor value, weight
//   battery   DP, minimum DP of an attack, weight
//   caul      HP, armour, weight
//   armMortor strength, weight
//   hand      (no effect), (no effect), weight; plus a word of no effect
//   legMortor mobility, weight
#pragma once

#include <cstddef>

#include "robots/part_slots.h"

class TokenReader;
struct RobotStatus;

class PartsTable {
public:
    static constexpr int kSize = kPartsPerCategory;

    // Every name and word empty, every value 0.
    void clear();
    // Reads a parts file over the table; a file that cannot be opened
    // changes nothing. Lines for a part outside 0..299 are read and dropped.
    void read(const char* fileName);
    // Reads parts text held in memory (the same format).
    void readBuffer(const char* data, std::size_t size);

    // The value getters; an index outside 0..299 (such as the empty slot -1)
    // gives 0 for every value.
    void sensorValues(int i, int& first, int& second) const;
    void batteryValues(int i, int& first, int& second, int& third) const;
    void caulValues(int i, int& first, int& second, int& third) const;
    void armMortorValues(int i, int& first, int& second) const;
    void handValues(int i, int& first, int& second, int& third) const;
    void legMortorValues(int i, int& first, int& second) const;

    // Adds (sign 1) or takes away (sign -1) the values of part i of a
    // category to the base-status fields they stand for (sensor, dp, minDp,
    // hp, armour, strength, mobility and the weight); the sums stop at the
    // int range. A category or index out of range changes nothing.
    void applyTo(RobotStatus& status, int category, int i, int sign) const;

    // The name getters; an index outside 0..299 gives "".
    const char* sensorName(int i) const { return nameOf(kPartSensor, i); }
    const char* batteryName(int i) const { return nameOf(kPartBattery, i); }
    const char* caulName(int i) const { return nameOf(kPartCaul, i); }
    const char* armMortorName(int i) const { return nameOf(kPartArmMortor, i); }
    const char* handName(int i) const { return nameOf(kPartHand, i); }
    const char* legMortorName(int i) const { return nameOf(kPartLegMortor, i); }
    // The name of part i of a category; "" for a category or index out of range.
    const char* nameOf(int category, int i) const;
    // The hand's word (it takes part in nothing); "" out of range.
    const char* handWord(int i) const;

private:
    struct Part {
        char name[64];
        int values[3];
    };
    void readFrom(TokenReader& in);
    // values[0..2] of a part, or zeros out of range.
    const int* valuesOf(int category, int i) const;

    Part parts_[kPartCategoryCount][kSize] = {};
    char handWords_[kSize][64] = {};
};
