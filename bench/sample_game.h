// Runs frames of the sample game in the headless backend for benchmarks.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>

// Starts the kit headless in the sample folder, builds the game, lets
// `prepare` set the scene up, then measures whole frames (clear, input, the
// game's frame, show).
void runSampleFrames(benchmark::State& state, const std::function<void()>& prepare);
