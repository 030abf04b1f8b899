// The robot-parts table "parts.pts": read by a new game whose map settings
// fit the hero with every part number in turn ("setparts", which sums the
// parts' values into the robot's status), then the status is shown.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::start([] {
        std::string settings;
        for (int i = 299; i >= 0; --i) {
            const std::string n = std::to_string(i);
            settings += "setparts " + n + " " + n + " " + n + " " + n + " " + n + " " + n + "\n";
        }
        fuzz::addBaseFile("start.set", settings);
    });
    fuzz::playNewGame("parts.pts", data, size, "..x.z..x.x..");
    return 0;
}
