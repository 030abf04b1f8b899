/*
 * Runs the title screen and hands frames to the world. init builds the three-item title menu and
 * the save-slot list and starts in kTitleMenu. Each frame either goes to the world once state is
 * kInGame, or to the title, where state picks whether the title menu or the slot list takes the
 * input.
 */
#include "app/game.h"

#include <cstring>

#include "app/game_texts.h"
#include "app/input.h"
#include "app/sound.h"
#include "field/save_slot.h"
#include "platform/kit.h"

Game game;

namespace {

const char* const kNoData = "NoDate";

// Only the frame a button goes down counts, since its hold counter is 1 only then, so holding a
// button moves a cursor or confirms once, not every frame.
bool pressed(const char* button) { return getButton(button) == 1; }

}  // namespace

void Game::init() {
    world.init();

    titleMenu.init();
    titleMenu.setPosition(320, 400);
    titleMenu.setCentred(1);
    titleMenu.setItemCount(3);
    titleMenu.setVisibleRows(3);
    titleMenu.setColumns(1);
    titleMenu.setItem(texts::kNewGame, 0, 0);
    titleMenu.setItem(texts::kContinue, 1, 0);
    titleMenu.setItem(texts::kQuit, 2, 0);

    slotList.init();
    slotList.setPosition(500, 260);
    slotList.setCentred(1);
    slotList.setItemCount(8);
    slotList.setVisibleRows(8);
    slotList.setColumns(1);
    buildSlotList();

    exitRequested = false;
    titlePicture = KitLoadImage("title.bmp");
    state = kTitleMenu;
}

void Game::buildSlotList() {
    for (int i = 0; i < savefile::kSlotCount; ++i) {
        char row[64];
        // A slot for which slotRow gives false shows kNoData, and updateSlotList compares rows
        // against that same text to refuse loading them.
        slotList.setItem(savefile::slotRow(row, i) ? row : kNoData, i, 0);
    }
}

void Game::frame() {
    if (state == kInGame)
        world.frame();
    else
        updateTitle();
}

void Game::updateTitle() {
    KitDrawImage(0, 0, titlePicture, 1);
    // The title menu is drawn in both title states, so the slot list is drawn over it while it is
    // open.
    titleMenu.draw();
    if (state == kTitleMenu)
        updateTitleMenu();
    else
        updateSlotList();
    // Left Shift enters the world from either title state without a choice or a save load.
    if (KitIsKeyDown(KIT_KEY_LSHIFT)) state = kInGame;
}

void Game::updateTitleMenu() {
    if (pressed("Up")) {
        titleMenu.cursorUp();
    } else if (pressed("Down")) {
        titleMenu.cursorDown();
    } else if (pressed("Button1")) {
        // Choices are told apart by their text, so the three texts set in init must stay distinct.
        const char* choice = titleMenu.currentText(0);
        if (std::strcmp(choice, texts::kNewGame) == 0) {
            playSoundEffect("kettei");
            state = kInGame;
        } else if (std::strcmp(choice, texts::kContinue) == 0) {
            playSoundEffect("kettei");
            state = kSlotList;
        } else if (std::strcmp(choice, texts::kQuit) == 0) {
            playSoundEffect("kettei");
            exitRequested = true;
        }
    }
}

void Game::updateSlotList() {
    slotList.draw();
    if (pressed("Up")) {
        slotList.cursorUp();
    } else if (pressed("Down")) {
        slotList.cursorDown();
    } else if (pressed("Button2")) {
        state = kTitleMenu;
        // Going back also returns the slot cursor to the first row for the next time the list
        // opens.
        slotList.resetCursor();
    } else if (pressed("Button1") && std::strcmp(slotList.currentText(0), kNoData) != 0) {
        char fname[64];
        // The cursor row is the slot index, since buildSlotList put slot i on row i.
        savefile::slotFileName(fname, slotList.getCursor());
        world.load(fname);
        state = kInGame;
    }
}
