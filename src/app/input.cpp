/*
 * Keeps one hold counter per named button, advanced once per frame from the pad bits and read back
 * by name.
 */
#include "app/input.h"

#include <cstring>

#include "platform/kit.h"

namespace {

struct ButtonBinding {
    const char* name;
    int bit;
};

// The order in which the counters are advanced and names are matched.
constexpr ButtonBinding kButtons[] = {
    {"Up", KIT_PAD_UP},           {"Down", KIT_PAD_DOWN},         {"Right", KIT_PAD_RIGHT},
    {"Left", KIT_PAD_LEFT},       {"Button1", KIT_PAD_BUTTON1},   {"Button2", KIT_PAD_BUTTON2},
    {"Button3", KIT_PAD_BUTTON3},
};
constexpr int kButtonCount = sizeof kButtons / sizeof kButtons[0];

int holdCounter[kButtonCount];

}  // namespace

void resetInput() {
    for (int& counter : holdCounter) counter = 0;
}

void pollInput() {
    for (int i = 0; i < kButtonCount; ++i) {
        if (KitGetPadState(0x1001) & kButtons[i].bit) {
            // Stops at INT_MAX instead of overflowing, so a button held for ever stays above 0 and
            // never reads 1 again, which would look like a fresh press.
            if (holdCounter[i] < 0x7fffffff) ++holdCounter[i];
        } else {
            // A release resets the counter to 0, so the next press reads 1 for exactly one frame.
            holdCounter[i] = 0;
        }
    }
}

int getButton(const char* name) {
    for (int i = 0; i < kButtonCount; ++i) {
        if (std::strcmp(name, kButtons[i].name) == 0) return holdCounter[i];
    }
    return 0;
}
