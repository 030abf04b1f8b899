/*
 * Holds the parts catalogue and applies part values to a robot's status. readFrom parses the token
 * format into parts_ and handWords_. valuesOf is the bounds-checked view behind every value getter
 * and behind applyTo. applyTo maps each value slot to a RobotStatus member through a per-category
 * table of member pointers.
 */
#include "robots/parts_table.h"

#include <cstring>

#include "app/int_math.h"
#include "robots/robot_status.h"
#include "robots/token_reader.h"

namespace {
// Shared zeros returned for any out-of-range lookup, so callers can always read three values.
const int kNoValues[3] = {0, 0, 0};
}  // namespace

void PartsTable::clear() {
    // Part holds only chars and ints, so zero bytes give empty names and zero values.
    std::memset(parts_, 0, sizeof parts_);
    std::memset(handWords_, 0, sizeof handWords_);
}

void PartsTable::read(const char* fileName) {
    TokenReader in;
    if (in.openFile(fileName)) readFrom(in);
}

void PartsTable::readBuffer(const char* data, std::size_t size) {
    TokenReader in;
    in.openMemory(data, size);
    readFrom(in);
}

const int* PartsTable::valuesOf(int category, int i) const {
    if (category < 0 || category >= kPartCategoryCount || i < 0 || i >= kSize) return kNoValues;
    return parts_[category][i].values;
}

void PartsTable::sensorValues(int i, int& first, int& second) const {
    const int* v = valuesOf(kPartSensor, i);
    first = v[0], second = v[1];
}

void PartsTable::batteryValues(int i, int& first, int& second, int& third) const {
    const int* v = valuesOf(kPartBattery, i);
    first = v[0], second = v[1], third = v[2];
}

void PartsTable::caulValues(int i, int& first, int& second, int& third) const {
    const int* v = valuesOf(kPartCaul, i);
    first = v[0], second = v[1], third = v[2];
}

void PartsTable::armMortorValues(int i, int& first, int& second) const {
    const int* v = valuesOf(kPartArmMortor, i);
    first = v[0], second = v[1];
}

void PartsTable::handValues(int i, int& first, int& second, int& third) const {
    const int* v = valuesOf(kPartHand, i);
    first = v[0], second = v[1], third = v[2];
}

void PartsTable::legMortorValues(int i, int& first, int& second) const {
    const int* v = valuesOf(kPartLegMortor, i);
    first = v[0], second = v[1];
}

void PartsTable::applyTo(RobotStatus& status, int category, int i, int sign) const {
    using Field = int RobotStatus::*;
    // The status field of each value, by category; a hand's first two
    // values stand for nothing.
    static constexpr Field kFields[kPartCategoryCount][3] = {
        {&RobotStatus::sensor, &RobotStatus::weight, nullptr},
        {&RobotStatus::dp, &RobotStatus::minDp, &RobotStatus::weight},
        {&RobotStatus::hp, &RobotStatus::armour, &RobotStatus::weight},
        {&RobotStatus::strength, &RobotStatus::weight, nullptr},
        {nullptr, nullptr, &RobotStatus::weight},
        {&RobotStatus::mobility, &RobotStatus::weight, nullptr},
    };
    // Returns before any field is touched when the category or index is out of range.
    if (category < 0 || category >= kPartCategoryCount || i < 0 || i >= kSize) return;
    const int* values = valuesOf(category, i);
    for (int k = 0; k < 3; ++k) {
        // Null entries skip the values that stand for nothing, such as a hand's first two.
        if (kFields[category][k] == nullptr) continue;
        int& field = status.*kFields[category][k];
        // Any sign that is not positive subtracts. saturatingNegate turns INT_MIN into INT_MAX
        // instead of overflowing. For example, weight 10 with value 4 and sign -1 gives 6.
        field = intmath::saturatingAdd(field, sign > 0 ? values[k] : intmath::saturatingNegate(values[k]));
    }
}

const char* PartsTable::nameOf(int category, int i) const {
    if (category < 0 || category >= kPartCategoryCount || i < 0 || i >= kSize) return "";
    return parts_[category][i].name;
}

const char* PartsTable::handWord(int i) const {
    return i >= 0 && i < kSize ? handWords_[i] : "";
}

void PartsTable::readFrom(TokenReader& in) {
    // Values per line: sensor, armMortor and legMortor two; battery, caul
    // and hand three (the hand's word stands between its second and third).
    static const int kValueCount[kPartCategoryCount] = {2, 3, 3, 2, 3, 2};
    // A line for a part outside the table is read in full into these
    // scratch records, exactly as a valid line, and then dropped.
    Part scratch;
    // Takes the hand word of a line for a part outside the table.
    char scratchWord[64];

    while (in.next()) {
        // Compares the token with each category keyword in order; no match leaves category at 6.
        int category = 0;
        while (category < kPartCategoryCount && !in.is(partCategoryKeyword(category))) ++category;
        if (category == kPartCategoryCount) continue;  // any other token is skipped on its own

        int id = 0;
        in.readInt(id);
        bool inTable = id >= 0 && id < kSize;
        // Lines outside the table still use up all their tokens, so those tokens are not read
        // again as keywords.
        Part& part = inTable ? parts_[category][id] : scratch;

        in.readText(part.name);
        in.readInt(part.values[0]);
        in.readInt(part.values[1]);
        // For example, the line "hand 3 Claw 0 0 grip 12" puts the word "grip" between the second
        // and third values.
        if (category == kPartHand) in.readText(inTable ? handWords_[id] : scratchWord);
        // Only battery, caul and hand read a third value.
        if (kValueCount[category] == 3) in.readInt(part.values[2]);
    }
}
