// The program's spine: start-up, the fixed-frame main loop and shut-down.
#pragma once

#include <functional>

// Called after each frame has been shown, with the frame number (1 for the
// first frame). Returning false ends the main loop as if the game had asked
// to exit. The replay tool uses this to take screenshots and state dumps.
using FrameObserver = std::function<bool(int frame)>;

// Configures and starts the kit, performs the start-up loads, builds the
// game and runs the main loop. Returns -1 when the kit cannot be started,
// otherwise 0 after the loop has ended.
int runGame(const FrameObserver& observer = nullptr);

// Configures and starts the kit with drawing to the back buffer and pure
// green as the colour key. Returns -1 when the kit cannot be started.
int startKit();
// The start-up loads: input, window skin, digits, sound effects and slots.
void loadShell();

// Frame length in milliseconds: 17 at start, changed by F1, F2 and F3.
int getFrameTime();
void setFrameTimeByKey();
