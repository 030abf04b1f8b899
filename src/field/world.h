// The in-game world: every in-game member and the field state.
//
// For now it only has the calls the game shell makes; the field, the
// scripts and the battle fill it in.
#pragma once

class World {
public:
    // Builds the complete new-game world.
    void init();
    // One frame of the running game.
    void frame();
    // Loads a save file over the world.
    void load(const char* file);
};
