/*
 * Tests Robot, which pairs a base status with a change status and adds part slots, hand weapons
 * and turn and animation fields. effectiveStatus combines base and change; applyChange and setBase
 * take a mode that chooses how an incoming block is merged, and unknown modes do nothing.
 * writeBytes and readBytes store the robot with the base status at offset 20 and the change at
 * offset 200. The helpers below build robots after init with a base set by setBase mode 1.
 */
#include "robots/robot.h"

#include <gtest/gtest.h>

#include <cstring>

#include "robots/byte_io.h"

namespace {

// Only hp and dp are set; all other fields keep their defaults.
RobotStatus hpDp(int hp, int dp) {
    RobotStatus s;
    s.hp = hp;
    s.dp = dp;
    return s;
}

// init runs first so the change starts empty; setBase mode 1 then replaces the base outright, as
// SetBaseModes shows.
Robot robotWithBase(int hp, int dp) {
    Robot r;
    r.init();
    r.setBase(hpDp(hp, dp), 1);
    return r;
}

}  // namespace

TEST(Robot, ConstructionAndInit) {
    Robot r;
    // A newly constructed robot has every part slot at -1, meaning no part.
    for (int k = 0; k < kPartCategoryCount; ++k) EXPECT_EQ(r.parts.slots[k], -1);
    EXPECT_EQ(r.myTurnAni, 0);
    EXPECT_EQ(r.reserved416, 0);

    r.setPartSlots(1, 2, 3, 4, 5, 6);
    r.bom = 7, r.startAnime = 8, r.victoryAnime = 9, r.extraTurn = 1;
    r.setHandWeapon(0, 12);
    r.base.hp = 50;
    r.change.hp = -5;
    // init resets the animation and turn fields, clears both statuses, sets myTurnAni to 270 and
    // the two reserved fields to -1, but leaves the fitted parts alone.
    r.init();
    EXPECT_EQ(r.myTurnAni, 270);
    EXPECT_EQ(r.bom + r.startAnime + r.victoryAnime + r.extraTurn + r.rightWeapon, 0);
    EXPECT_EQ(r.base.hp, 0);
    EXPECT_EQ(r.change.hp, 0);
    EXPECT_EQ(r.reserved416, -1);
    EXPECT_EQ(r.reserved420, -1);
    // The parts stay fitted.
    EXPECT_EQ(r.parts.slots[0], 1);
    EXPECT_EQ(r.parts.slots[5], 6);
}

// Mode 0 adds the block to the change, then caps change.hp and change.dp at 0 separately, so the
// effective value never exceeds the base. For example -30 + 50 = 20 is capped to 0, while -30 + 20
// = -10 is kept. Negative sums are never raised, even below minus the base.
TEST(Robot, ModeZeroChangeNeverLiftsHpOrDpAboveTheBase) {
    struct Case {
        int changeHp, changeDp;  // before
        int blockHp, blockDp;
        int wantHp, wantDp;      // change after
    };
    const Case cases[] = {
        {-30, 0, 50, 0, 0, 0},        // potion past the maximum
        {-30, 0, 20, 0, -10, 0},
        {0, -3, 0, 1, 0, -2},         // DP +1 on a spent battery
        {0, 0, 0, 1, 0, 0},           // DP +1 on a full battery
        {-10, -10, 100, 100, 0, 0},   // both capped, each on its own
        {0, 0, -200, -5, -200, -5},   // damage beyond the base HP stays
    };
    for (const Case& c : cases) {
        Robot r = robotWithBase(100, 10);
        r.change.hp = c.changeHp;
        r.change.dp = c.changeDp;
        r.applyChange(hpDp(c.blockHp, c.blockDp), 0);
        EXPECT_EQ(r.change.hp, c.wantHp) << c.changeHp << " + " << c.blockHp;
        EXPECT_EQ(r.change.dp, c.wantDp) << c.changeDp << " + " << c.blockDp;
    }
}

// The change keeps -200 while the effective hp is floored at 0, so a later +150 leaves the change
// at -50 and the effective hp at 100 - 50 = 50.
TEST(Robot, DamageBeyondTheBaseIsRememberedByTheChange) {
    Robot r = robotWithBase(100, 10);
    r.applyChange(hpDp(-200, 0), 0);
    EXPECT_EQ(r.effectiveStatus().hp, 0);
    r.applyChange(hpDp(150, 0), 0);
    EXPECT_EQ(r.effectiveStatus().hp, 50);
}

