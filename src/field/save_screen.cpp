// The event command "save": the save-slot screen. Over the field a centred
// list of the eight slots shows each file's field name (or " NoDate " for a
// slot without a file); Button1 writes the game into the cursor's slot and
// leaves 1 in stat, Button2 cancels and leaves 0.
//
// methodStep: 0 in the first frame (the rows are built), 1 while choosing.
#include "app/input.h"
#include "app/sound.h"
#include "field/save_slot.h"
#include "field/world.h"
#include "script/command_support.h"

void World::cmdSave() {
    drawField();
    if (methodStep == 0) {
        for (int i = 0; i < savefile::kSlotCount; ++i) {
            char row[kTextSize];
            if (!savefile::slotRow(row, i)) {
                saveSlotList.setItem(" NoDate ", i, 0);
                continue;
            }
            saveSlotList.setItem(row, i, 0);
            saveSlotList.setPosition(320 + selectX, 240 + selectY);
        }
        methodStep = 1;
        return;
    }

    saveSlotList.draw();
    if (script::pressed("Up")) {
        saveSlotList.cursorUp();
    } else if (script::pressed("Down")) {
        saveSlotList.cursorDown();
    } else if (script::pressed("Button2")) {
        stat = 0;
        playSoundEffect("cancel");
        script::finishMethod(*this);
    } else if (script::pressed("Button1")) {
        char fileName[kTextSize];
        savefile::slotFileName(fileName, saveSlotList.getCursor());
        // A save that could not be written is not reported as saved.
        if (save(fileName)) {
            stat = 1;
            playSoundEffect("kettei");
        } else {
            stat = 0;
            playSoundEffect("cancel");
        }
        script::finishMethod(*this);
    }
}
