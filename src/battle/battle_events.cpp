// Battle events: the second part of the enemy file, read into a list of
// lines between two sentinels and run one step per frame in the phases 7
// (between turns), 8 (driving the player's command input) and 9 (driving
// the player's evasion input).
#include <cstring>

#include "app/int_math.h"
#include "app/input.h"
#include "app/select_list.h"
#include "app/sjis.h"
#include "app/sound.h"
#include "battle/battle.h"
#include "platform/kit.h"
#include "robots/token_reader.h"

namespace {

// Each word comes with the number of text arguments that loadEvents reads after it.
struct EventKeyword {
    const char* word;
    int args;
};

constexpr EventKeyword kKeywords[] = {
    {"flag", 1}, {"mes", 3},  {"end", 0},  {"setPlay", 1}, {"setEnemy", 1},
    {"setWait", 1}, {"input", 1}, {"wait", 1}, {"mesPos", 1},
};

bool isMethod(const BattleEventLine* line, const char* method) {
    return std::strcmp(line->method(), method) == 0;
}

// These are the three phases in which runEvent steps through the list. endEvent leaves each of
// them again.
bool isEventPhase(int phase) {
    return phase == kPhaseWaitEvent || phase == kPhaseAtackSelectEvent || phase == kPhaseDefenthSelectEvent;
}

}  // namespace

// --- BattleEventLine ---

void BattleEventLine::clear() {
    std::memset(method_, 0, sizeof method_);
    std::memset(params_, 0, sizeof params_);
    prev_ = nullptr;
    next_ = nullptr;
}

void BattleEventLine::setMethod(const char* text) { sjis::copy(method_, text); }

const char* BattleEventLine::param(int i) const {
    if (i < 0 || i >= kParams) return "";
    return params_[i];
}

void BattleEventLine::setParam(int i, const char* text) {
    if (i < 0 || i >= kParams) return;
    sjis::copy(params_[i], text);
}

// --- the list ---

void Battle::deleteEventLines() {
    // While currentLine is null, the list is neither walked nor relinked.
    if (currentLine == nullptr) return;
    BattleEventLine* line = eventStart.next();
    // Only the heap lines between the two sentinels are deleted. The sentinels are relinked to
    // each other afterwards.
    while (line != nullptr && line != &eventEnd) {
        BattleEventLine* next = line->next();
        delete line;
        line = next;
    }
    eventStart.setNext(&eventEnd);
    eventEnd.setPrev(&eventStart);
}

int Battle::eventLineCount() const {
    int n = 0;
    if (currentLine == nullptr) return 0;
    for (const BattleEventLine* line = eventStart.next(); line != nullptr && line != &eventEnd;
         line = line->next())
        ++n;
    return n;
}

void Battle::loadEvents(const char* fileName) {
    // During loading, currentLine serves as the insertion point. Afterwards it is left on the last
    // line added, or on the start sentinel if none was added.
    deleteEventLines();
    eventStart.setNext(&eventEnd);
    eventEnd.setPrev(&eventStart);
    currentLine = &eventStart;

    TokenReader in;
    // If the file cannot be opened, the list stays empty. A jump then lands on the start sentinel,
    // and runEvent ends the event there.
    if (!in.openFile(fileName)) return;
    // count caps the kept lines at kMaxEventLines. Tokens that are not keywords are skipped and
    // not counted.
    for (int count = 0; count < kMaxEventLines && in.next();) {
        const EventKeyword* keyword = nullptr;
        for (const EventKeyword& k : kKeywords)
            if (in.is(k.word)) keyword = &k;
        if (keyword == nullptr) continue;
        ++count;
        // The new line goes between currentLine and its next line, which is the end sentinel, so
        // the lines keep file order.
        BattleEventLine* line = new BattleEventLine;
        BattleEventLine* after = currentLine->next();
        line->setPrev(currentLine);
        line->setNext(after);
        currentLine->setNext(line);
        if (after != nullptr) after->setPrev(line);
        currentLine = line;
        line->setMethod(keyword->word);
        for (int i = 0; i < keyword->args; ++i) {
            char text[BattleEventLine::kTextSize] = {};
            // If reading fails, the rest of this line's params stay "".
            if (!in.readTextOrEmpty(text)) break;
            line->setParam(i, text);
        }
    }
}

// The search starts at the start sentinel and stops at a line whose method is "EventEnd". If no
// "flag" line carries the label, currentLine stays on the start sentinel.
void Battle::jumpToLabel(const char* label) {
    currentLine = &eventStart;
    for (BattleEventLine* line = eventStart.next(); line != nullptr && !isMethod(line, "EventEnd");
         line = line->next()) {
        if (isMethod(line, "flag") && std::strcmp(line->param(0), label) == 0) {
            currentLine = line;
            return;
        }
    }
}

