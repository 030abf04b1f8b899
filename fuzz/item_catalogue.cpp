// The item catalogue "Item.itm": read by a new game whose hero owns one of
// every item, then the field menu's item list is opened and scrolled and
// items are used.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::start([] { fuzz::addBaseFile("start.set", fuzz::heroWithOneOfEach("setpitem")); });
    fuzz::playNewGame("Item.itm", data, size, "..x.d.z.z.z.z.d.z.z.z.d.z.z.z.x.x.z.x.x..");
    return 0;
}
