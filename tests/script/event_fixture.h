// Event scripts run through real frames of the World: a 20 x 15 map
// "start" with a wall, the player visible at tile (5, 5), and a script put
// in place of the map's script.
#pragma once

#include <string>

#include "platform/kit_headless.h"
#include "support/world_fixture.h"

class EventTest : public WorldTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds a new game on the test map (comon.eve holds `common`).
    void newGame(const std::string& common = "");
    // `script` becomes the map's script and runs from its first method.
    void run(const std::string& script);
    // One frame of the game as the main loop makes it, with `keys` held.
    void frame(uint32_t keys = 0);
    // Frames until the event has left the scene "Event" (at most `limit`;
    // -1 when it is still running then).
    int framesToWalk(int limit = 400);
    // A file of the sample game copied into the working folder.
    void copySample(const std::string& name, const std::string& as);
};
