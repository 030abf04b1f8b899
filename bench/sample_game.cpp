/*
 * Starts the headless kit and the game in the sample folder and lets `prepare` set the scene. Each
 * benchmark iteration then times one whole frame.
 */
#include "sample_game.h"

#include <unistd.h>

#include "app/game.h"
#include "app/input.h"
#include "app/main_loop.h"
#include "platform/kit.h"
#include "platform/kit_headless.h"

void runSampleFrames(benchmark::State& state, const std::function<void()>& prepare) {
    if (chdir(TORMELIN_SAMPLE_DIR) != 0) {
        state.SkipWithError("no sample folder");
        return;
    }
    kit::useHeadless(1);
    if (startKit() != 0) {
        state.SkipWithError("kit did not start");
        return;
    }
    loadShell();
    game.init();
    // `prepare` runs after game.init(), so the game's build does not overwrite the scene it sets.
    if (prepare) prepare();
    for (auto _ : state) {
        KitClearScreen();
        pollInput();
        game.frame();
        KitFlipScreen();
    }
    KitEnd();
}
