// Drawing the field, and the frame of the scene "Battle".
#include <cstring>

#include "app/sjis.h"
#include "field/world.h"

void World::drawField() {
    pictures.drawBack(camera, tileMap);
    tileMap.drawBeneath(camera);
    pictures.drawMiddle(camera, tileMap);
    // Every lower half before any upper half, so that a character's head
    // covers the legs of the one standing on the row above; big characters
    // over small ones within each half.
    for (const FieldCharacter& c : characters)
        if (!c.isBig()) c.drawLower(camera);
    for (const FieldCharacter& c : characters)
        if (c.isBig()) c.drawLower(camera);
    for (const FieldCharacter& c : characters)
        if (!c.isBig()) c.drawUpper(camera);
    for (const FieldCharacter& c : characters)
        if (c.isBig()) c.drawUpper(camera);
    tileMap.drawAbove(camera);
    lightOverlay.draw();
    ScreenEffect& effect = weather;
    effect.draw();
    if (statusShown) drawStatusPanel(statusX, statusY);
    pictures.drawFront(camera, tileMap);
}

void World::updateBattle() {
    if (battle.result() == kBattleIntro) drawField();
    battle.frame();
    const int r = battle.result();
    if (r == kBattleWon || r == kBattleEscaped) {
        sjis::copy(sceneName, returnScene);
        stat = r;
        fieldBgm.play();
    } else if (r == kBattleLost && std::strcmp(returnScene, "Walk") == 0) {
        // Lost a random battle: wake up repaired on the revive map with half
        // the money (the larger half kept).
        tileGrid.clearAllDone();
        loadMap(reviveMap);
        currentRobot->clearChange();
        const int money = inventory.get(kInventoryMoney, 0);
        inventory.add(kInventoryMoney, 0, -(money / 2));
        characters[0].setTile(reviveX, reviveY);
        sjis::copy(sceneName, returnScene);
        stat = r;
        fieldBgm.play();
    } else if (r == kBattleLost && std::strcmp(returnScene, "Event") == 0) {
        sjis::copy(sceneName, "Event");
        stat = r;
        fieldBgm.play();
    }
}
