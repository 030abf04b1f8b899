// The 300 named integers of the scripts: declared by map settings, changed
// by script commands, read by conditions, saved whole with the game.
#pragma once

class ScriptVariables {
public:
    static constexpr int kCount = 300;
    static constexpr int kNameSize = 64;

    int value[kCount];
    char name[kCount][kNameSize];  // "" = free slot

    // Every value 0, every name empty.
    void clear();
    // The first free slot takes the name (its value stays) and its index is
    // returned; -1 when the name exists already, is empty, or no slot is free.
    int declare(const char* text);
    // Index of the slot holding the name; -1 for none and for "".
    int find(const char* text) const;
    // 0 for "", -1 for an undeclared name, else the value.
    int get(const char* text) const;
    // Change a declared variable and return its index; -1 and no change for
    // an undeclared name. The arithmetic wraps around like 32-bit ints.
    int set(const char* text, int v);
    int add(const char* text, int v);
    int multiply(const char* text, int v);
};
