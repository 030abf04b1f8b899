// The battle's frame and phase machine: the intro, the action gauges that
// decide whose turn comes next, and the three endings (victory, defeat,
// escape). The turns and the battle events have files of their own.
#include <cstdio>

#include "app/game_texts.h"
#include "app/input.h"
#include "battle/battle.h"
#include "battle/battle_random.h"
#include "app/int_math.h"
#include "robots/inventory.h"

namespace {

// escapeStep: the roll, then the message of a success (after which the
// battle ends) or of a failure (after which the gauges run again).
enum EscapeStep : int {
    kEscapeRoll = 0,
    kEscapeSucceeded = 1,
    kEscapeEnds = 2,
    kEscapeFailed = 3,
    kEscapeBackToGauges = 4,
};

}  // namespace

// The intro draws its own layers from its step 2 on, so they are only skipped for it here. All
// three event phases share runEvent.
void Battle::frame() {
    if (Gphase != kPhaseIntro)
        for (int i = 0; i < 4; ++i) layers[i].draw();
    switch (Gphase) {
    case kPhaseGauges: updateGaugePhase(); break;
    case kPhasePlayerTurn: updatePlayerTurn(); break;
    case kPhaseEnemyTurn: updateEnemyTurn(); break;
    case kPhaseDefeat: updateDefeat(); break;
    case kPhaseVictory: updateVictory(); break;
    case kPhaseEscape: updateEscape(); break;
    case kPhaseIntro: updateIntro(); break;
    case kPhaseWaitEvent:
    case kPhaseAtackSelectEvent:
    case kPhaseDefenthSelectEvent: runEvent(); break;
    default: break;
    }
}

void Battle::enterGaugePhase() {
    // An empty waitEvent goes straight to the gauges. Otherwise the wait event runs first, and
    // endEvent brings the battle to the gauges afterwards.
    if (waitEvent[0] == '\0') {
        Gphase = kPhaseGauges;
    } else {
        Gphase = kPhaseWaitEvent;
        jumpToLabel(waitEvent);
    }
}

// This draws one frame and returns true once the motion has finished; callers use that to move
// their step on.
bool Battle::playActorMotion() {
    actorMotion.drawFrame();
    drawForeground();
    return actorMotion.isFinished() != 0;
}

// A hit enables the actor's effects and plays hitAnime as the reaction; a miss turns them off and
// plays missAnime. The reaction plays on the other side (0 player, 1 enemy).
void Battle::startActionMotions(const BattleAction& action, int actorSide) {
    if (action.isHit()) {
        actorMotion.setEffectsEnabled(1);
        reactionMotion.start(action.hitAnime());
    } else {
        actorMotion.setEffectsEnabled(0);
        reactionMotion.start(action.missAnime());
    }
    actorMotion.setSide(actorSide);
    reactionMotion.setSide(1 - actorSide);
    actorMotion.start(action.anime());
}

// The intro runs four steps: restart the transition; wait for it, then start the BGM and mark the
// battle running; start both start motions; draw until both are finished.
void Battle::updateIntro() {
    switch (introStep) {
    case 0:
        startTransition.restart();
        introStep = 1;
        break;
    case 1:
        startTransition.update();
        if (startTransition.isDone()) {
            introStep = 2;
            battleBgm.play();
            Gendflag = kBattleRunning;
        }
        break;
    case 2:
        for (int i = 0; i < 4; ++i) layers[i].draw();
        actorMotion.setSide(0);
        actorMotion.start(playerRobot->startAnime);
        reactionMotion.setSide(1);
        reactionMotion.start(enemy.startAnime);
        drawForeground();
        introStep = 3;
        break;
    case 3:
        for (int i = 0; i < 4; ++i) layers[i].draw();
        enemySprite.setCell(-1);
        // Each motion is drawn only until it finishes, so the shorter one stops while the other
        // plays on.
        if (!actorMotion.isFinished()) actorMotion.drawFrame();
        playerSprite.setCell(-1);
        if (!reactionMotion.isFinished()) reactionMotion.drawFrame();
        drawForeground();
        if (actorMotion.isFinished() && reactionMotion.isFinished()) {
            introStep = 0;
            enterGaugePhase();
        }
        break;
    default: break;
    }
}

void Battle::fillGauges() {
    // The player is checked first. If both have extraTurn, the player goes first and the enemy's
    // extra turn applies on the next gauge phase.
    if (playerRobot->extraTurn == 1) {
        playerGauge = 100.0;
        return;
    }
    if (enemy.extraTurn == 1) {
        enemyGauge = 100.0;
        return;
    }
    auto rate = [](const Robot& robot) {
        const RobotStatus s = robot.effectiveStatus();
        // The rate per frame is mobility * 0.75 / weight, with a floor of 0.1. Example: mobility
        // 40 and weight 60 give 0.5, so a gauge goes from 0 to 100 in 200 frames. The floor caps a
        // fill at 1000 frames.
        double r = static_cast<double>(s.mobility) * 0.75 / static_cast<double>(s.weight);
        return r < 0.1 ? 0.1 : r;
    };
    playerGauge += rate(*playerRobot);
    enemyGauge += rate(enemy);
    // Clamping to exactly 100.0 is what lets the == tests below work.
    if (playerGauge > 100.0) playerGauge = 100.0;
    if (enemyGauge > 100.0) enemyGauge = 100.0;
}

