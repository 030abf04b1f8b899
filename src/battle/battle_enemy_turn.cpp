// The enemy's turn (phase 2): the turn-start motion, the AI's attack (or a
// charge of 5 DP), the player's evasion in the DP charge box, the action's
// motions, the damage popup and the change applied to the player's robot.
#include "app/digits.h"
#include "app/game_texts.h"
#include "app/sound.h"
#include "battle/battle.h"
#include "app/int_math.h"
#include "robots/weapon_table.h"

// This runs one step per frame. Each step function moves GenemyActiveStep on once its work is
// done.
void Battle::updateEnemyTurn() {
    switch (GenemyActiveStep) {
    case kTurnStartMotion: startEnemyTurnMotion(); break;
    case kTurnWaitMotion: waitEnemyTurnMotion(); break;
    case kTurnBegin: beginEnemyTurn(); break;
    case kTurnInput: evasionInput(); break;
    case kTurnResolve: resolveEnemyAction(); break;
    case kTurnPlayMotion: playEnemyActionMotion(); break;
    case kTurnApply: applyEnemyAction(); break;
    case kTurnWaitPopup: waitEnemyPopup(); break;
    default: break;
    }
}

void Battle::startEnemyTurnMotion() {
    actorMotion.setEffectsEnabled(1);
    actorMotion.setSide(1);
    actorMotion.start(enemy.myTurnAni);
    drawScene();
    GenemyActiveStep = kTurnWaitMotion;
}

void Battle::waitEnemyTurnMotion() {
    if (playActorMotion()) GenemyActiveStep = kTurnBegin;
}

void Battle::beginEnemyTurn() {
    drawScene();
    enemyAi.clearChoice();
    enemyAi.chooseAttack(enemy, *playerRobot);
    // A selected weapon of -1 means the AI charges instead: the enemy gains 5 DP and the turn ends
    // without player input.
    if (enemyAi.selectedWeapon() == -1) {
        changeDp(enemy, 5);
        endEnemyTurn();
        return;
    }
    // The evasion box can reach at most the DP the player holds right now.
    chargeBox.setMaximum(playerRobot->effectiveStatus().dp);
    chargeBox.resetLevel();
    chargeBox.setTitle(texts::kEvasion);
    // extraTurn is read by fillGauges, which fills the enemy's gauge at once before the next turn.
    if (weaponTable->get(enemyAi.selectedWeapon()).fullBokko) enemy.extraTurn = 1;
    GenemyActiveStep = kTurnInput;
    // With a defence event set, the keys are switched off and runEvent calls evasionInput each
    // frame. The event's "input" lines then drive it through forcedInput.
    if (defenthSelectEvent[0] != '\0') {
        Gphase = kPhaseDefenthSelectEvent;
        keysAccepted = 0;
        jumpToLabel(defenthSelectEvent);
    }
}

// DP is paid as the box moves: each level raised costs the player 1 and each level lowered refunds
// 1. That is why resolveWeaponAttack receives levels that are already paid. Confirming charges the
// enemy its selected cost.
void Battle::evasionInput() {
    drawScene();
    if (buttonActs("Right")) {
        if (chargeBox.raise()) {
            playSoundEffect("carsol");
            changeDp(*playerRobot, -1);
        }
    } else if (buttonActs("Left")) {
        if (chargeBox.lower()) {
            playSoundEffect("carsol");
            changeDp(*playerRobot, 1);
        }
    } else if (buttonActs("Button1")) {
        playSoundEffect("kettei");
        GenemyActiveStep = kTurnResolve;
        changeDp(enemy, intmath::saturatingNegate(enemyAi.selectedCost()));
    }
    chargeBox.draw();
}

void Battle::resolveEnemyAction() {
    const int weapon = enemyAi.selectedWeapon();
    // The enemy's attack level is the AI's selected cost, and the defence level is the box's
    // level.
    enemyAction.resolveWeaponAttack(enemy, *playerRobot, weapon, enemyAi.selectedCost(), chargeBox.level());
    startActionMotions(enemyAction, 1);
    drawScene();
    GenemyActiveStep = kTurnPlayMotion;
}

void Battle::playEnemyActionMotion() {
    playerSprite.setCell(-1);
    reactionMotion.drawFrame();
    enemySprite.setCell(-1);
    if (playActorMotion()) GenemyActiveStep = kTurnApply;
}

void Battle::applyEnemyAction() {
    const RobotStatus r = enemyAction.resultStatus();
    int x = 0, y = 0;
    playerSprite.position(x, y);
    // The popup shows the negated hp change, so a change of -50 pops as 50. After a miss it shows
    // 0.
    startNumberPopup(x, 240, intmath::saturatingNegate(r.hp), "White");
    if (enemyAction.isHit()) {
        playerRobot->applyChange(r, 0);
        // blindTurns is only overwritten by a weapon with a positive brind value.
        // startPlayerTurnMotion counts it down.
        if (enemyAction.blindTurns() > 0) blindTurns = enemyAction.blindTurns();
        if (weaponTable->get(enemyAi.selectedWeapon()).sutan) playerGauge = 0.0;
    }
    drawScene();
    GenemyActiveStep = kTurnWaitPopup;
}

void Battle::waitEnemyPopup() {
    drawScene();
    if (drawNumberPopup()) return;
    // Only hp of exactly 0 leads to defeat, and only after the popup has finished.
    if (playerRobot->effectiveStatus().hp == 0) enterDefeat();
    else endEnemyTurn();
}

// Resetting the step makes the next enemy turn begin with its motion. enterGaugePhase may divert
// into the wait event before the gauges run.
void Battle::endEnemyTurn() {
    GenemyActiveStep = kTurnStartMotion;
    enterGaugePhase();
    enemyGauge = initialGauge(enemy, *playerRobot);
    playerAction.clear();
    resetListCursors();
}
