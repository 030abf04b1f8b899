/*
 * Parses a whitespace-separated token stream into fixed slots of methods and params, then lets a
 * runner step through them with pc. load and loadText both hand their TokenReader to readFrom,
 * which asks paramCount how many of the following tokens belong to each keyword. The getters read
 * the slot at pc after clamping it, so a pc outside 0..599 never indexes past the arrays.
 * jumpToFlag and skipToEndif move pc by scanning method names.
 */
#include "script/event_script.h"

#include <cstring>

#include "app/int_math.h"
#include "app/sjis.h"
#include "robots/token_reader.h"

namespace {

// One table entry: a command name and how many tokens after it are read as its params.
struct Keyword {
    const char* name;
    int params;
};

// The whole command set with the number of params each takes.
constexpr Keyword kKeywords[] = {
    {"flag", 1},          {"end", 0},          {"mes", 3},          {"battle", 1},
    {"sette", 3},         {"delte", 2},        {"if", 3},           {"endif", 0},
    {"mv", 4},            {"setce", 2},        {"setch", 5},        {"delch", 1},
    {"mvch", 3},          {"goto", 1},         {"setsnum", 1},      {"setsel", 8},
    {"setsflag", 8},      {"select", 0},       {"set", 2},          {"plus", 2},
    {"mul", 2},           {"delce", 1},        {"setitem", 2},      {"plusitem", 2},
    {"setmoney", 1},      {"plusmoney", 1},    {"settime", 3},      {"light", 4},
    {"custom", 5},        {"recovery", 0},     {"save", 0},         {"pluscus", 2},
    {"robocall", 1},      {"callch", 3},       {"escapech", 1},     {"setdr", 2},
    {"plusweapon", 2},    {"wait", 1},         {"maint", 0},        {"playwv", 2},
    {"pictPos", 3},       {"pictVisible", 2},  {"playBGM", 1},      {"shake", 3},
    {"setmascot", 2},     {"mesPos", 1},       {"pictWorld", 2},    {"viewStatus", 3},
    {"pictSetVector", 3}, {"pictMoveVector", 2}, {"rainStop", 0},   {"rain", 5},
    {"button", 6},        {"loadPict", 2},     {"pictDel", 1},      {"selectPos", 2},
    {"loadwv", 2},        {"pictAlpha", 2},    {"setBmascot", 1},   {"setStatus", 5},
    {"pictBright", 4},    {"stPict", 1},       {"gameEnd", 0},
};

}  // namespace

// Zeroing leaves every text empty, and an empty text matches no keyword in jumpToFlag or
// skipToEndif.
void EventScript::clear() {
    std::memset(method, 0, sizeof method);
    std::memset(param, 0, sizeof param);
    pc = 0;
}

// Linear, case-sensitive search, so "Flag" or "END" returns -1 and is dropped as a comment token.
int EventScript::paramCount(const char* token) {
    for (const Keyword& k : kKeywords) {
        if (std::strcmp(token, k.name) == 0) return k.params;
    }
    return -1;
}

// Only slots 0..count-1 are written. Slots past the new script's end keep what an earlier load put
// there unless clear() runs first.
void EventScript::readFrom(TokenReader& in) {
    int count = 0;
    while (count < kMethodCount && in.next()) {
        // A token too long for a text can be no keyword.
        if (in.length() >= static_cast<std::size_t>(kTextSize)) continue;
        const int n = paramCount(in.text());
        if (n < 0) continue;
        in.copyText(method[count], kTextSize);
        // Params are taken as raw tokens, so a keyword in a param position is not a method. In
        // "goto end", "end" is goto's label.
        for (int i = 0; i < n; ++i) {
            // At the end of the file the param keeps what it held.
            if (!in.readTextOrEmpty(param[count][i])) break;
        }
        // The method counts even when the stream ended before all its params were read.
        ++count;
    }
}

void EventScript::load(const char* fileName) {
    TokenReader in;
    if (!in.openFile(fileName)) return;
    readFrom(in);
}

void EventScript::loadText(const char* data, unsigned long size) {
    TokenReader in;
    in.openMemory(data, size);
    readFrom(in);
}

// pc is clamped before indexing, so pc -1 reads slot 0 and pc 700 reads slot 599.
void EventScript::getMethod(char (&out)[kTextSize]) const {
    const int i = intmath::clamp(pc, 0, kMethodCount - 1);
    sjis::copy(out, method[i]);
}

// The bounds test covers both ends. pc 599 gives "NoEvent", and pc -1 reads slot 0.
void EventScript::getNextMethod(char (&out)[kTextSize]) const {
    if (pc + 1 < kMethodCount && pc + 1 >= 0) {
        sjis::copy(out, method[pc + 1]);
    } else {
        sjis::copy(out, "NoEvent");
    }
}

// Both indexes are clamped, so param 9 reads param 7 and pc -3 reads the method in slot 0.
void EventScript::getParam(char (&out)[kTextSize], int i) const {
    i = intmath::clamp(i, 0, kParamCount - 1);
    const int at = intmath::clamp(pc, 0, kMethodCount - 1);
    sjis::copy(out, param[at][i]);
}

// From 599, pc steps to 600 and is clamped back to 599, so it stays on the last slot. From -5 it
// steps to -4 and is then clamped to 0.
void EventScript::next() {
    if (pc < kMethodCount) ++pc;
    pc = intmath::clamp(pc, 0, kMethodCount - 1);
}

// The scan starts at slot 0, so the first "flag" whose first param equals the label wins over any
// later duplicate.
int EventScript::jumpToFlag(const char* label) {
    for (int i = 0; i < kMethodCount; ++i) {
        if (std::strcmp(method[i], "flag") == 0 && std::strcmp(param[i][0], label) == 0) {
            pc = i;
            return 1;
        }
    }
    return 0;
}

// depth counts the "if" at pc as 1, though method[pc] is not checked. Given if at 3, if at 5,
// endif at 7 and endif at 9, depth goes 2, 1, 0, so pc becomes 9. If depth never reaches 0, pc
// stays put.
void EventScript::skipToEndif() {
    int depth = 1;
    for (int i = pc + 1; i < kMethodCount && depth > 0; ++i) {
        if (std::strcmp(method[i], "if") == 0) {
            ++depth;
        } else if (std::strcmp(method[i], "endif") == 0) {
            --depth;
            if (depth == 0) pc = i;
        }
    }
}