void Battle::updateGaugePhase() {
    fillGauges();
    drawScene();
    // On a tie the player goes first. The enemy's gauge stays at 100, so the enemy's turn follows
    // the next gauge phase.
    if (playerGauge == 100.0) {
        Gphase = kPhasePlayerTurn;
        // A normal turn start gives 1 DP; an extra turn gives none and clears the flag.
        if (playerRobot->extraTurn == 0) changeDp(*playerRobot, 1);
        else if (playerRobot->extraTurn == 1) playerRobot->extraTurn = 0;
    } else if (enemyGauge == 100.0) {
        Gphase = kPhaseEnemyTurn;
        chargeBox.setMaximum(playerRobot->effectiveStatus().dp);
        chargeBox.resetLevel();
        if (enemy.extraTurn == 1) enemy.extraTurn = 0;
        else changeDp(enemy, 1);
    }
}

void Battle::updateEscape() {
    drawScene();
    switch (escapeStep) {
    case kEscapeRoll: {
        // long long keeps the speed difference from overflowing. Example: speeds 50 and 40 give d
        // = 10, so the escape succeeds when the roll r is at most 80.
        const long long d = static_cast<long long>(playerRobot->effectiveStatus().speed) -
                            enemy.effectiveStatus().speed;
        const int r = battleRandom(100);
        if (d + 70 - r >= 0) {
            escapeStep = kEscapeSucceeded;
            messageWindow.setText(texts::kEscaped, "", "");
        } else {
            escapeStep = kEscapeFailed;
            messageWindow.setText(texts::kEscapeFailed, "", "");
        }
        break;
    }
    case kEscapeSucceeded:
    case kEscapeFailed:
        messageWindow.draw();
        messageWindow.advance();
        // The first press shows the rest of the text; a press once it is fully shown moves on.
        if (getButton("Button1") == 1) {
            if (!messageWindow.isDone()) messageWindow.showAll();
            else escapeStep = escapeStep == kEscapeSucceeded ? kEscapeEnds : kEscapeBackToGauges;
        }
        break;
    // escapeStep stays at kEscapeEnds, so each later frame repeats these two lines.
    case kEscapeEnds:
        playerRobot->resetAfterBattle();
        Gendflag = kBattleEscaped;
        break;
    case kEscapeBackToGauges:
        // The player's gauge was already reset, because the escape command calls endPlayerTurn
        // before it switches to this phase.
        Gphase = kPhaseGauges;
        escapeStep = kEscapeRoll;
        break;
    default: break;
    }
}

// Victory runs in order: the enemy's bom motion, then the player's victoryAnime with the victory
// BGM played once. Then comes the JP message, the money added to the inventory, a wait for
// Button1, and the end.
void Battle::updateVictory() {
    switch (victoryStep) {
    case 0:
        drawScene();
        enemySprite.draw();
        actorMotion.setSide(1);
        actorMotion.start(enemy.bom);
        victoryStep = 1;
        break;
    case 1:
        if (playActorMotion()) victoryStep = 2;
        break;
    case 2:
        drawScene();
        enemySprite.draw();
        actorMotion.setSide(0);
        actorMotion.start(playerRobot->victoryAnime);
        victoryStep = 3;
        battleBgm.setOnce(1);
        battleBgm.request(victoryBGM, "r", true);
        break;
    case 3:
        if (playActorMotion()) victoryStep = 4;
        break;
    case 4: {
        playActorMotion();
        // The JP gained is the value of battleRandom(10) plus money, added without overflow.
        const int jp = intmath::saturatingAdd(battleRandom(10), money);
        char text[kTextSize];
        std::snprintf(text, sizeof text, texts::kJpGained, jp);
        messageWindow.setText(text, "", "");
        inventory->add(kInventoryMoney, 0, jp);
        victoryStep = 5;
        break;
    }
    case 5:
        playActorMotion();
        messageWindow.advance();
        // Button1 only counts once the text is fully shown.
        if (messageWindow.isDone() && getButton("Button1") == 1) victoryStep = 6;
        messageWindow.draw();
        break;
    case 6:
        playActorMotion();
        playerRobot->resetAfterBattle();
        Gendflag = kBattleWon;
        break;
    default: break;
    }
}

// Defeat runs in order: the player's bom motion, then the defeat message, then a wait for Button1
// before the robot is reset and the battle marked lost.
void Battle::updateDefeat() {
    switch (defeatStep) {
    case 0:
        drawScene();
        playerSprite.draw();
        actorMotion.setSide(0);
        actorMotion.start(playerRobot->bom);
        defeatStep = 1;
        break;
    case 1:
        if (playActorMotion()) defeatStep = 2;
        break;
    case 2:
        drawScene();
        messageWindow.setText(texts::kDefeated, "", "");
        defeatStep = 3;
        break;
    case 3:
        drawScene();
        messageWindow.draw();
        messageWindow.advance();
        if (messageWindow.isDone() && getButton("Button1") == 1) {
            playerRobot->resetAfterBattle();
            Gendflag = kBattleLost;
        }
        break;
    default: break;
    }
}
