/*
 * Tests how pollInput turns keys held in the headless kit into per-button frame counters, which
 * getButton reads by name.
 */
#include "app/input.h"

#include "platform/kit_headless.h"
#include "support/headless_fixture.h"

class InputTest : public HeadlessTest {};

// Key Z drives "Button1". The counter counts polls while the key is held and drops to 0 on the
// first poll after release.
TEST_F(InputTest, CountsFramesHeldAndResetsOnRelease) {
    resetInput();
    kit::setHeldKeys(kit::KeyZ);
    for (int expected = 1; expected <= 3; ++expected) {
        pollInput();
        EXPECT_EQ(getButton("Button1"), expected);
        // Every reader in the same frame sees the same counter.
        EXPECT_EQ(getButton("Button1"), expected);
    }
    kit::setHeldKeys(0);
    pollInput();
    EXPECT_EQ(getButton("Button1"), 0);
}

// X and A drive "Button2" and "Button3". Names are case-sensitive, so "button2" and "" read 0.
TEST_F(InputTest, MapsKeysToButtonsAndIgnoresOtherNames) {
    resetInput();
    kit::setHeldKeys(kit::KeyUp | kit::KeyLeft | kit::KeyX | kit::KeyA);
    pollInput();
    EXPECT_EQ(getButton("Up"), 1);
    EXPECT_EQ(getButton("Left"), 1);
    EXPECT_EQ(getButton("Button2"), 1);
    EXPECT_EQ(getButton("Button3"), 1);
    EXPECT_EQ(getButton("Down"), 0);
    EXPECT_EQ(getButton("Right"), 0);
    EXPECT_EQ(getButton("Button1"), 0);
    EXPECT_EQ(getButton("button2"), 0);
    EXPECT_EQ(getButton(""), 0);
}
