// The event command "save": the save-slot screen. Over the field a centred
// list of the eight slots shows each file's field name (or " NoDate " for a
// slot without a file); Button1 writes the game into the cursor's slot and
// leaves 1 in stat, Button2 cancels and leaves 0.
//
// methodStep: 0 in the first frame (the rows are built), 1 while choosing.
#include <cstdio>

#include "app/input.h"
#include "app/sjis.h"
#include "app/sound.h"
#include "field/world.h"
#include "platform/kit.h"
#include "script/command_support.h"

namespace {

constexpr int kSlotCount = 8;
constexpr int kHeaderBytes = 64;

void slotFileName(char (&name)[World::kTextSize], int slot) { std::snprintf(name, sizeof name, "save%d.sv", slot); }

}  // namespace

void World::cmdSave() {
    drawField();
    if (methodStep == 0) {
        for (int i = 0; i < kSlotCount; ++i) {
            char fileName[kTextSize];
            slotFileName(fileName, i);
            FILE* file = KitOpenFile(fileName, "rb");
            if (file == nullptr) {
                saveSlotList.setItem(" NoDate ", i, 0);
                continue;
            }
            // The header is the saved field name: up to its NUL, at most 64
            // bytes of a short or unterminated one.
            char header[kHeaderBytes + 1] = {};
            const std::size_t got = std::fread(header, 1, kHeaderBytes, file);
            (void)got;
            std::fclose(file);
            char row[2 * kTextSize];
            std::snprintf(row, sizeof row, "NO.%d  %s", i, header);
            saveSlotList.setItem(row, i, 0);  // cut to 63 bytes on a character boundary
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
        slotFileName(fileName, saveSlotList.getCursor());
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
