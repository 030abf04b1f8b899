// The weapon catalogue "skil.skl": read by a new game whose hero owns one of
// every weapon, then the field menu's weapon list is opened, scrolled and a
// weapon equipped, and the status shown.
#include <cstddef>
#include <cstdint>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::start([] { fuzz::addBaseFile("start.set", fuzz::heroWithOneOfEach("setpweapon", "setpequip 0 1\n")); });
    fuzz::playNewGame("skil.skl", data, size, "..x.d.d.z.d.d.z.u.z.x.u.u.z.x.x..");
    return 0;
}
