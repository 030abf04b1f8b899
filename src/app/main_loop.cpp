#include "app/main_loop.h"

#include "app/digits.h"
#include "app/game.h"
#include "app/input.h"
#include "app/sound.h"
#include "app/window_skin.h"
#include "platform/kit.h"

namespace {

int frameTime = 17;

// Waits until `frameTime` milliseconds have passed since t0. It sleeps for
// most of the wait and only yields for the last millisecond, so the timing
// stays that of a busy wait without keeping a core at full load.
void waitForFrameEnd(uint32_t t0) {
    for (;;) {
        uint32_t elapsed = KitGetMillis(0) - t0;
        if (elapsed >= static_cast<uint32_t>(frameTime)) return;
        uint32_t remaining = static_cast<uint32_t>(frameTime) - elapsed;
        KitDelay(remaining > 1 ? static_cast<int>(remaining - 1) : 0);
    }
}

}  // namespace

int getFrameTime() { return frameTime; }

void setFrameTimeByKey() {
    if (KitIsKeyDown(KIT_KEY_F1))
        frameTime = 17;
    else if (KitIsKeyDown(KIT_KEY_F2))
        frameTime = 8;
    else if (KitIsKeyDown(KIT_KEY_F3))
        frameTime = 4;
}

int startKit() {
    KitSetWindowCaption("Tormelin");
    ChangeWindowMode(1);
    KitSetLogOutput(0);
    KitAllowSecondInstance(1);
    KitSetScreenMode(640, 480, 16, -1);
    if (KitInit() == -1) return -1;
    KitSetDrawTarget(-2);
    KitSetTransparentColor(0, 255, 0);
    return 0;
}

void loadShell() {
    resetInput();
    loadWindowSkin();
    loadNumberImages();
    loadSoundEffects();
    resetSoundSlots();
}

int runGame(const FrameObserver& observer) {
    if (startKit() == -1) return -1;
    loadShell();
    game.init();

    bool observerStopped = false;
    for (int frame = 1; !observerStopped; ++frame) {
        if (KitProcessMessages() != 0) break;
        if (KitIsKeyDown(KIT_KEY_ESCAPE)) break;
        if (game.isExitRequested()) break;

        uint32_t t0 = KitGetMillis(0);
        KitClearScreen();
        pollInput();
        setFrameTimeByKey();
        game.frame();
        KitFlipScreen();
        if (observer && !observer(frame)) observerStopped = true;
        waitForFrameEnd(t0);
    }

    KitEnd();
    return 0;
}
