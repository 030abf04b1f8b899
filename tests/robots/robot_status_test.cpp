/*
 * Tests RobotStatus's field arithmetic and its fixed-size byte layout. Each test builds statuses
 * with the local block helper, then either checks add, negate and clear field by field, or
 * serializes with writeBytes and reads back with readBytes to check offsets and byte-identical
 * round trips. Sums and negation are expected to clamp at the int limits rather than wrap.
 */
#include "robots/robot_status.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "robots/byte_io.h"

namespace {

// Sets only hp, dp, the two texts and weapon; every other field keeps what RobotStatus's default
// construction gives. strcpy requires each text to fit its array with its terminator, which the
// short test texts do.
RobotStatus block(int hp, int dp, const char* name = "", const char* condition = "", int weapon = 0) {
    RobotStatus s;
    s.hp = hp;
    s.dp = dp;
    std::strcpy(s.name, name);
    std::strcpy(s.condition, condition);
    s.weapon = weapon;
    return s;
}

}  // namespace

TEST(RobotStatus, AddSumsTheNumbersAndTakesTextsFromEitherSide) {
    RobotStatus p = block(100, 8, "P", "pCond", 3);
    p.power = 1, p.defenth = 2, p.speed = 3, p.minDp = 4, p.sensor = 5, p.strength = 6;
    p.reserved = 7, p.armour = 8, p.mobility = 9, p.weight = 10;
    RobotStatus q = block(-30, -2, "Q", "qCond", 9);
    q.power = 10, q.defenth = 20, q.speed = 30, q.minDp = 40, q.sensor = 50, q.strength = 60;
    q.reserved = 70, q.armour = 80, q.mobility = 90, q.weight = 100;

    // add sums every numeric field, takes name and weapon from the left operand and condition from
    // the right one; for example hp is 100 + -30 = 70.
    RobotStatus sum = p.add(q);
    EXPECT_STREQ(sum.name, "P");
    EXPECT_EQ(sum.weapon, 3);
    EXPECT_STREQ(sum.condition, "qCond");
    EXPECT_EQ(sum.hp, 70);
    EXPECT_EQ(sum.dp, 6);
    EXPECT_EQ(sum.power, 11);
    EXPECT_EQ(sum.defenth, 22);
    EXPECT_EQ(sum.speed, 33);
    EXPECT_EQ(sum.minDp, 44);
    EXPECT_EQ(sum.sensor, 55);
    EXPECT_EQ(sum.strength, 66);
    EXPECT_EQ(sum.reserved, 77);
    EXPECT_EQ(sum.armour, 88);
    EXPECT_EQ(sum.mobility, 99);
    EXPECT_EQ(sum.weight, 110);
    EXPECT_EQ(p.hp, 100);  // the operands are not changed
}

TEST(RobotStatus, NegateFlipsTheNumbersButNotNameConditionOrWeapon) {
    RobotStatus s = block(100, -8, "N", "C", 12);
    s.power = 1, s.strength = -6, s.weight = 10, s.reserved = 3;
    s.negate();
    EXPECT_EQ(s.hp, -100);
    EXPECT_EQ(s.dp, 8);
    EXPECT_EQ(s.power, -1);
    EXPECT_EQ(s.strength, 6);
    EXPECT_EQ(s.weight, -10);
    EXPECT_EQ(s.reserved, -3);
    EXPECT_EQ(s.weapon, 12);
    EXPECT_STREQ(s.name, "N");
    EXPECT_STREQ(s.condition, "C");
}

