// An event script: the start map's "start.eve", run from its first command
// by a new game for a few seconds of frames, with Z pressed again and again
// (messages go on, choices are taken) and now and then Down and X.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return fuzz::runScriptInput("start.eve", false, data, size);
}
