// The item catalogue "Item.itm": read by a new game whose hero owns one of
// every item, then the field menu's item list is opened and scrolled and
// items are used.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const bool prepared = [] {
        fuzz::start();
        std::string settings = "setpst hero 100 10 10 10 10\n";
        for (int i = 0; i < 300; ++i) settings += "setpitem " + std::to_string(i) + " 1\n";
        fuzz::addBaseFile("start.set", settings);
        return true;
    }();
    (void)prepared;
    fuzz::playNewGame("Item.itm", data, size, "..x.d.z.z.z.z.d.z.z.z.d.z.z.z.x.x.z.x.x..");
    return 0;
}
