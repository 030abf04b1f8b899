// The common script "comon.eve": read by a new game and run from its first
// command, as the map script is in the event_script target.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    return fuzz::runScriptInput("comon.eve", true, data, size);
}
