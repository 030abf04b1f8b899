// BattleEventLine: one line of a battle event read from an enemy file: a
// command word, up to eight arguments, and the links of the list it stands
// in. The Battle keeps the list between two sentinel lines of its own.
#pragma once

class BattleEventLine {
public:
    static constexpr int kParams = 8;
    static constexpr int kTextSize = 64;

    BattleEventLine() { clear(); }

    // Method and params "", both links null.
    void clear();
    const char* method() const { return method_; }
    // Cut to 63 bytes on a character boundary.
    void setMethod(const char* text);
    // Param i (0..7); "" for any other i.
    const char* param(int i) const;
    // Stores into param i (0..7); any other i stores nothing.
    void setParam(int i, const char* text);
    BattleEventLine* next() const { return next_; }
    BattleEventLine* prev() const { return prev_; }
    void setNext(BattleEventLine* line) { next_ = line; }
    void setPrev(BattleEventLine* line) { prev_ = line; }

private:
    char method_[kTextSize];
    char params_[kParams][kTextSize];
    BattleEventLine* prev_;
    BattleEventLine* next_;
};