TEST(RobotStatus, SumsAndNegationSaturate) {
    struct Case {
        int a, b, sum;
    };
    const Case cases[] = {
        {INT_MAX, 1, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, -1, INT_MIN},
        {INT_MIN, INT_MAX, -1},
        {-5, 3, -2},
    };
    for (const Case& c : cases) {
        // INT_MIN + INT_MAX is -1, which fits, so no clamping applies there; INT_MAX + 1 clamps to
        // INT_MAX instead of wrapping to INT_MIN.
        EXPECT_EQ(block(c.a, 0).add(block(c.b, 0)).hp, c.sum) << c.a << " + " << c.b;
    }
    // Negating INT_MIN would overflow, so it clamps to INT_MAX; INT_MAX negates exactly to
    // -INT_MAX.
    RobotStatus s = block(INT_MIN, INT_MAX);
    s.negate();
    EXPECT_EQ(s.hp, INT_MAX);
    EXPECT_EQ(s.dp, -INT_MAX);
}

TEST(RobotStatus, ClearEmptiesEverything) {
    RobotStatus s = block(5, 6, "name", "cond", 7);
    s.reserved = 9;
    s.clear();
    uint8_t bytes[RobotStatus::kByteSize];
    // Every serialized byte is checked, so clear must zero the reserved field and the full text
    // arrays too.
    writeBytes(s, bytes);
    for (uint8_t b : bytes) ASSERT_EQ(b, 0);
}

TEST(RobotStatus, BytesSitAtTheirOffsets) {
    RobotStatus s;
    s.power = 1, s.defenth = 2, s.speed = 3;
    std::strcpy(s.condition, "cond");
    s.condition[10] = 'x';  // garbage after the NUL is not written
    std::strcpy(s.name, "\226\274\221O" /* 名前 */);
    s.hp = 140, s.dp = 144, s.minDp = 148, s.sensor = 152, s.strength = 156, s.reserved = 160;
    s.armour = 164, s.mobility = 168, s.weight = 172, s.weapon = -176;

    uint8_t bytes[RobotStatus::kByteSize + 1];
    bytes[RobotStatus::kByteSize] = 0xEE;  // sentinel: nothing written beyond 180 bytes
    writeBytes(s, bytes);
    EXPECT_EQ(bytes[RobotStatus::kByteSize], 0xEE);
    EXPECT_EQ(byteio::getInt32(bytes + 0), 1);
    EXPECT_EQ(byteio::getInt32(bytes + 4), 2);
    EXPECT_EQ(byteio::getInt32(bytes + 8), 3);
    // Comparing 11 bytes covers the 'x' at index 10, which must appear as zero.
    EXPECT_EQ(std::memcmp(bytes + 12, "cond\0\0\0\0\0\0\0", 11), 0);
    EXPECT_STREQ(reinterpret_cast<char*>(bytes + 76), "\226\274\221O" /* 名前 */);
    // hp through weight are each set to their own offset, so the value read at an offset equals
    // that offset.
    for (int offset = 140; offset <= 172; offset += 4) EXPECT_EQ(byteio::getInt32(bytes + offset), offset);
    // -176 is 0xFFFFFF50, so the lowest byte comes first and the highest byte is 0xFF.
    EXPECT_EQ(bytes[176], 0x50);  // -176, little-endian
    EXPECT_EQ(bytes[179], 0xFF);

    RobotStatus back;
    readBytes(back, bytes);
    uint8_t again[RobotStatus::kByteSize];
    writeBytes(back, again);
    // Reading then writing again must reproduce the exact bytes.
    EXPECT_EQ(std::memcmp(bytes, again, sizeof again), 0);
    EXPECT_EQ(back.weapon, -176);
    EXPECT_STREQ(back.name, "\226\274\221O" /* 名前 */);
}

// With no NUL anywhere in the input, readBytes still ends each 64-byte text with a terminator,
// leaving 63 characters.
TEST(RobotStatus, ReadingTerminatesEveryText) {
    uint8_t bytes[RobotStatus::kByteSize];
    std::memset(bytes, 'A', sizeof bytes);
    RobotStatus s;
    readBytes(s, bytes);
    EXPECT_EQ(std::strlen(s.condition), 63u);
    EXPECT_EQ(std::strlen(s.name), 63u);
}
