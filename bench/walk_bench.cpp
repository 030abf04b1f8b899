// One frame of the walk scene on the sample town in the headless backend:
// clear, input, the world's frame (movement, events, drawing), show. The
// player keeps pushing right, so the frames mix steps and blocked turns.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include "app/game.h"
#include "app/input.h"
#include "app/main_loop.h"
#include "platform/kit.h"
#include "platform/kit_headless.h"

static void BM_WalkFrame(benchmark::State& state) {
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
    game.state = kInGame;
    kit::setHeldKeys(kit::KeyRight);
    for (auto _ : state) {
        KitClearScreen();
        pollInput();
        game.frame();
        KitFlipScreen();
    }
    KitEnd();
}
BENCHMARK(BM_WalkFrame)->Unit(benchmark::kMicrosecond);
