// BattleAction: the battle's arithmetic. Damage is computed in doubles from
// the weapon, the DP levels both sides spent, strength and armour; every
// real turned into an int truncates toward zero and stops at the int range.
#include "battle/battle_action.h"

#include <cstring>

#include "battle/battle_random.h"
#include "platform/kit.h"
#include "app/int_math.h"
#include "robots/item_table.h"
#include "robots/weapon_table.h"

namespace {

int negate(int value) { return intmath::saturatingNegate(value); }

}  // namespace

void BattleAction::setTables(const WeaponTable* weapons, const ItemTable* items) {
    weaponTable_ = weapons;
    itemTable_ = items;
}

void BattleAction::clear() {
    hostile_ = 0;
    hit_ = 0;
}

int BattleAction::levelBonus(const int (&plusPower)[5], int level) {
    if (level < 1) return 0;
    if (level > 5) return plusPower[4];
    return plusPower[level - 1];
}

// The fields this attack never sets (strength, armour, mobility) must stay zero, so the change is
// cleared first. The weapon number is clamped into the table's range. Without a table, a default
// Weapon is used.
void BattleAction::resolveWeaponAttack(const Robot& attacker, const Robot& target, int weapon,
                                       int attackLevel, int defenceLevel) {
    change_.clear();
    weapon = intmath::clamp(weapon, 0, 299);
    const Weapon w = weaponTable_ ? weaponTable_->get(weapon) : Weapon{};
    const RobotStatus self = attacker.effectiveStatus();
    const RobotStatus other = target.effectiveStatus();
    const int A = attackLevel;
    const int D = defenceLevel;
    // The sums are made in long long so that a level plus a weapon's DP bonus cannot overflow int.
    // These two sides decide the armour bracing just below and the hit at the end.
    const long long attackSide = static_cast<long long>(A) + w.plusMyDP;
    const long long defenceSide = static_cast<long long>(D) + w.plusTargetDP;

    double atk = self.strength;
    double def = other.armour;
    // Evading with exactly the attack's level braces the armour.
    if (D > 0 && defenceSide == attackSide) def = 2.0 * def;
    // A floor of 1 keeps the division away from zero and lets an attacker with no strength still
    // deal its base damage.
    if (atk < 1.0) atk = 1.0;
    if (def < 1.0) def = 1.0;
    if (w.constFlag) {
        atk = 1.0;
        def = 1.0;
    }
    const int base = intmath::saturatingAdd(w.power, levelBonus(w.plusPower, A));
    // Example: power 20 and a level bonus of 5 give base 25. With strength 30 and armour 15,
    // damage is 25 * 30 / 15 = 50, so hp is -50. If the defender spent no DP and the weapon is
    // critical, the damage becomes 75 and hp is -75.
    double damage = base * atk / def;
    int hp = intmath::truncated(-damage);
    if (D == 0 && w.critical) {
        damage = damage * 1.5;
        hp = intmath::truncated(-damage);
    }
    // A cut weapon replaces the computed damage, critical included, with a share of the target's
    // current hp. Example: hp 80 and cut 25 give -20.
    if (w.cut > 0) hp = intmath::truncated(-static_cast<double>(other.hp) * w.cut / 100.0);
    blindTurns_ = w.brind;
    // The value from battleRandom(10) is taken off hp as a further loss, with or without cut.
    hp = intmath::saturatingAdd(hp, -battleRandom(10));
    change_.hp = hp;

    int dp = w.dpDamage;
    // This caps a DP loss at what the target holds. Example: dp 3 and dpDamage -5 give a change of
    // -3.
    if (static_cast<long long>(other.dp) + dp < 0) dp = negate(other.dp);
    change_.dp = dp;

    // A tie counts as a hit. The damage is computed either way; resultStatus hands out the change
    // only when hit_ is 1.
    hit_ = attackSide >= defenceSide ? 1 : 0;
    hostile_ = 1;
    anime_ = w.anime;
    hitAnime_ = w.hitAnime;
    missAnime_ = w.missAnime;
}

void BattleAction::resolveItemUse(const Robot&, const Robot&, int item) {
    change_.clear();
    item = intmath::clamp(item, 0, 299);
    const Item it = itemTable_ ? itemTable_->get(item) : Item{};
    const int* p = it.params;
    // An item of any other kind leaves only the cleared change; hit_, hostile_ and the motions
    // keep their earlier values.
    if (std::strcmp(it.kind, "potion") == 0) {
        change_.hp = p[0];
        hit_ = 1;
        hostile_ = 0;
        anime_ = it.motion;
    } else if (std::strcmp(it.kind, "statusUp") == 0) {
        change_.hp = p[0];
        change_.strength = p[1];
        change_.armour = p[2];
        change_.mobility = p[3];
        hit_ = 1;
        hostile_ = 0;
        anime_ = it.motion;
    } else if (std::strcmp(it.kind, "atack") == 0) {
        // Negating the params makes an attack item lower the opponent's stats. p[4] serves as its
        // hit motion.
        change_.hp = negate(p[0]);
        change_.strength = negate(p[1]);
        change_.armour = negate(p[2]);
        change_.mobility = negate(p[3]);
        hit_ = 1;
        hostile_ = 1;
        anime_ = it.motion;
        hitAnime_ = p[4];
    }
}

// On a miss, callers apply an all-zero block, so the damage popup shows 0.
RobotStatus BattleAction::resultStatus() const {
    if (hit_ == 1) return change_;
    RobotStatus cleared;
    cleared.clear();
    return cleared;
}
