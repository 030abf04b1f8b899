// Values of script texts, conditions and the script variables.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "app/digits.h"
#include "support/world_fixture.h"

namespace {

// Every test here starts from a freshly initialised world, so values a test does not set keep
// whatever world().init() gives them.
class ValuesTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        world().init();
    }
};

}  // namespace

TEST_F(ValuesTest, ValueWordsReadTheGame) {
    World& w = world();
    // The money slot, item slots 0, 12 and 299, and the base robot stats get distinct numbers, so
    // each value word below can be traced to the one field it reads.
    w.inventory.set(kInventoryMoney, 0, 750);
    w.inventory.set(kInventoryItem, 0, 4);
    w.inventory.set(kInventoryItem, 12, 3);
    w.inventory.set(kInventoryItem, 299, 9);
    w.characters[0].x = 95;
    w.characters[0].y = 64;
    w.characters[0].setDirection(3);
    w.characters[3].x = 95;
    w.characters[3].y = 200;
    w.stat = 2;
    setCountdown(4, 35);
    RobotStatus base;
    base.hp = 120;
    base.strength = 11;
    base.armour = 12;
    base.mobility = 13;
    base.weight = 14;
    w.robotA.setBase(base, 1);
    RobotStatus damage;
    damage.hp = -50;
    w.robotA.applyChange(damage, 0);

    // The table expects stHP to read 120 although a change of -50 was applied, and item400 to read
    // the 9 stored at index 299. Pixel positions come back coarser than they were set: x 95 and y
    // 64 both read 2, and y 200 reads 6. Leading digits are read up to the first non-digit
    // ("12abc" is 12), numbers too large for an int stop at INT_MAX and INT_MIN, and "xxitem12"
    // falls back to item 0, as "myitem" does in the next test.
    const std::pair<const char*, int> cases[] = {
        {"money", 750},   {"item12", 3},   {"item", 4},     {"item400", 9},  {"xxitem12", 4},
        {"playerdr", 3},  {"playerx", 2},  {"playery", 2},  {"nowce", -1},   {"stat", 2},
        {"time_min", 4},  {"time_s", 35},  {"robo", 0},     {"xpos3", 2},    {"ypos3", 6},
        {"xpos99", 0},    {"ypos-1", 0},   {"stHP", 120},   {"stPow", 11},   {"stDef", 12},
        {"stSpd", 13},    {"stWeight", 14}, {"-7", -7},     {"12abc", 12},   {"word", 0},
        {"+5", 5},        {"99999999999", INT_MAX},         {"-99999999999", INT_MIN},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(w.evalValue(text), value) << text;
    // The countdown is set through a free function rather than through w, so it is set back to
    // zero before the test ends.
    setCountdown(0, 0);
}

// The expectations fix the lookup order: value words and the "item" rule come before declared
// variables, but a declared variable comes before reading the text as a number.
TEST_F(ValuesTest, VariablesAfterTheValueWords) {
    World& w = world();
    w.inventory.set(kInventoryItem, 0, 6);
    w.variables.declare("gold");
    w.variables.set("gold", 40);
    w.variables.declare("myitem");  // shadowed by the "item" rule
    w.variables.set("myitem", 8);
    w.variables.declare("money");   // shadowed by the value word
    w.variables.set("money", 8);
    w.variables.declare("12");      // shadows the number once declared
    w.variables.set("12", 77);
    EXPECT_EQ(w.evalValue("gold"), 40);
    EXPECT_EQ(w.evalValue("myitem"), 6);  // reads from the fifth byte: "em" -> item 0
    EXPECT_EQ(w.evalValue("money"), 0);
    EXPECT_EQ(w.evalValue("12"), 77);
    EXPECT_EQ(w.evalValue("silver"), 0);  // undeclared
    EXPECT_EQ(w.evalValue(""), 0);
}

// The variable v is negative, so "v < 0" only holds if the comparison is signed. Only =, <, >, <=
// and >= are accepted; "==", "!=", "=>" and an empty operator all come out false.
TEST_F(ValuesTest, ConditionsCompareSignedValues) {
    World& w = world();
    w.variables.declare("v");
    w.variables.set("v", -3);
    struct Case {
        const char* a;
        const char* op;
        const char* b;
        bool result;
    } cases[] = {
        {"5", ">=", "5", true},  {"5", ">", "5", false}, {"5", "=", "5", true},  {"4", "<", "5", true},
        {"5", "<=", "4", false}, {"v", "<", "0", true},  {"v", "=", "-3", true}, {"5", "==", "5", false},
        {"5", "!=", "4", false}, {"5", "=>", "5", false}, {"5", "", "5", false},
    };
    for (const Case& c : cases) EXPECT_EQ(w.testCondition(c.a, c.op, c.b), c.result) << c.a << c.op << c.b;
}

// An empty name is refused and leaves slot 0 blank, a repeated name is refused, and find is
// case-sensitive. get returns -1 for an unknown name but 0 for the empty one. add and multiply
// return the slot index. Once all kCount slots are in use, declare fails and the refused name
// cannot be found.
TEST(ScriptVariables, DeclareFindAndGet) {
    auto v = std::make_unique<ScriptVariables>();
    v->clear();
    EXPECT_EQ(v->declare(""), -1);
    EXPECT_EQ(v->name[0][0], '\0');
    EXPECT_EQ(v->declare("a"), 0);
    EXPECT_EQ(v->declare("b"), 1);
    EXPECT_EQ(v->declare("a"), -1);
    EXPECT_EQ(v->find("B"), -1);
    EXPECT_EQ(v->get(""), 0);
    EXPECT_EQ(v->get("zz"), -1);
    EXPECT_EQ(v->set("zz", 5), -1);
    EXPECT_EQ(v->add("b", 5), 1);
    EXPECT_EQ(v->multiply("b", -3), 1);
    EXPECT_EQ(v->get("b"), -15);
    for (int i = 2; i < ScriptVariables::kCount; ++i) ASSERT_EQ(v->declare(("n" + std::to_string(i)).c_str()), i);
    EXPECT_EQ(v->declare("one too many"), -1);
    EXPECT_EQ(v->find("one too many"), -1);
}

// The three cases trace 32-bit wrap-around: INT_MAX + 1 gives INT_MIN, 0x40000000 * 4 is 2^32 with
// its low 32 bits all zero, and INT_MIN * -1 stays INT_MIN.
TEST(ScriptVariables, ArithmeticWrapsLike32BitInts) {
    auto v = std::make_unique<ScriptVariables>();
    v->clear();
    v->declare("x");
    v->set("x", INT_MAX);
    v->add("x", 1);
    EXPECT_EQ(v->get("x"), INT_MIN);
    v->set("x", 0x40000000);
    v->multiply("x", 4);
    EXPECT_EQ(v->get("x"), 0);
    v->set("x", INT_MIN);
    v->multiply("x", -1);
    EXPECT_EQ(v->get("x"), INT_MIN);
}
