#include <gtest/gtest.h>

#include <vector>

#include "battle/battery_meter.h"
#include "battle/dp_charge_box.h"
#include "platform/kit.h"
#include "support/bmp_writer.h"
#include "support/headless_fixture.h"

namespace {

constexpr unsigned kRed = 0xFF0000;
constexpr unsigned kWhite = 0xFFFFFF;

// A box at the battle's place (220, 160); no window skin is loaded, so
// only the arrows and the cells show. The battery picture is all red.
class DpChargeBoxTest : public HeadlessTest {
protected:
    DpChargeBox box{};

    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(testsupport::writeBmp("BbatteryMertor.bmp", 80, 18, kRed));
        loadBatteryMeterPicture();
        box.init();
        box.setPosition(220, 160);
    }

    void draw() {
        KitClearScreen();
        box.draw();
    }
    static bool leftArrow() { return pixel(251, 198) == kWhite; }
    static bool rightArrow() { return pixel(371, 198) == kWhite; }
};

}  // namespace

TEST_F(DpChargeBoxTest, LevelStaysBetweenZeroAndTheMaximum) {
    EXPECT_FALSE(box.raise());  // maximum 0
    EXPECT_EQ(box.level(), 0);

    box.setMaximum(2);
    EXPECT_TRUE(box.raise());
    EXPECT_TRUE(box.raise());
    EXPECT_FALSE(box.raise());
    EXPECT_EQ(box.level(), 2);

    box.setMaximum(1);  // lowered under the level
    EXPECT_EQ(box.level(), 2);
    EXPECT_FALSE(box.raise());
    EXPECT_EQ(box.level(), 1);

    EXPECT_TRUE(box.lower());
    EXPECT_FALSE(box.lower());
    EXPECT_EQ(box.level(), 0);

    box.setMaximum(5);
    box.raise();
    box.resetLevel();
    EXPECT_EQ(box.level(), 0);
}

TEST_F(DpChargeBoxTest, ArrowsAndCellsFollowTheLevelAndTheTitle) {
    struct Case {
        const char* title;
        int level;
        bool left, right;
    };
    const Case cases[] = {
        {"\203r\201[\203\200\203\211\203C\203t\203\213" /* ビームライフル */, 0, false, true},
        {"\203r\201[\203\200\203\211\203C\203t\203\213" /* ビームライフル */, 1, false, true},  // an attack never goes under level 1
        {"\203r\201[\203\200\203\211\203C\203t\203\213" /* ビームライフル */, 2, true, true},
        {"\211\361\224\360" /* 回避 */, 0, false, true},
        {"\211\361\224\360" /* 回避 */, 1, true, true},
        {"\211\361\224\360" /* 回避 */, 5, true, false},             // no right arrow from 5 on, whatever the maximum
        {"\211\361\224\360" /* 回避 */, 7, true, false},
    };
    for (const Case& c : cases) {
        box.init();
        box.setPosition(220, 160);
        box.setTitle(c.title);
        box.setMaximum(9);
        for (int i = 0; i < c.level; ++i) ASSERT_TRUE(box.raise());
        draw();
        SCOPED_TRACE(c.level);
        EXPECT_EQ(leftArrow(), c.left);
        EXPECT_EQ(rightArrow(), c.right);
        // The cells run from (272, 190), 16 pixels per level (the picture
        // has five; past them nothing more is drawn).
        int cellsEnd = 272 + 16 * (c.level < 5 ? c.level : 5);
        if (c.level > 0) {
            EXPECT_EQ(pixel(272, 190), kRed);
            EXPECT_EQ(pixel(cellsEnd - 1, 207), kRed);
        }
        EXPECT_NE(pixel(cellsEnd, 190), kRed);
        EXPECT_NE(pixel(272, 208), kRed);
    }
}

TEST_F(DpChargeBoxTest, ArrowsBlinkFortyOneOfEveryEightyThreeDraws) {
    std::vector<int> shown;
    for (int n = 1; n <= 166; ++n) {
        draw();
        if (rightArrow()) shown.push_back(n);
    }
    // 40 draws shown, 42 hidden, then each period of 83 starts with 41 shown.
    ASSERT_EQ(shown.size(), 82u);
    EXPECT_EQ(shown[0], 1);
    EXPECT_EQ(shown[39], 40);
    EXPECT_EQ(shown[40], 83);  // the counter wrapped to 0
    EXPECT_EQ(shown[80], 123);
    EXPECT_EQ(shown[81], 166);
}

TEST_F(DpChargeBoxTest, TitleIsCutToItsField) {
    std::string longTitle(100, 'a');
    box.setTitle(longTitle.c_str());
    EXPECT_EQ(std::string(box.title), std::string(63, 'a'));
}
