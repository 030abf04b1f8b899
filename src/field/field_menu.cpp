// The scene "Menu": the field menu over the frozen field. Its main list
// leads to the status panel, the owned items (a potion heals, an event item
// starts its script label) and the owned weapons (one is equipped); menuState
// says which of these the player is in.
//
//   0 main list   1 status   5 items   6 healing message   7 weapons
#include <cstdio>
#include <cstring>

#include "app/game_texts.h"
#include "app/input.h"
#include "app/sound.h"
#include "field/world.h"
#include "platform/kit.h"

namespace {

// The values match the menuState numbers listed at the top of the file.
enum MenuState : int { kMain = 0, kStatus = 1, kItems = 5, kHealing = 6, kWeapons = 7 };

// A button counts only when getButton gives exactly 1.
bool pressed(const char* button) { return getButton(button) == 1; }

// Replaces the picture in `handle` by the picture file `file`.
void reloadPicture(int& handle, const char* file) {
    KitDeleteImage(handle, 0);
    // The handle is overwritten with whatever the load returns.
    handle = KitLoadImage(file);
}

void drawCentred(int handle) {
    int w = 0;
    int h = 0;
    KitGetImageSize(handle, &w, &h);
    // Centred on (320, 240), the middle of the 640 x 480 screen.
    KitDrawImage(320 - w / 2, 240 - h / 2, handle, 1);
}

}  // namespace

void World::updateMenu() {
    // The field is drawn first on every frame, so each menu state draws over it.
    drawField();
    switch (menuState) {
    case kMain: menuMain(); break;
    case kStatus: menuStatus(); break;
    case kItems: menuItems(); break;
    case kHealing: menuHealingMessage(); break;
    case kWeapons: menuWeapons(); break;
    default: break;
    }
}

void World::closeMenu() {
    changeScene("Walk");
    // The cursor goes back to the top for the next opening.
    fieldMenu.resetCursor();
    playSoundEffect("cancel");
}

void World::menuMain() {
    fieldMenu.draw();
    // The else-if chain handles one button per frame, with Up taking precedence.
    if (pressed("Up")) {
        fieldMenu.cursorUp();
    } else if (pressed("Down")) {
        fieldMenu.cursorDown();
    } else if (pressed("Button2")) {
        closeMenu();
    } else if (pressed("Button1")) {
        const char* choice = fieldMenu.currentText(0);
        // The choice is matched by its displayed text, so the entries can appear in any order.
        if (std::strcmp(choice, texts::kClose) == 0) {
            closeMenu();
        } else if (std::strcmp(choice, texts::kItem) == 0) {
            fillItemList();
            playSoundEffect("kettei");
            // With nothing owned, the menu stays on the main list; the confirm sound still plays.
            if (itemList.getItemCount() > 0) {
                menuState = kItems;
                // The list was just filled, so row 0's column 2 holds the first owned item's table
                // number.
                reloadPicture(itemPictureHandle, itemTable.get(itemList.itemNumber(0, 2)).pict);
            }
        } else if (std::strcmp(choice, texts::kStatus) == 0) {
            playSoundEffect("kettei");
            menuState = kStatus;
            reloadPicture(statusPictureHandle, statusPicture);
        } else if (std::strcmp(choice, texts::kArms) == 0) {
            playSoundEffect("kettei");
            menuState = kWeapons;
            // The list is filled before its cursor is read, since filling puts the cursor on the
            // equipped weapon's row.
            fillWeaponList();
            if (weaponList.getItemCount() > 0)
                reloadPicture(weaponPictureHandle, weaponTable.get(weaponList.currentNumber(2)).pict);
        }
    }
}

void World::menuStatus() {
    drawStatusPanel(140, 20);
    if (pressed("Button2")) {
        menuState = kMain;
        playSoundEffect("cancel");
    }
}

void World::menuItems() {
    itemList.draw();
    drawCentred(itemPictureHandle);
    // Column 2 of each row was filled with the item's table number.
    const int shown = itemList.currentNumber(2);
    messageWindow.setText(itemTable.textLine(shown, 0), itemTable.textLine(shown, 1), itemTable.textLine(shown, 2));
    messageWindow.showAll();
    messageWindow.draw();
    if (pressed("Up")) {
        itemList.cursorUp();
        // The picture follows the cursor after each move.
        reloadPicture(itemPictureHandle, itemTable.get(itemList.currentNumber(2)).pict);
    } else if (pressed("Down")) {
        itemList.cursorDown();
        reloadPicture(itemPictureHandle, itemTable.get(itemList.currentNumber(2)).pict);
    } else if (pressed("Button2")) {
        menuState = kMain;
        itemList.resetCursor();
        playSoundEffect("cancel");
    } else if (pressed("Button1")) {
        useItem();
    }
}

