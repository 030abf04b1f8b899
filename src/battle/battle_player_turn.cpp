// The player's turn (phase 1): the turn-start motion, the command list
// ("攻撃" with DP charging, "アイテム", "充電", "逃げる"), the enemy's
// defence, the action's motions, the damage popup and the change applied.
#include <cstdio>
#include <cstring>

#include "app/digits.h"
#include "app/game_texts.h"
#include "app/input.h"
#include "app/sound.h"
#include "battle/battle.h"
#include "app/int_math.h"
#include "robots/inventory.h"
#include "robots/item_table.h"
#include "robots/weapon_table.h"

// Only names in kForcedInputNames can act; any other name gives false. A real press counts only
// while keysAccepted is 1, so during an event only forced inputs act.
bool Battle::buttonActs(const char* name) const {
    for (const ForcedInputName& input : kForcedInputNames) {
        if (std::strcmp(name, input.button) != 0) continue;
        return (keysAccepted == 1 && getButton(name) == 1) || forcedInput[input.input] != 0;
    }
    return false;
}

void Battle::updatePlayerTurn() {
    switch (playerStep) {
    case kTurnStartMotion: startPlayerTurnMotion(); break;
    case kTurnWaitMotion: waitPlayerTurnMotion(); break;
    case kTurnBegin: beginPlayerTurn(); break;
    case kTurnInput: playerCommandInput(); break;
    case kTurnResolve: resolvePlayerAction(); break;
    case kTurnPlayMotion: playPlayerActionMotion(); break;
    case kTurnApply: applyPlayerAction(); break;
    case kTurnWaitPopup: waitPlayerPopup(); break;
    default: break;
    }
}

void Battle::startPlayerTurnMotion() {
    actorMotion.setEffectsEnabled(1);
    actorMotion.setSide(0);
    actorMotion.start(playerRobot->myTurnAni);
    drawScene();
    // blindTurns counts down once at the start of each player turn.
    if (blindTurns > 0) --blindTurns;
    playerStep = kTurnWaitMotion;
}

void Battle::waitPlayerTurnMotion() {
    if (playActorMotion()) playerStep = kTurnBegin;
}

void Battle::beginPlayerTurn() {
    drawScene();
    prepareCommands();
    playerInputMode = kInputCommands;
    playerStep = kTurnInput;
    // With an attack-select event set, the keys are switched off and runEvent drives
    // playerCommandInput from the event's lines.
    if (atackSelectEvent[0] != '\0') {
        Gphase = kPhaseAtackSelectEvent;
        keysAccepted = 0;
        jumpToLabel(atackSelectEvent);
    }
}

// The item ids 0..299 are scanned, and up to kRows - 1 battle items the inventory holds are
// listed. Column 0 is the name, column 1 the count, and column 2 the id in decimal, which
// currentNumber(2) reads back.
void Battle::prepareCommands() {
    commandList.resetCursor();
    itemList.clear();
    int n = 0;
    for (int i = 0; i < 300 && n < SelectList::kRows - 1; ++i) {
        if (inventory->get(kInventoryItem, i) <= 0) continue;
        const Item item = itemTable->get(i);
        if (!item.isBattleItem()) continue;
        char text[64];
        itemList.setItem(item.name, n, 0);
        std::snprintf(text, sizeof text, texts::kBattleItemCount, inventory->get(kInventoryItem, i));
        itemList.setItem(text, n, 1);
        std::snprintf(text, sizeof text, "%d", i);
        itemList.setItem(text, n, 2);
        ++n;
    }
    itemList.setItemCount(n);
    itemList.setColumns(2);
    // With no items, no row is visible and the item command does nothing.
    itemList.setVisibleRows(n < 5 ? n : 5);
}

