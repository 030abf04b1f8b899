// One loaded event script: up to 600 methods (a keyword with up to eight
// params) and the program counter of the method being run.
//
// A script file is a stream of whitespace-separated tokens. A token that is
// a command keyword starts a method and the next tokens, as many as the
// keyword takes, are its params whatever they say ("//" is the empty text).
// Every other token between methods is dropped, so words there act as
// comments. Labels are the params of "flag" methods.
#pragma once

class TokenReader;

class EventScript {
public:
    static constexpr int kMethodCount = 600;
    static constexpr int kParamCount = 8;
    static constexpr int kTextSize = 64;

    char method[kMethodCount][kTextSize];
    char param[kMethodCount][kParamCount][kTextSize];
    int pc;

    // Every method and param empty, pc 0.
    void clear();
    // Reads a script file into the slots from 0 on; pc is not changed. A
    // file that cannot be opened leaves the store as it was. Methods after
    // the 600th are not read.
    void load(const char* fileName);
    // Reads script text held in memory, as load() reads a file.
    void loadText(const char* data, unsigned long size);

    void getMethod(char (&out)[kTextSize]) const;
    // The method after pc, or "NoEvent" when pc is the last slot.
    void getNextMethod(char (&out)[kTextSize]) const;
    // Param i (clamped to 0..7) of the method at pc.
    void getParam(char (&out)[kTextSize], int i) const;
    // pc + 1, kept within 0..599.
    void next();
    // pc := the first "flag" method carrying the label; 1 when found, else
    // 0 with pc unchanged.
    int jumpToFlag(const char* label);
    // pc := the "endif" closing the "if" at pc (nested blocks counted);
    // unchanged when there is none.
    void skipToEndif();

    // Number of params of a command keyword; -1 for any other token.
    static int paramCount(const char* token);

private:
    void readFrom(TokenReader& in);
};
