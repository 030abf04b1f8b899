// The kit's lifetime: settings made before the start, KitInit and KitEnd.
#include "platform/kit_state.h"

#include <ctime>

#include "platform/kit.h"

namespace kit::detail {

KitState& state() {
    static KitState kit;
    return kit;
}

}  // namespace kit::detail

using kit::detail::state;

void KitSetWindowCaption(const char* caption) { state().caption = caption ? caption : ""; }
void ChangeWindowMode(int windowed) { state().windowed = windowed != 0; }
// The kit writes no log file; errors that matter go to stderr.
void KitSetLogOutput(int) {}
// Any number of copies may run: nothing is locked.
void KitAllowSecondInstance(int) {}
// The back buffer is always 640 x 480 in 32-bit colour, so every colour the
// game asks for stays exact.
void KitSetScreenMode(int, int, int, int) {}

int KitInit() {
    auto& kit = state();
    if (kit.running) return 0;
    kit.closed = false;
    kit.focused = true;
    kit.blending = false;
    kit.blendValue = 255;
    kit.brightRed = kit.brightGreen = kit.brightBlue = 255;
    // Video and input first: setting them up writes SDL's hints, which the
    // threads that the sound starts (the audio device's, the music's) read,
    // so no other thread runs while they are written. The sound font is
    // then read on the music's loader thread while the text font is read.
    if (!kit::detail::initVideo()) {
        kit::detail::endVideo();
        SDL_Quit();
        return -1;
    }
    kit.running = true;
    // A headless run keeps the seed it was given; a window starts from the time.
    if (!kit.headless.enabled)
        kit.random.seed(static_cast<uint32_t>(std::time(nullptr)) ^ SDL_GetPerformanceCounter());
    kit::detail::initInput();
    kit::detail::initSound();
    kit::detail::initText();
    kit::detail::finishMusicStartUp();
    return 0;
}

void KitEnd() {
    auto& kit = state();
    if (!kit.running) return;
    // The window closes first, at once, whatever the sound still has to
    // stop behind it.
    kit::detail::endVideo();
    kit::detail::endSound();
    kit::detail::endText();
    kit::detail::endImages();
    kit::detail::endInput();
    SDL_Quit();
    kit.running = false;
}
