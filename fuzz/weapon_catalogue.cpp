// The weapon catalogue "skil.skl": read by a new game whose hero owns one of
// every weapon, then the field menu's weapon list is opened, scrolled and a
// weapon equipped, and the status shown.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const bool prepared = [] {
        fuzz::start();
        std::string settings = "setpst hero 100 10 10 10 10\nsetpequip 0 1\n";
        for (int i = 0; i < 300; ++i) settings += "setpweapon " + std::to_string(i) + " 1\n";
        fuzz::addBaseFile("start.set", settings);
        return true;
    }();
    (void)prepared;
    fuzz::playNewGame("skil.skl", data, size, "..x.d.d.z.d.d.z.u.z.x.u.u.z.x.x..");
    return 0;
}
