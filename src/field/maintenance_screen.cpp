// The event command "maint": the maintenance screen. Over the field it shows
// the status panel and the list of the six part categories; Button1 on a
// category opens beside it the parts of that category the player owns, and
// Button1 on a part fits it: the part taken off goes back to the owned parts,
// the new one leaves them, and the base status loses the old part's values
// and gains the new one's. Button2 on the category list ends the command.
//
// methodStep: 0 on the category list, 1 + the category while choosing a part.
#include <cstdio>

#include "app/sound.h"
#include "field/world.h"
#include "app/int_math.h"
#include "script/command_support.h"

namespace {

bool validPart(int part) { return part >= 0 && part < kPartsPerCategory; }

}  // namespace

void World::cmdMaint() {
    drawField();
    drawStatusPanel(240, 20);
    maintenanceList.draw();
    if (methodStep == 0)
        maintCategories();
    else
        maintParts(methodStep - 1);
}

void World::maintCategories() {
    if (script::pressed("Up")) {
        maintenanceList.cursorUp();
    } else if (script::pressed("Down")) {
        maintenanceList.cursorDown();
    } else if (script::pressed("Button2")) {
        maintenanceList.resetCursor();
        script::finishMethod(*this);
    } else if (script::pressed("Button1")) {
        ownedPartsList.init();
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        maintenanceList.getPosition(&x, &y);
        maintenanceList.getWindowSize(&w, &h);
        ownedPartsList.setPosition(x + w, y);

        // The rows are in category order.
        const int category = maintenanceList.getCursor();
        methodStep = category + 1;
        int k = 0;
        for (int i = 0; i < kPartsPerCategory; ++i) {
            if (inventory.parts.counts[category][i] <= 0) continue;
            char index[kTextSize];
            std::snprintf(index, sizeof index, "%d", i);
            ownedPartsList.setItem(partsTable.nameOf(category, i), k, 0);
            ownedPartsList.setItem(index, k, 1);
            ++k;
        }
        ownedPartsList.setItemCount(k);
        ownedPartsList.setVisibleRows(k >= 5 ? 5 : k);
        if (k == 0) methodStep = 0;
        playSoundEffect("kettei");
    }
}

void World::maintParts(int category) {
    ownedPartsList.draw();
    if (script::pressed("Up")) {
        ownedPartsList.cursorUp();
    } else if (script::pressed("Down")) {
        ownedPartsList.cursorDown();
    } else if (script::pressed("Button2")) {
        methodStep = 0;
        ownedPartsList.resetCursor();
    } else if (script::pressed("Button1")) {
        exchangePart(category, ownedPartsList.currentNumber(1));
        playSoundEffect("kettei");
        ownedPartsList.resetCursor();
        methodStep = 0;
    }
}

void World::exchangePart(int category, int part) {
    if (category < 0 || category >= kPartCategoryCount || !validPart(part)) return;
    // sign 1 fits a part: its values join the base status and it leaves the
    // owned parts; sign -1 takes it off again.
    auto fit = [&](int p, int sign) {
        RobotStatus status = currentRobot->baseStatus();
        partsTable.applyTo(status, category, p, sign);
        currentRobot->setBase(status, 1);
        OwnedParts owned = inventory.getOwnedParts();
        owned.counts[category][p] = intmath::saturatingAdd(owned.counts[category][p], -sign);
        inventory.setOwnedParts(owned);
    };
    PartSlots equip = currentRobot->getPartSlots();
    const int old = equip.get(category);
    if (validPart(old)) fit(old, -1);
    fit(part, 1);

    equip.set(category, part);
    currentRobot->setPartSlots(equip.get(kPartSensor), equip.get(kPartBattery), equip.get(kPartCaul),
                               equip.get(kPartArmMortor), equip.get(kPartHand), equip.get(kPartLegMortor));
}
