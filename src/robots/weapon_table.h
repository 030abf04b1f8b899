// The weapon catalogue: 300 weapons (attacks) with three description lines
// each, read once at start-up from "skil.skl".
#pragma once

#include <cstddef>

class TokenReader;

struct Weapon {
    char name[64] = {};
    int power = 0;           // base damage
    int anime = 0;           // motion the attacker plays
    int hitAnime = 0;        // motion the receiver plays on a hit
    int missAnime = 0;       // motion the receiver plays on a miss
    int plusPower[5] = {};   // damage bonus for attack levels 1..5
    int plusMyDP = 0;        // added to the attacker's DP level in the hit test
    int plusTargetDP = 0;    // added to the defender's DP level in the same tests
    int dpDamage = 0;        // change of the target's DP
    bool sutan = false;      // the target's action gauge is emptied
    bool fullBokko = false;  // the attacker acts again at once
    bool constFlag = false;  // strength and armour both count as 1
    bool critical = true;    // damage x 1.5 when the defender put no DP into evasion
    int brind = 0;           // player turns during which the enemy's DP meter is hidden
    int cut = 0;             // above 0: HP damage is this percentage of the target's HP
    char pict[64] = "rKit.bmp";  // picture shown by the field menu

    // Empty name, picture "rKit.bmp", critical set, everything else 0.
    void clear() { *this = Weapon{}; }
};

class WeaponTable {
public:
    static constexpr int kSize = 300;
    static constexpr int kTextLines = 3;

    // Clears every weapon and description line, then reads the file.
    void load(const char* fileName = "skil.skl");
    // Reads a catalogue file over the table; a file that cannot be opened
    // changes nothing. Lines for a weapon outside 0..299 are read and dropped.
    void read(const char* fileName);
    // Reads catalogue text held in memory (the same format).
    void readBuffer(const char* data, std::size_t size);
    // Copy of weapon i; i is clamped to 0..299.
    Weapon get(int i) const;
    // Description line 0..2 of weapon i; "" when either index is out of range.
    const char* textLine(int i, int line) const;

private:
    void readFrom(TokenReader& in);

    Weapon weapons_[kSize];
    char text_[kSize][kTextLines][64] = {};
};
