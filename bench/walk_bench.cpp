// One frame of the walk scene on the sample town. The player keeps pushing
// right, so the frames mix steps and blocked turns.
#include "sample_game.h"

#include "app/game.h"
#include "platform/kit_headless.h"

static void BM_WalkFrame(benchmark::State& state) {
    runSampleFrames(state, [] {
        game.state = kInGame;
        kit::setHeldKeys(kit::KeyRight);
    });
}
BENCHMARK(BM_WalkFrame)->Unit(benchmark::kMicrosecond);
