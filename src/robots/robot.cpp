/*
 * Keeps a robot's base status, a change overlay, its fitted parts and its hand weapons, and moves
 * them to and from a fixed byte record. effectiveStatus adds the change to the base and raises the
 * results to their floors. writeBytes and readBytes place each field at a fixed offset, and the
 * nested records use their own byte functions.
 */
#include "robots/robot.h"

#include <cstring>
#include <initializer_list>

#include "robots/byte_io.h"
#include "app/int_math.h"

namespace {
constexpr int kMaxWeapon = 299;
constexpr int kInitialTurnMotion = 270;
}  // namespace

void Robot::init() {
    base.clear();
    change.clear();
    rightWeapon = 0;
    leftWeapon = 0;
    // These two slots start at -1, unlike the others.
    reserved416 = -1;
    reserved420 = -1;
    bom = 0;
    startAnime = 0;
    victoryAnime = 0;
    myTurnAni = kInitialTurnMotion;
    extraTurn = 0;
}

void Robot::applyChange(const RobotStatus& block, int mode) {
    if (mode == 0) {
        // Mode 0 accumulates the change, and hp and dp are capped at 0 so the change can only
        // lower them. Modes other than 0 and 1 change nothing.
        change = change.add(block);
        if (change.hp > 0) change.hp = 0;
        if (change.dp > 0) change.dp = 0;
    } else if (mode == 1) {
        change = block;
    }
}

void Robot::clearChange() { change.clear(); }

void Robot::setBase(const RobotStatus& block, int mode) {
    if (mode == 0)
        base = base.add(block);
    else if (mode == 1)
        base = block;
}

void Robot::setHandWeapon(int side, int weapon) {
    // For example, weapon 350 becomes 299, and side 5 is clamped to 1, the left hand.
    int w = intmath::clamp(weapon, 0, kMaxWeapon);
    if (intmath::clamp(side, 0, 1) == 0)
        rightWeapon = w;
    else
        leftWeapon = w;
}

void Robot::resetAfterBattle() {
    // Only the hp change, the damage, carries over past a battle.
    int damage = change.hp;
    change.clear();
    change.hp = damage;
    reserved424 = 0;
    reserved428 = 0;
    extraTurn = 0;
}

RobotStatus Robot::effectiveStatus() const {
    // For example, base hp 50 with a change of -70 gives -20, which is raised to 0.
    RobotStatus s = base.add(change);
    if (s.hp < 0) s.hp = 0;
    if (s.dp < 0) s.dp = 0;
    // These four fields have a floor of 1, not 0.
    for (int* field : {&s.strength, &s.armour, &s.mobility, &s.weight})
        if (*field < 1) *field = 1;
    return s;
}

void Robot::setPartSlots(int sensor, int battery, int caul, int armMortor, int hand, int legMortor) {
    const int values[kPartCategoryCount] = {sensor, battery, caul, armMortor, hand, legMortor};
    for (int k = 0; k < kPartCategoryCount; ++k) parts.set(k, values[k]);
}

void writeBytes(const Robot& r, uint8_t* out) {
    using namespace byteio;
    putInt32(out + 0, r.bom);
    putInt32(out + 4, r.startAnime);
    putInt32(out + 8, r.victoryAnime);
    putInt32(out + 12, r.myTurnAni);
    // Only the low byte of extraTurn is stored, and bytes 17..19 are written as zeros.
    out[16] = r.extraTurn;
    out[17] = out[18] = out[19] = 0;
    // The two status records fill bytes 20..199 and 200..379, and the part slots fill 380..403.
    writeBytes(r.base, out + 20);
    writeBytes(r.change, out + 200);
    writeBytes(r.parts, out + 380);
    putInt32(out + 404, r.reserved404);
    putInt32(out + 408, r.rightWeapon);
    putInt32(out + 412, r.leftWeapon);
    putInt32(out + 416, r.reserved416);
    putInt32(out + 420, r.reserved420);
    putInt32(out + 424, r.reserved424);
    putInt32(out + 428, r.reserved428);
    std::memcpy(out + 432, r.reservedTail, sizeof r.reservedTail);
}

void readBytes(Robot& r, const uint8_t* in) {
    using namespace byteio;
    r.bom = getInt32(in + 0);
    r.startAnime = getInt32(in + 4);
    r.victoryAnime = getInt32(in + 8);
    r.myTurnAni = getInt32(in + 12);
    // One byte is read back into extraTurn, and bytes 17..19 are ignored.
    r.extraTurn = in[16];
    readBytes(r.base, in + 20);
    readBytes(r.change, in + 200);
    // Slot values outside 0..299 load as -1.
    readBytes(r.parts, in + 380);
    r.reserved404 = getInt32(in + 404);
    // The weapons are stored as read, without the 0..299 clamp that setHandWeapon applies.
    r.rightWeapon = getInt32(in + 408);
    r.leftWeapon = getInt32(in + 412);
    r.reserved416 = getInt32(in + 416);
    r.reserved420 = getInt32(in + 420);
    r.reserved424 = getInt32(in + 424);
    r.reserved428 = getInt32(in + 428);
    std::memcpy(r.reservedTail, in + 432, sizeof r.reservedTail);
}
