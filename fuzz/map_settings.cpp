// A map settings file: the start map's "start.set", run by a new game, then
// a few frames of the walk scene with what it set up (characters, pictures,
// rain, light, events, the encounter table), the field menu opened and
// closed on the way.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::playNewGame("start.set", data, size, "..d.x.x.z.");
    return 0;
}
