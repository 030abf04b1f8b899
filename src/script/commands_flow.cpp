// Event commands that carry the story and steer a script: labels, the end
// of an event, messages, conditions, jumps, choices, button waits and waits.
#include <cstdio>
#include <cstring>

#include "app/sjis.h"
#include "app/sound.h"
#include "field/world.h"
#include "app/int_math.h"
#include "script/command_support.h"

using namespace script;

namespace {

// 320 + offset without leaving the int range.
int centredOn(int centre, int offset) { return intmath::saturatingAdd(centre, offset); }

// "setsel" and "setsflag": the eight params, one a row, into a column of the
// choice list (0 the texts shown, 1 the labels they jump to).
void setChoiceColumn(World& world, int column) {
    // Every one of the kParamCount params is written to its row, whatever number of items setsnum
    // gave.
    for (int row = 0; row < EventScript::kParamCount; ++row) {
        Text text;
        textParam(world, text, row);
        world.choiceList.setItem(text, row, column);
    }
}

}  // namespace

void World::substituteMoney(char (&line)[kTextSize]) {
    static const char kTag[] = "[money]";
    char* at = std::strstr(line, kTag);
    if (at == nullptr) return;
    // Negative money is shown as 0.
    int money = inventory.get(kInventoryMoney, 0);
    if (money < 0) money = 0;
    // The line and the digits can reach 64 + 10 bytes: built in a larger
    // buffer, then cut back to the line on a character boundary.
    char built[kTextSize * 2];
    *at = '\0';
    // Example: "You have [money]G" with 120 becomes "You have 120G". sizeof kTag - 1 skips the
    // tag's 7 characters, and only the first tag in the line is replaced.
    std::snprintf(built, sizeof built, "%s%d%s", line, money, at + sizeof kTag - 1);
    sjis::copy(line, built);
}

void World::cmdFlag() {
    // A label is only a jump target, so running it just moves on.
    finishMethod(*this);
    drawField();
}

void World::cmdEnd() {
    EventScript& script = *currentScript;
    // Unlike finishMethod, the event is left here even when more slots follow.
    script.next();
    resetMethodStep();
    leaveEvent(*this);
    drawField();
}

void World::cmdMes() {
    drawField();
    // Step 0 fills the window from three params with [money] replaced. Step 1 reveals the text
    // until revealStep reports it whole, with Button1 passed in. Step 2 waits for Button1.
    if (methodStep == 0) {
        Text lines[MessageWindow::kLines];
        for (int i = 0; i < MessageWindow::kLines; ++i) {
            textParam(*this, lines[i], i);
            substituteMoney(lines[i]);
        }
        messageWindow.setText(lines[0], lines[1], lines[2]);
        messageWindow.draw();
        methodStep = 1;
    } else if (methodStep == 1) {
        if (messageWindow.revealStep(pressed("Button1"))) methodStep = 2;
        messageWindow.draw();
    } else {
        Text next;
        currentScript->getNextMethod(next);
        // When a select follows, the message ends without a button press, and cmdSelect keeps
        // drawing the window under the choices.
        if (pressed("Button1") || std::strcmp(next, "select") == 0) {
            finishMethod(*this);
            playSoundEffect("kettei");
        }
        messageWindow.draw();
    }
}

void World::cmdMesPos() {
    drawField();
    Text where;
    textParam(*this, where, 0);
    // Any word other than "up" puts the window low on the screen.
    if (std::strcmp(where, "up") == 0) {
        messageWindow.setPosition(80, 30);
    } else {
        messageWindow.setPosition(80, 350);
    }
    finishMethod(*this);
}

void World::cmdIf() {
    drawField();
    Text left;
    Text op;
    Text right;
    textParam(*this, left, 0);
    textParam(*this, op, 1);
    textParam(*this, right, 2);
    // On a false condition the script skips to its endif before finishMethod moves the counter on.
    if (!testCondition(left, op, right)) currentScript->skipToEndif();
    finishMethod(*this);
}

void World::cmdEndif() {
    drawField();
    finishMethod(*this);
}

void World::cmdGoto() {
    drawField();
    Text label;
    textParam(*this, label, 0);
    // The label may sit in another script, so its script is selected before the jump. finishMethod
    // then acts on that newly current script.
    selectScriptForLabel(label);
    currentScript->jumpToFlag(label);
    finishMethod(*this);
}

void World::cmdSetsnum() {
    drawField();
    const int n = numberParam(*this, 0);
    // The same n sets the item count and the visible rows, so every choice is shown at once.
    choiceList.setItemCount(n);
    choiceList.setVisibleRows(n);
    finishMethod(*this);
}

void World::cmdSetsel() {
    drawField();
    setChoiceColumn(*this, 0);
    finishMethod(*this);
}

void World::cmdSetsflag() {
    drawField();
    setChoiceColumn(*this, 1);
    finishMethod(*this);
}

void World::cmdSelect() {
    drawField();
    if (methodStep == 0) {
        // The list sits at the screen centre (320, 240) moved by the selectPos offsets. Those
        // offsets are already limited to ±100000, so each sum fits an int.
        choiceList.setPosition(centredOn(320, selectX), centredOn(240, selectY));
        choiceList.setCentred(1);
        choiceList.resetCursor();
        messageWindow.draw();
        choiceList.draw();
        methodStep = 1;
        return;
    }
    // When both are pressed in one frame, Up wins.
    if (pressed("Up")) {
        choiceList.cursorUp();
    } else if (pressed("Down")) {
        choiceList.cursorDown();
    }
    messageWindow.draw();
    choiceList.draw();
    if (pressed("Button1")) {
        playSoundEffect("kettei");
        Text label;
        // Column 1 holds the label that setsflag gave the highlighted row.
        sjis::copy(label, choiceList.currentText(1));
        selectScriptForLabel(label);
        currentScript->jumpToFlag(label);
        finishMethod(*this);
    }
}

void World::cmdSelectPos() {
    drawField();
    selectX = screenOffsetParam(*this, 0);
    selectY = screenOffsetParam(*this, 1);
    finishMethod(*this);
}

void World::cmdButton() {
    drawField();
    // The first of these that went down in this frame decides.
    static constexpr struct {
        const char* button;
        int param;
    } kOrder[] = {{"Button1", 4}, {"Button2", 5}, {"Up", 0}, {"Right", 1}, {"Down", 2}, {"Left", 3}};
    // A frame with none of the six buttons pressed keeps the method, so the script waits here.
    for (const auto& entry : kOrder) {
        if (!pressed(entry.button)) continue;
        Text label;
        textParam(*this, label, entry.param);
        currentScript->jumpToFlag(label);
        finishMethod(*this);
        return;
    }
}

void World::cmdWait() {
    drawField();
    const int n = numberParam(*this, 0);
    // Example: with n = 3, steps 0, 1 and 2 each count up, and the fourth frame finishes. With n
    // of 0 or less, the method finishes in its first frame.
    if (methodStep < n) {
        ++methodStep;
    } else {
        finishMethod(*this);
    }
}
