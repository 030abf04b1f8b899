#include "app/main_loop.h"

int runGame(const FrameObserver&) { return 0; }
