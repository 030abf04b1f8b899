// The scene "Menu".
//
// For now the menu is its main list only: the cursor moves, and Button2 or
// "閉じる" close it back to the walk. The other rows (status, items,
// weapons) do nothing yet.
#include <cstring>

#include "app/input.h"
#include "app/sound.h"
#include "field/world.h"

void World::updateMenu() {
    drawField();
    fieldMenu.draw();
    if (getButton("Up") == 1) {
        fieldMenu.cursorUp();
    } else if (getButton("Down") == 1) {
        fieldMenu.cursorDown();
    } else if (getButton("Button2") == 1 ||
               (getButton("Button1") == 1 && std::strcmp(fieldMenu.currentText(0), "閉じる") == 0)) {
        changeScene("Walk");
        fieldMenu.resetCursor();
        playSoundEffect("cancel");
    }
}
