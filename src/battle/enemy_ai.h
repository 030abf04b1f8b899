// EnemyAi: the enemy's two decisions in a battle, both weighted random
// choices whose weights come from the enemy file: which attack to make at
// the start of its turn (or none, and it charges), and how many DP levels to
// spend on defence when the player attacks.
#pragma once

#include "robots/robot.h"

class WeaponTable;

class EnemyAi {
public:
    static constexpr int kRows = 300;
    static constexpr int kLutinDp = 8;     // own and opponent DP 0..7
    static constexpr int kDefenceDp = 6;   // own and opponent DP 0..5, levels 0..5

    // Every row, bonus and score 0; 5 rows in play; no choice made; the
    // weapon table pointer stays.
    void init();
    void setWeaponTable(const WeaponTable* table) { weaponTable_ = table; }

    // Row and weapon clamped to 0..299; cost and preference stored as given.
    void setCommand(int row, int weapon, int cost, int preference);
    // Rows 0..n-1 take part in the attack choice; n clamped to 0..299.
    void setCommandCount(int n);
    // Table entries; an index outside its table stores nothing.
    void setLutin(int ownDp, int opponentDp, int row, int bonus);
    void setDefLutin(int ownDp, int opponentDp, int level, int score);
    void setDefDP(int level, int score);
    void setFullBokkoMikiri(bool on) { fullBokkoMikiri = on; }
    void setBigPower(int n) { bigPower = n; }

    void clearChoice() { Gselectno = -1; }
    void chooseAttack(const Robot& self, const Robot& opponent);
    // -1 when no attack is chosen, else the chosen row's weapon.
    int selectedWeapon() const;
    int selectedCost() const { return selectedCost_; }
    // opponentLevel: the DP level the player charged (and paid) for the
    // attack; opponentWeapon: the weapon of that attack.
    void chooseDefenceLevel(const Robot& self, const Robot& opponent, int opponentLevel,
                            int opponentWeapon);
    int defenceLevel() const { return defenceLevel_; }

    // Read access for the battle's state dump and tests.
    int commandWeapon(int row) const { return commandWeapons_[row]; }
    int commandPreference(int row) const { return commandPreferences_[row]; }
    int commandCost(int row) const { return commandCosts_[row]; }

    const WeaponTable* weaponTable_ = nullptr;
    int commandWeapons_[kRows];
    int commandPreferences_[kRows];
    int commandCosts_[kRows];
    int lutin[kLutinDp][kLutinDp][kRows];
    int GcomandMax;
    int Gselectno;
    int selectedCost_;
    int defenceLevel_;
    int defLutin[kDefenceDp][kDefenceDp][kDefenceDp];
    int defDP[kDefenceDp];
    bool fullBokkoMikiri;
    int bigPower;
};