TEST(Robot, ModeOneChangeReplacesTheChangeButNotTheBaseNameOrWeapon) {
    Robot r = robotWithBase(100, 10);
    std::strcpy(r.base.name, "\226{\221\314" /* 本体 */);
    r.base.weapon = 4;
    RobotStatus b = hpDp(-10, 5);
    std::strcpy(b.name, "other");
    std::strcpy(b.condition, "cond");
    b.weapon = 9;
    // Mode 1 replaces the whole change, its name included, with no cap; effectiveStatus still
    // takes name and weapon from the base and condition from the change, so hp is 100 - 10 = 90.
    r.applyChange(b, 1);
    EXPECT_EQ(r.change.dp, 5);  // not capped in mode 1
    EXPECT_STREQ(r.change.name, "other");
    RobotStatus e = r.effectiveStatus();
    EXPECT_STREQ(e.name, "\226{\221\314" /* 本体 */);
    EXPECT_EQ(e.weapon, 4);
    EXPECT_STREQ(e.condition, "cond");
    EXPECT_EQ(e.hp, 90);

    r.applyChange(hpDp(-50, 0), 2);  // unknown mode: nothing
    EXPECT_EQ(r.change.hp, -10);
    r.clearChange();
    EXPECT_EQ(r.effectiveStatus().hp, 100);
    EXPECT_EQ(r.effectiveStatus().dp, 10);
}

TEST(Robot, SetBaseModes) {
    Robot r = robotWithBase(100, 10);
    std::strcpy(r.base.name, "base");
    r.base.weapon = 3;
    RobotStatus b = hpDp(20, 1);
    std::strcpy(b.name, "block");
    std::strcpy(b.condition, "blockCond");
    b.weapon = 8;

    // Mode 0 adds the block to the base as RobotStatus::add does: 100 + 20 = 120, the base's name
    // and weapon stay, and the block's condition is taken.
    r.setBase(b, 0);
    EXPECT_EQ(r.base.hp, 120);
    EXPECT_STREQ(r.base.name, "base");
    EXPECT_EQ(r.base.weapon, 3);
    EXPECT_STREQ(r.base.condition, "blockCond");

    // Mode 5 is not a known mode, so the base is unchanged.
    r.setBase(b, 5);
    EXPECT_EQ(r.base.hp, 120);

    // Mode 1 replaces the base, its name and weapon included.
    r.setBase(b, 1);
    EXPECT_EQ(r.base.hp, 20);
    EXPECT_STREQ(r.base.name, "block");
    EXPECT_EQ(r.base.weapon, 8);
    r.setBase(RobotStatus(), 1);
    EXPECT_STREQ(r.baseStatus().name, "");
    EXPECT_EQ(r.baseStatus().weapon, 0);
}

TEST(Robot, EffectiveStatusFloors) {
    Robot r;
    r.init();
    r.base.power = -5, r.base.minDp = -2, r.base.sensor = -1;
    r.change.hp = -3, r.change.dp = -4;
    // With a zeroed base, effectiveStatus floors hp and dp at 0 and strength, armour, mobility and
    // weight at 1; other fields pass through even when negative.
    RobotStatus e = r.effectiveStatus();
    EXPECT_EQ(e.hp, 0);
    EXPECT_EQ(e.dp, 0);
    EXPECT_EQ(e.strength, 1);
    EXPECT_EQ(e.armour, 1);
    EXPECT_EQ(e.mobility, 1);
    EXPECT_EQ(e.weight, 1);
    EXPECT_EQ(e.power, -5);  // not floored
    EXPECT_EQ(e.minDp, -2);
    EXPECT_EQ(e.sensor, -1);
}

TEST(Robot, HandWeaponsAreClamped) {
    struct Case {
        int side, weapon, right, left;
    };
    const Case cases[] = {
        {0, 12, 12, 0}, {1, 7, 0, 7}, {2, 400, 0, 299}, {-1, -5, 0, 0}, {5, 299, 0, 299},
    };
    for (const Case& c : cases) {
        Robot r;
        r.setHandWeapon(c.side, c.weapon);
        EXPECT_EQ(r.rightWeapon, c.right) << c.side << ", " << c.weapon;
        EXPECT_EQ(r.leftWeapon, c.left) << c.side << ", " << c.weapon;
    }
}

TEST(Robot, ResetAfterBattleKeepsOnlyTheDamage) {
    Robot r = robotWithBase(100, 10);
    r.change.hp = -40, r.change.dp = -3, r.change.strength = 5;
    r.extraTurn = 1;
    r.reserved424 = 6, r.reserved428 = 7;
    // Comparing the serialized change with a status holding only hp = -40 shows that everything
    // else in it, texts included, is cleared.
    r.resetAfterBattle();
    RobotStatus expected;
    expected.hp = -40;
    uint8_t got[RobotStatus::kByteSize], want[RobotStatus::kByteSize];
    writeBytes(r.change, got);
    writeBytes(expected, want);
    EXPECT_EQ(std::memcmp(got, want, sizeof got), 0);
    EXPECT_EQ(r.extraTurn, 0);
    EXPECT_EQ(r.reserved424, 0);
    EXPECT_EQ(r.reserved428, 0);
}

