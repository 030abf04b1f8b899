// The reference every frame benchmark is measured against: one copy of a
// full 640 x 480 picture of 32-bit pixels into a screen of the same size,
// row by row, as a plain surface blit does it.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

static void BM_FullScreenBlit(benchmark::State& state) {
    constexpr int kWidth = 640, kHeight = 480;
    std::vector<uint32_t> picture(kWidth * kHeight), screen(kWidth * kHeight);
    for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint32_t>(i * 2654435761u);
    for (auto _ : state) {
        for (int y = 0; y < kHeight; ++y)
            std::memcpy(&screen[y * kWidth], &picture[y * kWidth], kWidth * sizeof(uint32_t));
        benchmark::DoNotOptimize(screen.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullScreenBlit)->Unit(benchmark::kMicrosecond);
