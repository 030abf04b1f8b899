// One frame of the title screen in the headless backend, with the sample
// game's data: clear, input, update and draw, show.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include "app/game.h"
#include "app/input.h"
#include "app/main_loop.h"
#include "platform/kit.h"
#include "platform/kit_headless.h"

static void BM_TitleFrame(benchmark::State& state) {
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
    for (auto _ : state) {
        KitClearScreen();
        pollInput();
        game.frame();
        KitFlipScreen();
    }
    KitEnd();
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
