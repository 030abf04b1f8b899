// Every unit test runs on SDL's dummy video and audio drivers, whether ctest
// or a person starts the test program: no test opens a real window or
// plays on a real sound card. (A value already set is kept.)
#include <cstdlib>

namespace {

struct DummyDrivers {
    DummyDrivers() {
        ::setenv("SDL_VIDEODRIVER", "dummy", 0);
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
};

const DummyDrivers dummyDrivers;

}  // namespace
