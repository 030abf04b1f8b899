// Fast: an event script read from memory into the script store. The map
// scripts and the common script "comon.eve" have the one reader; nothing is
// run.
#include <cstddef>
#include <cstdint>

#include "script/event_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static EventScript* const script = new EventScript();  // 345 KB of texts
    script->clear();
    script->loadText(reinterpret_cast<const char*>(data), size);
    return 0;
}
