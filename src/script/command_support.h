// Small pieces shared by the event-command handlers: reading the params of
// the method being run, finishing a method, and leaving the event.
#pragma once

#include "field/world.h"

namespace script {

using Text = char[World::kTextSize];

// Param i of the method at the program counter of the current script.
void textParam(World& world, Text& out, int i);
// Param i through World::evalValue.
int numberParam(World& world, int i);
// A screen position or offset given by a script: param i through
// World::evalValue, limited to ±kScreenOffsetLimit pixels (far off the
// screen either way) so that the sums of the drawing code cannot overflow.
constexpr int kScreenOffsetLimit = 100000;
int screenOffsetParam(World& world, int i);
// Param i read as a plain decimal number; value words read as 0. Numbers
// beyond the int range stop at its ends.
int decimalParam(World& world, int i);

// The method is over: the program counter moves on and methodStep is 0.
// On the last slot of a script there is nothing to move on to, so the event
// ends there instead of running that slot again and again.
void finishMethod(World& world);
// Leaves the event for the walk scene; a countdown's event also gives the
// field back to the map's script.
void leaveEvent(World& world);

// True when Button1..3 or a direction went down in this very frame.
bool pressed(const char* button);

inline bool isCharacterId(int id) { return id >= 0 && id < World::kCharacterCount; }

// The commands on one picture slot or character: draw the field, read the
// index in param 0 and `count` numbers after it (at most 4), change the
// slot or character when `valid` says the index names one, and finish.
using IndexedChange = void (*)(World& world, int index, const int* numbers);
void indexedCommand(World& world, int count, bool (*valid)(int), IndexedChange change);

}  // namespace script