TEST(Robot, PartSlotsOutsideTheTableCountAsNone) {
    Robot r;
    // Slots outside 0..299 are stored as -1; for example 300 and -7 become -1, and get beyond the
    // last category returns -1.
    r.setPartSlots(0, 299, 300, -1, -7, 12);
    PartSlots p = r.getPartSlots();
    EXPECT_EQ(p.slots[0], 0);
    EXPECT_EQ(p.slots[1], 299);
    EXPECT_EQ(p.slots[2], -1);
    EXPECT_EQ(p.slots[3], -1);
    EXPECT_EQ(p.slots[4], -1);
    EXPECT_EQ(p.slots[5], 12);
    EXPECT_EQ(p.get(6), -1);
}

TEST(Robot, BytesSitAtTheirOffsets) {
    Robot r;
    r.init();
    r.bom = 1, r.startAnime = 2, r.victoryAnime = 3, r.myTurnAni = 4, r.extraTurn = 1;
    r.base.hp = 111;
    std::strcpy(r.base.name, "\203\215\203{" /* ロボ */);
    r.change.hp = -22;
    r.setPartSlots(5, 6, 7, 8, 9, 10);
    r.reserved404 = 404;
    r.rightWeapon = 21, r.leftWeapon = 22;
    r.reserved424 = 424, r.reserved428 = 428;
    r.reservedTail[0] = 0xAB, r.reservedTail[63] = 0xCD;

    uint8_t bytes[Robot::kByteSize + 1];
    // Filling with 0x77 shows that the padding is written as zeros and that nothing is written
    // past kByteSize.
    std::memset(bytes, 0x77, sizeof bytes);  // padding must be written as zeros
    writeBytes(r, bytes);
    using byteio::getInt32;
    EXPECT_EQ(bytes[Robot::kByteSize], 0x77);
    EXPECT_EQ(getInt32(bytes + 0), 1);
    EXPECT_EQ(getInt32(bytes + 4), 2);
    EXPECT_EQ(getInt32(bytes + 8), 3);
    EXPECT_EQ(getInt32(bytes + 12), 4);
    // extraTurn takes one byte at offset 16, followed by three padding bytes before the base
    // status at 20.
    EXPECT_EQ(bytes[16], 1);
    EXPECT_EQ(bytes[17] | bytes[18] | bytes[19], 0);
    EXPECT_STREQ(reinterpret_cast<char*>(bytes + 20 + 76), "\203\215\203{" /* ロボ */);
    EXPECT_EQ(getInt32(bytes + 20 + 140), 111);
    EXPECT_EQ(getInt32(bytes + 200 + 140), -22);
    // The 180-byte base at 20 and the change at 200 put the six part slots at 380..403.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(getInt32(bytes + 380 + 4 * k), 5 + k);
    EXPECT_EQ(getInt32(bytes + 404), 404);
    EXPECT_EQ(getInt32(bytes + 408), 21);
    EXPECT_EQ(getInt32(bytes + 412), 22);
    // These are the -1 values that init set.
    EXPECT_EQ(getInt32(bytes + 416), -1);
    EXPECT_EQ(getInt32(bytes + 420), -1);
    EXPECT_EQ(getInt32(bytes + 424), 424);
    EXPECT_EQ(getInt32(bytes + 428), 428);
    // reservedTail spans offsets 432 to 495.
    EXPECT_EQ(bytes[432], 0xAB);
    EXPECT_EQ(bytes[495], 0xCD);

    Robot back;
    readBytes(back, bytes);
    uint8_t again[Robot::kByteSize];
    writeBytes(back, again);
    EXPECT_EQ(std::memcmp(bytes, again, Robot::kByteSize), 0);
}

// Reading applies the same range check as setPartSlots: 300 and -2 become -1, 299 is kept, and the
// zeroed slot 3 reads as 0.
TEST(Robot, ReadingAPartSlotOutsideTheTableGivesNone) {
    uint8_t bytes[Robot::kByteSize] = {};
    byteio::putInt32(bytes + 380, 300);
    byteio::putInt32(bytes + 384, 299);
    byteio::putInt32(bytes + 388, -2);
    Robot r;
    readBytes(r, bytes);
    EXPECT_EQ(r.parts.slots[0], -1);
    EXPECT_EQ(r.parts.slots[1], 299);
    EXPECT_EQ(r.parts.slots[2], -1);
    EXPECT_EQ(r.parts.slots[3], 0);
}