void Battle::playerCommandInput() {
    drawScene();
    const RobotStatus status = playerRobot->effectiveStatus();
    if (playerInputMode == kInputCommands) {
        if (buttonActs("Button1")) {
            playSoundEffect("kettei");
            const char* command = commandList.currentText(0);
            // Commands are told apart by the text shown in column 0.
            if (std::strcmp(command, texts::kAttack) == 0) {
                chargeBox.setMaximum(status.dp);
                chargeBox.resetLevel();
                chargeBox.setTitle(weaponTable->get(playerRobot->baseStatus().weapon).name);
                // An attack needs at least minDp, which is paid at once and preset in the box.
                // Example: dp 7 and minDp 3 leave dp 4 with the box at 3. With fewer DP nothing
                // happens and the commands stay open.
                if (status.dp >= status.minDp) {
                    changeDp(*playerRobot, intmath::saturatingNegate(status.minDp));
                    for (int i = 0; i < status.minDp; ++i)
                        if (!chargeBox.raise()) break;
                    playerInputMode = kInputCharge;
                }
            } else if (std::strcmp(command, texts::kItem) == 0) {
                if (itemList.getItemCount() >= 1) playerInputMode = kInputItems;
            } else if (std::strcmp(command, texts::kEscape) == 0) {
                // endPlayerTurn resets the turn state and the gauge first. Setting Gphase
                // afterwards overrides the phase chosen by enterGaugePhase.
                if (noescape == 0) {
                    endPlayerTurn();
                    Gphase = kPhaseEscape;
                }
            } else if (std::strcmp(command, texts::kCharge) == 0) {
                // After a charge, the return skips drawing the command list for this frame.
                playerAction.clear();
                changeDp(*playerRobot, 5);
                endPlayerTurn();
                return;
            }
        } else if (buttonActs("Up")) {
            commandList.cursorUp();
        } else if (buttonActs("Down")) {
            commandList.cursorDown();
        }
        commandList.draw();
    } else if (playerInputMode == kInputItems) {
        if (buttonActs("Up")) {
            itemList.cursorUp();
        } else if (buttonActs("Down")) {
            itemList.cursorDown();
        } else if (buttonActs("Button2")) {
            playerInputMode = kInputCommands;
            itemList.resetCursor();
            playSoundEffect("cancel");
        } else if (buttonActs("Button1")) {
            playSoundEffect("kettei");
            // The item is taken from the inventory when chosen, before the action resolves.
            inventory->add(kInventoryItem, itemList.currentNumber(2), -1);
            playerStep = kTurnResolve;
        }
        itemList.draw();
    } else if (playerInputMode == kInputCharge) {
        if (buttonActs("Right")) {
            if (chargeBox.raise()) {
                playSoundEffect("carsol");
                changeDp(*playerRobot, -1);
            }
        } else if (buttonActs("Left")) {
            // The box cannot go below minDp, so the minimum stays paid.
            if (status.minDp < chargeBox.level()) {
                playSoundEffect("carsol");
                chargeBox.lower();
                changeDp(*playerRobot, 1);
            }
        } else if (buttonActs("Button2")) {
            // Cancelling refunds the whole level, minDp included.
            changeDp(*playerRobot, chargeBox.level());
            playerInputMode = kInputCommands;
            playSoundEffect("cancel");
        } else if (buttonActs("Button1")) {
            playSoundEffect("kettei");
            playerStep = kTurnResolve;
        }
        chargeBox.draw();
    }
}

// The enemy's defence level is chosen from the attack level and the weapon, paid, and then passed
// with the attack level into the damage calculation.
void Battle::resolvePlayerAction() {
    if (playerInputMode == kInputCharge) {
        const int level = chargeBox.level();
        const int weapon = playerRobot->baseStatus().weapon;
        enemyDefenceDp = 0;
        enemyAi.chooseDefenceLevel(enemy, *playerRobot, level, weapon);
        enemyDefenceDp = enemyAi.defenceLevel();
        changeDp(enemy, -enemyDefenceDp);
        playerAction.resolveWeaponAttack(*playerRobot, enemy, weapon, level, enemyDefenceDp);
        if (weaponTable->get(weapon).fullBokko) playerRobot->extraTurn = 1;
    } else if (playerInputMode == kInputItems) {
        playerAction.resolveItemUse(*playerRobot, enemy, itemList.currentNumber(2));
    }
    startActionMotions(playerAction, 0);
    drawScene();
    playerStep = kTurnPlayMotion;
}

// Unlike playActorMotion, this tests isFinished before drawing the frame. The reaction is drawn
// only for hostile actions.
void Battle::playPlayerActionMotion() {
    if (playerAction.isHostile()) {
        playerSprite.setCell(-1);
        reactionMotion.drawFrame();
        enemySprite.setCell(-1);
    }
    if (actorMotion.isFinished()) playerStep = kTurnApply;
    actorMotion.drawFrame();
    drawForeground();
}

void Battle::applyPlayerAction() {
    const RobotStatus r = playerAction.resultStatus();
    drawScene();
    const bool hostile = playerAction.isHostile() != 0;
    // A non-hostile action whose hp change is 0 or less ends the turn here, with neither a popup
    // nor applyChange.
    if (!hostile && r.hp <= 0) {
        endPlayerTurn();
        return;
    }
    int x = 0, y = 0;
    (hostile ? enemySprite : playerSprite).position(x, y);
    startNumberPopup(x, 240, intmath::saturatingNegate(r.hp), "White");
    if (hostile && playerAction.isHit()) {
        enemy.applyChange(r, 0);
        if (weaponTable->get(playerRobot->baseStatus().weapon).sutan) enemyGauge = 0.0;
    } else if (!hostile && playerAction.isHit()) {
        playerRobot->applyChange(r, 0);
    }
    playerStep = kTurnWaitPopup;
}

void Battle::waitPlayerPopup() {
    drawScene();
    const bool running = drawNumberPopup();
    if (running) return;
    // A non-hostile action never ends the battle. A hostile one wins only when the enemy's hp is
    // exactly 0.
    if (!playerAction.isHostile()) endPlayerTurn();
    else if (enemy.effectiveStatus().hp == 0) enterVictory();
    else endPlayerTurn();
}

// This resets the input mode, the forced inputs and the event step, and turns the keys back on.
// Clearing enemyAction sets its hit_ to 0.
void Battle::endPlayerTurn() {
    playerStep = kTurnStartMotion;
    playerInputMode = kInputCommands;
    clearForcedInputs();
    resetEventStep();
    keysAccepted = 1;
    enterGaugePhase();
    playerGauge = initialGauge(*playerRobot, enemy);
    enemyAction.clear();
    resetListCursors();
}

void Battle::resetListCursors() { itemList.resetCursor(); }