void World::useItem() {
    // The sound plays for every kind; kinds other than potion and event do nothing more.
    playSoundEffect("kettei");
    const int n = itemList.currentNumber(2);
    const Item item = itemTable.get(n);
    if (std::strcmp(item.kind, "potion") == 0) {
        RobotStatus heal;
        heal.clear();
        // Every field but hp stays cleared, so only HP is restored.
        heal.hp = item.params[0];
        // The change block never rises above 0, so HP stops at the base maximum.
        currentRobot->applyChange(heal, 0);
        // One potion is used up; the list is rebuilt after the message, once the count has
        // changed.
        inventory.add(kInventoryItem, n, -1);
        char line[kTextSize];
        std::snprintf(line, sizeof line, texts::kHpRecovered, item.params[0]);
        messageWindow.setText(line, "", "");
        menuState = kHealing;
    } else if (std::strcmp(item.kind, "event") == 0) {
        selectScriptForLabel(item.event);
        // If the script has no such label, the menu stays on the item list.
        if (currentScript->jumpToFlag(item.event)) {
            // A plain copy: methodStep stays as it is.
            std::memcpy(sceneName, "Event", sizeof "Event");
            // Both cursors are reset, so the menu reopens at the top after the event.
            menuState = kMain;
            fieldMenu.resetCursor();
            itemList.resetCursor();
        }
    }
}

void World::menuHealingMessage() {
    fieldMenu.draw();
    itemList.draw();
    messageWindow.draw();
    // The message moves on every frame; Button1 before the end pushes it one extra step.
    messageWindow.advance();
    if (pressed("Button1")) {
        playSoundEffect("kettei");
        if (messageWindow.isDone()) {
            // The list is rebuilt because the count changed; the cursor goes back to row 0 in case
            // the used item's row is gone.
            fillItemList();
            itemList.resetCursor();
            menuState = kMain;
        } else {
            messageWindow.advance();
        }
    }
}

void World::menuWeapons() {
    // With no weapon owned the list is empty: no picture, no description,
    // and Button1 equips nothing.
    const bool any = weaponList.getItemCount() > 0;
    const int shown = weaponList.currentNumber(2);
    if (any) drawCentred(weaponPictureHandle);
    weaponList.draw();
    if (any) {
        messageWindow.setText(weaponTable.textLine(shown, 0), weaponTable.textLine(shown, 1),
                              weaponTable.textLine(shown, 2));
    } else {
        messageWindow.setText("", "", "");
    }
    messageWindow.showAll();
    messageWindow.draw();
    if (pressed("Up")) {
        weaponList.cursorUp();
        if (any) reloadPicture(weaponPictureHandle, weaponTable.get(weaponList.currentNumber(2)).pict);
    } else if (pressed("Down")) {
        weaponList.cursorDown();
        if (any) reloadPicture(weaponPictureHandle, weaponTable.get(weaponList.currentNumber(2)).pict);
    } else if (pressed("Button2")) {
        menuState = kMain;
        playSoundEffect("cancel");
    } else if (pressed("Button1") && any) {
        // The base status is copied, its weapon replaced by the selected table number, and the
        // copy is set back.
        RobotStatus base = currentRobot->baseStatus();
        base.weapon = weaponList.currentNumber(2);
        currentRobot->setBase(base, 1);
        // Rebuilding moves the "E " mark and the cursor to the newly equipped row.
        fillWeaponList();
        playSoundEffect("kettei");
    }
}

void World::fillItemList() {
    // k counts packed rows; items with a count of 0 or less get no row.
    int k = 0;
    for (int i = 0; i < ItemTable::kSize; ++i) {
        const int count = inventory.get(kInventoryItem, i);
        if (count <= 0) continue;
        char text[kTextSize];
        itemList.setItem(itemTable.get(i).name, k, 0);
        std::snprintf(text, sizeof text, texts::kCountFormat, count);
        itemList.setItem(text, k, 1);
        std::snprintf(text, sizeof text, "%d", i);
        itemList.setItem(text, k, 2);
        ++k;
    }
    itemList.setItemCount(k);
    // At most 5 rows are shown: 7 items show 5, and 3 items show 3.
    itemList.setVisibleRows(k < 5 ? k : 5);
}

void World::fillWeaponList() {
    const int equipped = currentRobot->baseStatus().weapon;
    int k = 0;
    // Stays at row 0 when the equipped weapon is not among the owned ones.
    int equippedRow = 0;
    for (int i = 0; i < WeaponTable::kSize; ++i) {
        const int count = inventory.get(kInventoryWeapon, i);
        if (count <= 0) continue;
        const Weapon weapon = weaponTable.get(i);
        // Room for "E " and a full name; setItem cuts it on a character boundary.
        char text[2 * kTextSize];
        if (i == equipped) {
            std::snprintf(text, sizeof text, "E %s", weapon.name);
            equippedRow = k;
        } else {
            std::snprintf(text, sizeof text, "%s", weapon.name);
        }
        weaponList.setItem(text, k, 0);
        std::snprintf(text, sizeof text, texts::kCountFormat, count);
        weaponList.setItem(text, k, 1);
        std::snprintf(text, sizeof text, "%d", i);
        weaponList.setItem(text, k, 2);
        ++k;
    }
    // An empty list draws one blank row rather than a weapon of an earlier filling.
    if (k == 0) {
        for (int c = 0; c < SelectList::kColumns; ++c) weaponList.setItem("", 0, c);
    }
    weaponList.setItemCount(k);
    weaponList.setVisibleRows(k < 5 ? k : 5);
    // The list opens with the cursor on the equipped weapon.
    weaponList.setCursor(equippedRow);
}
