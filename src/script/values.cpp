// Numbers given as text by scripts and map settings, and the conditions
// that compare them.
#include <climits>
#include <cstring>

#include "app/digits.h"
#include "app/int_math.h"
#include "field/world.h"

namespace {

// Exact, case-sensitive match.
bool is(const char* text, const char* word) { return std::strcmp(text, word) == 0; }
// Substring match, so "xitem" or "myxpos" also count.
bool contains(const char* text, const char* word) { return std::strstr(text, word) != nullptr; }

// The tile of a pixel coordinate (truncated towards zero).
int tileOf(int pixel) { return pixel / field::kTileSize; }

}  // namespace

// The checks run in order and the first match wins. A declared variable named "money", "stat" or
// containing "item" is therefore never read as a variable. A text that matches nothing and is not
// declared parses as a leading integer, so "12" gives 12.
int World::evalValue(const char* text) {
    if (is(text, "money")) return inventory.get(kInventoryMoney, 0);
    // The index follows the first four bytes, wherever "item" stands.
    if (contains(text, "item")) return inventory.get(kInventoryItem, intmath::parseLeadingInt(text + 4));
    if (is(text, "playerdr")) return characters[0].getDirection();
    // Division truncates, so small negative pixel coordinates fall in the same tile as small
    // positive ones.
    if (is(text, "playerx")) return tileOf(characters[0].x);
    if (is(text, "playery")) return tileOf(characters[0].y);
    if (is(text, "nowce")) return tileGrid.lastLookedAt();
    if (is(text, "stat")) return stat;
    if (is(text, "time_min") || is(text, "time_s")) {
        int minutes = 0, seconds = 0, frames = 0;
        // Only minutes or seconds are returned; frames is filled and dropped.
        getCountdown(&minutes, &seconds, &frames);
        return is(text, "time_min") ? minutes : seconds;
    }
    if (is(text, "robo")) return 0;
    // "xpos" is tested first, so a text holding both words reads an x coordinate.
    const bool xpos = contains(text, "xpos");
    if (xpos || contains(text, "ypos")) {
        // A character index outside the table names no character: 0.
        const int k = intmath::parseLeadingInt(text + 4);
        if (k < 0 || k >= kCharacterCount) return 0;
        return tileOf(xpos ? characters[k].x : characters[k].y);
    }
    if (is(text, "stHP")) return currentRobot->baseStatus().hp;
    if (is(text, "stPow")) return currentRobot->baseStatus().strength;
    if (is(text, "stDef")) return currentRobot->baseStatus().armour;
    if (is(text, "stSpd")) return currentRobot->baseStatus().mobility;
    if (is(text, "stWeight")) return currentRobot->baseStatus().weight;
    // find is checked first because get would return -1 for an undeclared name instead of letting
    // it parse as a number.
    if (variables.find(text) >= 0) return variables.get(text);
    return intmath::parseLeadingInt(text);
}

// Both sides go through evalValue, so literals, variables and named values can be compared freely.
// An unknown operator such as "!=" yields false.
bool World::testCondition(const char* left, const char* op, const char* right) {
    const int a = evalValue(left);
    const int b = evalValue(right);
    if (is(op, "=")) return a == b;
    if (is(op, ">")) return a > b;
    if (is(op, ">=")) return a >= b;
    if (is(op, "<")) return a < b;
    if (is(op, "<=")) return a <= b;
    return false;
}
