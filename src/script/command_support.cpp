/*
 * Implements the helpers every event-command handler shares. Params of the method at the program
 * counter are read as raw text, as numbers through evalValue, as clamped screen offsets or as
 * plain decimals. Each method ends through finishMethod, which moves the counter on or, on the
 * last slot, leaves the event for the walk scene.
 */
#include "script/command_support.h"

#include "app/input.h"
#include "app/int_math.h"

namespace script {

void textParam(World& world, Text& out, int i) { world.currentScript->getParam(out, i); }

int numberParam(World& world, int i) {
    Text text;
    textParam(world, text, i);
    return world.evalValue(text);
}

int screenOffsetParam(World& world, int i) {
    return intmath::clamp(numberParam(world, i), -kScreenOffsetLimit, kScreenOffsetLimit);
}

int decimalParam(World& world, int i) {
    Text text;
    textParam(world, text, i);
    return intmath::parseLeadingInt(text);
}

void indexedCommand(World& world, int count, bool (*valid)(int), IndexedChange change) {
    world.drawField();
    const int index = numberParam(world, 0);
    int numbers[4] = {};
    for (int i = 0; i < count && i < 4; ++i) numbers[i] = numberParam(world, i + 1);
    // An index that names no slot or character still finishes the method, so the script moves on
    // without any change.
    if (valid(index)) change(world, index, numbers);
    finishMethod(world);
}

void finishMethod(World& world) {
    EventScript& script = *world.currentScript;
    if (script.pc >= EventScript::kMethodCount - 1) {
        leaveEvent(world);
        return;
    }
    script.next();
    world.resetMethodStep();
}

void leaveEvent(World& world) {
    // methodStep goes back to 0 before the scene changes, so the next method run starts from step
    // 0.
    world.resetMethodStep();
    world.changeScene("Walk");
    if (world.countdownState == 2) world.returnToMapScript();
}

bool pressed(const char* button) { return getButton(button) == 1; }

}  // namespace script
