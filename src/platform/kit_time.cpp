// The millisecond clock, waiting and random numbers.
// (<chrono> is not usable here: the game compiles for code page 932.)
#include <ctime>

#include "platform/kit.h"
#include "platform/kit_state.h"

using kit::detail::state;

uint32_t KitGetMillis(int) {
    auto& kit = state();
    if (kit.headless.enabled) return kit.headless.clock;
    if (SDL_WasInit(SDL_INIT_TIMER)) return SDL_GetTicks();
    // Before the kit has started: a steady clock of its own.
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

void KitDelay(int ms) {
    auto& kit = state();
    if (kit.headless.enabled) {
        kit.headless.clock += static_cast<uint32_t>(ms > 1 ? ms : 1);
        return;
    }
    SDL_Delay(static_cast<Uint32>(ms > 0 ? ms : 0));
}

int KitRandom(int n) {
    if (n <= 0) return 0;
    return std::uniform_int_distribution<int>(0, n)(state().random);
}