// The battle returns to the phase the event came from. The two input phases get their keys back; a
// wait event goes on to the gauges.
void Battle::endEvent() {
    if (Gphase == kPhaseWaitEvent) {
        Gphase = kPhaseGauges;
    } else if (Gphase == kPhaseAtackSelectEvent) {
        Gphase = kPhasePlayerTurn;
        keysAccepted = 1;
    } else if (Gphase == kPhaseDefenthSelectEvent) {
        Gphase = kPhaseEnemyTurn;
        keysAccepted = 1;
    }
}

void Battle::resetEventStep() {
    eventStep = 0;
    clearForcedInputs();
}

void Battle::clearForcedInputs() { std::memset(forcedInput, 0, sizeof forcedInput); }

namespace {

// The line after `line`; a line at the end of the list stays where it is.
BattleEventLine* nextLine(BattleEventLine* line) {
    return line->next() != nullptr ? line->next() : line;
}

}  // namespace

// The phase's normal handler runs first, so forced inputs act through it. That handler can leave
// the event phase, for example by ending the turn, so the phase is checked again before a line is
// stepped.
void Battle::runEvent() {
    if (Gphase == kPhaseWaitEvent) drawScene();
    else if (Gphase == kPhaseAtackSelectEvent) playerCommandInput();
    else if (Gphase == kPhaseDefenthSelectEvent) evasionInput();
    if (!isEventPhase(Gphase) || currentLine == nullptr) return;

    BattleEventLine* line = currentLine;
    // A "flag" line is only a label and is passed in one frame.
    if (isMethod(line, "flag")) {
        currentLine = nextLine(line);
    } else if (isMethod(line, "mes")) {
        // A "mes" line runs in three stages: set and show the text, reveal it while passing
        // whether Button1 is down, then wait for Button1 to move on.
        if (eventStep == 0) {
            messageWindow.setText(line->param(0), line->param(1), line->param(2));
            messageWindow.draw();
            eventStep = 1;
        } else if (eventStep == 1) {
            if (messageWindow.revealStep(getButton("Button1") == 1)) eventStep = 2;
            messageWindow.draw();
        } else {
            if (getButton("Button1") == 1) {
                currentLine = nextLine(line);
                resetEventStep();
                playSoundEffect("kettei");
            }
            messageWindow.draw();
        }
    } else if (isMethod(line, "end") || isMethod(line, "EventStart") || isMethod(line, "EventEnd")) {
        // A jump to a label without a "flag" line stays on the start
        // sentinel, and an event without "end" runs into the end sentinel:
        // both end the event, so that the battle goes on.
        endEvent();
    } else if (isMethod(line, "setPlay")) {
        sjis::copy(atackSelectEvent, line->param(0));
        currentLine = nextLine(line);
    } else if (isMethod(line, "setEnemy")) {
        sjis::copy(defenthSelectEvent, line->param(0));
        currentLine = nextLine(line);
    } else if (isMethod(line, "setWait")) {
        sjis::copy(waitEvent, line->param(0));
        currentLine = nextLine(line);
    } else if (isMethod(line, "input")) {
        // Trace: at step 0 this frame's handler has already run, so the forced input is set for
        // the next frame. There the handler acts on it, and then step 1 clears it. Each forced
        // input therefore reaches exactly one handler call.
        if (eventStep == 0) {
            for (const ForcedInputName& name : kForcedInputNames)
                if (std::strcmp(line->param(0), name.eventWord) == 0) forcedInput[name.input] = 1;
            eventStep = 1;
        } else {
            clearForcedInputs();
            currentLine = nextLine(line);
            resetEventStep();
        }
    } else if (isMethod(line, "wait")) {
        // The frames are counted from 1, so "wait 30" moves on in its 30th frame. A count of 0 or
        // 1 moves on in the first frame.
        ++eventStep;
        if (eventStep >= intmath::parseLeadingInt(line->param(0))) {
            currentLine = nextLine(line);
            resetEventStep();
        }
    } else if (isMethod(line, "mesPos")) {
        const char* where = line->param(0);
        // An unknown position word keeps the window where it is, but the line still advances.
        if (std::strcmp(where, "down") == 0) messageWindow.setPosition(80, 340);
        else if (std::strcmp(where, "middle") == 0) messageWindow.setPosition(80, 160);
        else if (std::strcmp(where, "up") == 0) messageWindow.setPosition(80, 20);
        currentLine = nextLine(line);
        resetEventStep();
    }
}
