// The top-level object: the title screen with its save-slot list, and the
// world once a game has been started or loaded.
#pragma once

#include "app/select_list.h"
#include "field/world.h"

enum GameState : int {
    kTitleMenu = 0,
    kSlotList = 1,
    kInGame = 2,
};

class Game {
public:
    void init();
    void frame();
    void updateTitle();
    bool isExitRequested() const { return exitRequested; }

    int state;
    int titlePicture;
    bool exitRequested;
    SelectList titleMenu;
    SelectList slotList;
    World world;

private:
    void buildSlotList();
    void updateTitleMenu();
    void updateSlotList();
};

// The one game object; it lives for the whole process.
extern Game game;
