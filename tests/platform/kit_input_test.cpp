// Headless input: key scripts read as pad bits and scan codes, closing.
#include "platform/kit_fixture.h"

TEST_F(HeadlessKit, KeyScriptHoldsKeysForTheirFrames) {
    // Each entry reads as first frame, number of frames and keys held, with frames counted from 1,
    // so KeyUp is down on frames 2 and 3, and on frame 3 it adds its bits to the Z and LShift
    // entry.
    kit::setKeyScript({{2, 2, kit::KeyUp}, {3, 1, kit::KeyZ | kit::KeyLShift}, {5, 1, kit::KeyEscape | kit::KeyF2}});
    struct Expected {
        int pad;
        bool shift, escape, f2;
    } frames[] = {
        {0, false, false, false},
        {KIT_PAD_UP, false, false, false},
        {KIT_PAD_UP | KIT_PAD_BUTTON1, true, false, false},
        {0, false, false, false},
        {0, false, true, true},
        {0, false, false, false},
    };
    // Each pass checks the current frame and then flips. KitFlipScreen is what moves the script on
    // by one frame, and the first frame is 1.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(kit::currentFrame(), i + 1);
        // Z is read through the pad as KIT_PAD_BUTTON1, while LShift, Escape and F2 are read only
        // as scan codes.
        EXPECT_EQ(KitGetPadState(0x1001), frames[i].pad) << "frame " << i + 1;
        EXPECT_EQ(KitIsKeyDown(KIT_KEY_LSHIFT) != 0, frames[i].shift) << "frame " << i + 1;
        EXPECT_EQ(KitIsKeyDown(KIT_KEY_ESCAPE) != 0, frames[i].escape) << "frame " << i + 1;
        EXPECT_EQ(KitIsKeyDown(KIT_KEY_F2) != 0, frames[i].f2) << "frame " << i + 1;
        KitFlipScreen();
    }
}

// Each key name gives exactly one pad bit or one scan code, never both. Every other bit and scan
// code listed must stay clear while that key alone is held.
TEST_F(HeadlessKit, EveryKeyReachesItsBitOrScanCode) {
    struct Case {
        const char* name;
        int padBit;
        int scanCode;
    } cases[] = {
        {"Up", KIT_PAD_UP, 0},           {"Down", KIT_PAD_DOWN, 0},      {"Left", KIT_PAD_LEFT, 0},
        {"Right", KIT_PAD_RIGHT, 0},     {"Z", KIT_PAD_BUTTON1, 0},      {"X", KIT_PAD_BUTTON2, 0},
        {"A", KIT_PAD_BUTTON3, 0},       {"LShift", 0, KIT_KEY_LSHIFT},  {"Escape", 0, KIT_KEY_ESCAPE},
        {"F1", 0, KIT_KEY_F1},           {"F2", 0, KIT_KEY_F2},          {"F3", 0, KIT_KEY_F3},
    };
    for (const Case& c : cases) {
        uint32_t key = kit::headlessKeyByName(c.name);
        ASSERT_NE(key, 0u) << c.name;
        // setHeldKeys replaces the whole held set, so no key from an earlier case carries over.
        kit::setHeldKeys(key);
        EXPECT_EQ(KitGetPadState(0x1001), c.padBit) << c.name;
        for (int code : {KIT_KEY_LSHIFT, KIT_KEY_ESCAPE, KIT_KEY_F1, KIT_KEY_F2, KIT_KEY_F3})
            EXPECT_EQ(KitIsKeyDown(code) != 0, code == c.scanCode) << c.name << " " << code;
    }
    // The name lookup matches case exactly, and an empty name gives 0.
    EXPECT_EQ(kit::headlessKeyByName("up"), 0u);
    EXPECT_EQ(kit::headlessKeyByName(""), 0u);
    kit::setHeldKeys(0);
    EXPECT_EQ(KitGetPadState(0x1001), 0);
    EXPECT_EQ(KitIsKeyDown(0x1C), 0);  // a key the kit does not know
}

// Holding keys sets the scripted keys aside. Setting a script again brings back the scripted input
// even though keys were held.
TEST_F(HeadlessKit, HeldKeysReplaceTheScript) {
    kit::setKeyScript({{1, 100, kit::KeyDown}});
    kit::setHeldKeys(kit::KeyX);
    EXPECT_EQ(KitGetPadState(0x1001), KIT_PAD_BUTTON2);
    kit::setKeyScript({{1, 100, kit::KeyDown}});
    EXPECT_EQ(KitGetPadState(0x1001), KIT_PAD_DOWN);
}

// Once closing is requested, every later call to KitProcessMessages reports it, not just the
// first.
TEST_F(HeadlessKit, ClosingIsReportedFromThenOn) {
    EXPECT_EQ(KitProcessMessages(), 0);
    kit::requestClose();
    EXPECT_NE(KitProcessMessages(), 0);
    EXPECT_NE(KitProcessMessages(), 0);
}
