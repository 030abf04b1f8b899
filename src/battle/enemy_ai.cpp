// EnemyAi: weighted random choices of the enemy's attack and defence. Each
// candidate scores a random number plus fixed weights from the enemy file;
// the best score wins, then fixed rules on DP overrule the choice.
#include "battle/enemy_ai.h"

#include <cstring>

#include "battle/battle_random.h"
#include "platform/kit.h"
#include "app/int_math.h"
#include "robots/weapon_table.h"

namespace {

bool inside(int i, int size) { return i >= 0 && i < size; }

// A score: the sum of its parts, stopping at the int range.
int score(int a, int b, int c) { return intmath::saturatingAdd(intmath::saturatingAdd(a, b), c); }

}  // namespace

void EnemyAi::init() {
    std::memset(commandWeapons_, 0, sizeof commandWeapons_);
    std::memset(commandPreferences_, 0, sizeof commandPreferences_);
    std::memset(commandCosts_, 0, sizeof commandCosts_);
    std::memset(lutin, 0, sizeof lutin);
    std::memset(defLutin, 0, sizeof defLutin);
    std::memset(defDP, 0, sizeof defDP);
    GcomandMax = 5;
    Gselectno = 0;
    selectedCost_ = 0;
    defenceLevel_ = 0;
    fullBokkoMikiri = false;
    bigPower = 0;
}

void EnemyAi::setCommand(int row, int weapon, int cost, int preference) {
    row = intmath::clamp(row, 0, kRows - 1);
    weapon = intmath::clamp(weapon, 0, 299);
    commandWeapons_[row] = weapon;
    commandCosts_[row] = cost;
    commandPreferences_[row] = preference;
}

void EnemyAi::setCommandCount(int n) {
    n = intmath::clamp(n, 0, kRows - 1);
    GcomandMax = n;
}

void EnemyAi::setLutin(int ownDp, int opponentDp, int row, int bonus) {
    if (inside(ownDp, kLutinDp) && inside(opponentDp, kLutinDp) && inside(row, kRows))
        lutin[ownDp][opponentDp][row] = bonus;
}

void EnemyAi::setDefLutin(int ownDp, int opponentDp, int level, int score) {
    if (inside(ownDp, kDefenceDp) && inside(opponentDp, kDefenceDp) && inside(level, kDefenceDp))
        defLutin[ownDp][opponentDp][level] = score;
}

void EnemyAi::setDefDP(int level, int score) {
    if (inside(level, kDefenceDp)) defDP[level] = score;
}

int EnemyAi::selectedWeapon() const {
    if (Gselectno == -1) return -1;
    return commandWeapons_[intmath::clamp(Gselectno, 0, kRows - 1)];
}

void EnemyAi::chooseAttack(const Robot& self, const Robot& opponent) {
    const int selfDp = self.effectiveStatus().dp;
    const int opponentDp = opponent.effectiveStatus().dp;
    // The bonus table covers a DP of 0..7 for each side; a DP beyond it
    // reads the table's last entry.
    const int ownIndex = intmath::clamp(selfDp, 0, kLutinDp - 1);
    const int opponentIndex = intmath::clamp(opponentDp, 0, kLutinDp - 1);
    selectedCost_ = 0;
    Gselectno = -1;
    int best = -100;
    for (int row = 0; row < GcomandMax; ++row) {
        const int s = score(battleRandom(100), commandPreferences_[row], lutin[ownIndex][opponentIndex][row]);
        if (s > best) {
            Gselectno = row;
            best = s;
        }
    }
    selectedCost_ = Gselectno == -1 ? 0 : commandCosts_[Gselectno];
    if (selfDp < selectedCost_ || selfDp <= bigPower) {
        Gselectno = -1;
        selectedCost_ = 0;
    }
}

void EnemyAi::chooseDefenceLevel(const Robot& self, const Robot& opponent, int opponentLevel,
                                 int opponentWeapon) {
    const int selfDp = self.effectiveStatus().dp;
    // The player's DP before it charged its attack.
    const int opponentDp = intmath::saturatingAdd(opponent.effectiveStatus().dp, opponentLevel);
    // The score table covers a DP of 0..5 for each side; a DP beyond it
    // reads the table's last entry.
    const int ownIndex = intmath::clamp(selfDp, 0, kDefenceDp - 1);
    const int opponentIndex = intmath::clamp(opponentDp, 0, kDefenceDp - 1);
    int level = 1;
    int best = 1;
    for (int L = 1; L <= 5; ++L) {
        const int s = score(defLutin[ownIndex][opponentIndex][L], defDP[L], battleRandom(100));
        if (s >= best) {
            best = s;
            level = L;
        }
    }
    if (selfDp < level) level = 1;
    if (selfDp <= 0) level = 0;
    if (fullBokkoMikiri && weaponTable_ && weaponTable_->get(opponentWeapon).fullBokko) level = 0;
    if (selfDp <= bigPower) level = 0;
    defenceLevel_ = level;
}
