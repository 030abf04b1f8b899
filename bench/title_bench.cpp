// One frame of the title screen with the sample game's data.
#include "sample_game.h"

static void BM_TitleFrame(benchmark::State& state) { runSampleFrames(state, nullptr); }
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
