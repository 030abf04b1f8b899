/*
 * Sets up the whole field state once and then drives it frame by frame. init fills the tables,
 * lists and robots and loads the start map. frame first settles the countdown and then hands the
 * frame to the current scene's update. changeScene switches between scenes, which are told apart
 * by the text in sceneName.
 */
#include "field/world.h"

#include <cstring>

#include "app/digits.h"
#include "app/game_texts.h"
#include "app/sjis.h"

void World::init() {
    fieldBgm.init();
    statusX = 0;
    statusY = 0;
    statusShown = 0;
    walkMascot = 0;
    robotB.init();
    // currentRobot must point at robotA before battle.bind takes it below.
    currentRobot = &robotA;
    robotA.init();
    itemTable.load("Item.itm");
    weaponTable.load("skil.skl");
    inventory.init();
    partsTable.clear();
    partsTable.read("parts.pts");
    commonScript.clear();
    commonScript.load("comon.eve");
    currentScript = &mapScript;
    characters[0].reset();
    choiceList.init();
    messageWindow.init();
    variables.clear();
    stat = 0;
    battle.bind(&inventory, currentRobot, &weaponTable, &itemTable);
    battle.init();
    // countdownState is 1 while a countdown runs and 2 once its expiry has been handled, so the
    // jump to timerLabel happens only once.
    countdownState = 0;
    lightOverlay.clear();

    fieldMenu.init();
    fieldMenu.setItem(texts::kStatus, 0, 0);
    fieldMenu.setItem(texts::kItem, 1, 0);
    fieldMenu.setItem(texts::kArms, 2, 0);
    fieldMenu.setItem(texts::kClose, 3, 0);
    fieldMenu.setVisibleRows(4);
    fieldMenu.setColumns(1);
    fieldMenu.setPosition(20, 20);
    fieldMenu.setItemCount(4);

    itemList.init();
    itemList.setColumns(2);
    itemList.setPosition(20, 20);

    weaponList.init();
    weaponList.setColumns(1);
    weaponList.setPosition(20, 20);

    maintenanceList.init();
    maintenanceList.setPosition(20, 50);
    maintenanceList.setItemCount(6);
    maintenanceList.setVisibleRows(6);
    maintenanceList.setTitle(texts::kMaintenance);
    maintenanceList.setItem(texts::kSensor, 0, 0);
    maintenanceList.setItem(texts::kBattery, 1, 0);
    maintenanceList.setItem(texts::kCowl, 2, 0);
    maintenanceList.setItem(texts::kArmMotor, 3, 0);
    maintenanceList.setItem(texts::kHand, 4, 0);
    maintenanceList.setItem(texts::kLegMotor, 5, 0);

    ownedPartsList.init();

    // -1 turns random battles off, since updateWalk starts one only for a rate above -1.
    encounterRate = -1;
    encounterBonus = 0;
    stepCount = 0;
    encounters.clear();

    sjis::copy(reviveMap, "start");
    reviveX = 0;
    reviveY = 0;

    saveSlotList.init();
    saveSlotList.setPosition(320, 240);
    saveSlotList.setCentred(1);
    saveSlotList.setItemCount(8);
    saveSlotList.setVisibleRows(8);
    saveSlotList.setColumns(1);

    pictures.init();
    sjis::copy(fieldName, "");
    itemPictureHandle = 0;
    weaponPictureHandle = 0;
    statusPictureHandle = 0;
    sjis::copy(statusPicture, "blueValdrenStatus.BMP");
    battleMascot = 0;
    selectX = 0;
    selectY = 0;
    // Through the ScreenEffect interface, the reset that runs is the weather's override.
    ScreenEffect& effect = weather;
    effect.reset();

    loadMap("start");
}

void World::frame() {
    int minutes = 0;
    int seconds = 0;
    int frames = 0;
    getCountdown(&minutes, &seconds, &frames);
    // Frames are not counted: with 0 minutes, 0 seconds and some frames left, the countdown is
    // treated as run out.
    const bool running = minutes > 0 || seconds > 0;
    if (running && countdownState == 1) {
        tickCountdown();
    } else if (countdownState == 1) {
        // The countdown ran out: whatever runs is left for its label in the
        // common script. A battle left this way takes its music with it.
        if (std::strcmp(sceneName, "Battle") == 0) {
            battle.battleBgm.stop();
            fieldBgm.play();
        }
        currentScript = &commonScript;
        commonScript.jumpToFlag(timerLabel);
        changeScene("Event");
        countdownState = 2;
    }

    if (std::strcmp(sceneName, "Walk") == 0) {
        updateWalk();
    } else if (std::strcmp(sceneName, "Event") == 0) {
        runMethod();
    } else if (std::strcmp(sceneName, "Battle") == 0) {
        updateBattle();
    } else if (std::strcmp(sceneName, "Menu") == 0) {
        updateMenu();
    }

    if (running && countdownState >= 1) drawCountdown(600, 40);
}

void World::changeScene(const char* name) {
    sjis::copy(sceneName, name);
    // methodStep goes back to 0 so the new scene's command starts at its first step, as cmdSave
    // builds its rows there.
    methodStep = 0;
}
