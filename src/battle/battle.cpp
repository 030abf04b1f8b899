// Battle set-up, the binding to the player's records and the enemy part of
// the enemy file.
#include "battle/battle.h"

#include "app/game_texts.h"
#include "app/sjis.h"
#include "battle/battery_meter.h"
#include "platform/kit.h"
#include "app/int_math.h"
#include "robots/token_reader.h"

namespace {

constexpr const char* kCommands[4] = {texts::kAttack, texts::kItem, texts::kCharge, texts::kEscape};

// A layer number of "bg" and "bgScrool" names one of the eight layers; any
// other number names none.
bool isLayer(int id) { return id >= 0 && id < Battle::kLayerCount; }

}  // namespace

Battle::~Battle() { deleteEventLines(); }

void Battle::bind(Inventory* newInventory, Robot* player, WeaponTable* weapons, ItemTable* items) {
    inventory = newInventory;
    playerRobot = player;
    weaponTable = weapons;
    itemTable = items;
}

void Battle::init() {
    enemy.init();
    for (BattleAction* action : {&playerAction, &enemyAction}) {
        action->clear();
        action->setTables(weaponTable, itemTable);
    }
    effectSprite.init();
    effectSprite.loadSheet(0);
    playerSprite.init();
    enemySprite.init();
    enemySprite.setMirror(1);
    clearBattleSounds();
    loadBattleSounds();
    for (MotionPlayer* motion : {&actorMotion, &reactionMotion}) {
        motion->init();
        motion->load();
        motion->attachSprites(&playerSprite, &enemySprite, &effectSprite);
    }
    reactionMotion.setEffectsEnabled(1);

    commandList.init();
    commandList.setVisibleRows(4);
    commandList.setItemCount(4);
    commandList.setPosition(320, 160);
    for (int row = 0; row < 4; ++row) commandList.setItem(kCommands[row], row, 0);
    chargeBox.init();
    chargeBox.setPosition(220, 160);
    itemList.init();
    itemList.setPosition(320, 160);
    itemList.setTitle(texts::kItem);

    Gphase = kPhaseGauges;
    playerStep = kTurnStartMotion;
    GenemyActiveStep = kTurnStartMotion;
    enemyAi.init();
    enemyAi.setWeaponTable(weaponTable);
    Gendflag = kBattleRunning;
    escapeStep = 0;
    noescape = 0;
    messageWindow.init();
    messageWindow.setPosition(80, 340);
    money = 0;
    victoryStep = 0;
    enemyDefenceDp = 0;
    introStep = 0;
    startTransition.init();
    loadBatteryMeterPicture();
    hudPictures = loadBattleHudPictures();
    sjis::copy(victoryBGM, "");
    blindTurns = 0;
    eventStart.setMethod("EventStart");
    eventEnd.setMethod("EventEnd");
    currentLine = nullptr;
    sjis::copy(waitEvent, "");
    sjis::copy(atackSelectEvent, "");
    sjis::copy(defenthSelectEvent, "");
    eventStep = 0;
    keysAccepted = 1;
    clearForcedInputs();
    for (BackgroundLayer& layer : layers) layer.reset();
}

void Battle::setPlayerMascot(int n) { playerSprite.loadSheet(n); }

int Battle::initialGauge(const Robot&, const Robot&) { return 0; }

void Battle::loadEnemy(const char* fileName) {
    enemy.init();
    enemyAi.init();
    noescape = 0;
    money = 0;
    sjis::copy(waitEvent, "");
    sjis::copy(atackSelectEvent, "");
    sjis::copy(defenthSelectEvent, "");
    enemyAi.setBigPower(0);
    for (BackgroundLayer& layer : layers) {
        layer.setSpeed(0.0);
        layer.release();
    }

    readEnemyFile(fileName);
    loadEvents(fileName);

    Gphase = kPhaseIntro;
    Gendflag = kBattleIntro;
    playerGauge = initialGauge(*playerRobot, enemy);
    enemyGauge = initialGauge(enemy, *playerRobot);
    playerStep = kTurnStartMotion;
    playerInputMode = kInputCommands;
    GenemyActiveStep = kTurnStartMotion;
    escapeStep = 0;
    defeatStep = 0;
    victoryStep = 0;
    eventStep = 0;
    introStep = 0;
    keysAccepted = 1;
    messageWindow.setPosition(80, 340);
    blindTurns = 0;
}

void Battle::readEnemyFile(const char* fileName) {
    TokenReader in;
    if (!in.openFile(fileName)) return;
    int cpusetRow = 0;
    while (in.next()) {
        if (in.is("setst")) {
            RobotStatus status;
            status.clear();
            in.readText(status.name);
            in.readInt(status.hp);
            in.readInt(status.weight);
            in.readInt(status.power);
            in.readInt(status.defenth);
            in.readInt(status.speed);
            status.dp = 5;
            enemy.setBase(status, 1);
        } else if (in.is("setmascot")) {
            int mno = 0;
            in.readInt(mno);
            enemySprite.loadSheet(mno);
        } else if (in.is("cpuset")) {
            int wno = 0, like = 0;
            in.readInt(wno);
            in.readInt(like);
            enemyAi.setCommand(cpusetRow, wno, like, 0);
            cpusetRow = intmath::saturatingAdd(cpusetRow, 1);
        } else if (in.is("noescape")) {
            noescape = 1;
        } else if (in.is("money")) {
            in.readInt(money);
        } else if (in.is("rizum")) {
            int max = 0;
            in.readInt(max);
            // The rhythm numbers are read and not used; a count outside
            // 0..100 reads at most 100 of them.
            in.skip(intmath::clamp(max, 0, 100));
        } else if (in.is("status")) {
            RobotStatus status;
            status.clear();
            in.readInt(status.hp);
            in.readInt(status.strength);
            in.readInt(status.armour);
            in.readInt(status.mobility);
            in.readInt(status.weight);
            status.dp = 5;
            status.minDp = 1;
            enemy.setBase(status, 1);
        } else if (in.is("name")) {
            RobotStatus status = enemy.baseStatus();
            in.readText(status.name);
            enemy.setBase(status, 1);
        } else if (in.is("idMax")) {
            int max = 0;
            in.readInt(max);
            enemyAi.setCommandCount(max);
        } else if (in.is("setSkil")) {
            int setID = 0, wazaID = 0, dp = 0, sikou = 0;
            in.readInt(setID);
            in.readInt(wazaID);
            in.readInt(dp);
            in.readInt(sikou);
            enemyAi.setCommand(setID, wazaID, dp, sikou);
        } else if (in.is("lutin")) {
            int myDP = 0, plyDP = 0, setID = 0, lutin = 0;
            in.readInt(myDP);
            in.readInt(plyDP);
            in.readInt(setID);
            in.readInt(lutin);
            enemyAi.setLutin(myDP, plyDP, setID, lutin);
        } else if (in.is("defLutin")) {
            int enemyDP = 0, playerDP = 0, defenthDP = 0, lutin = 0;
            in.readInt(enemyDP);
            in.readInt(playerDP);
            in.readInt(defenthDP);
            in.readInt(lutin);
            enemyAi.setDefLutin(enemyDP, playerDP, defenthDP, lutin);
        } else if (in.is("bg")) {
            int id = 0;
            char fname[kTextSize] = {};
            in.readInt(id);
            in.readText(fname);
            if (isLayer(id)) layers[id].load(fname);
        } else if (in.is("bgScrool")) {
            int id = 0;
            double speed = 0.0;
            in.readInt(id);
            in.readDouble(speed);
            if (isLayer(id)) layers[id].setSpeed(speed);
        } else if (in.is("bom")) {
            in.readInt(enemy.bom);
        } else if (in.is("bgm")) {
            char fname[kTextSize] = {};
            in.readText(fname);
            battleBgm.setOnce(0);
            battleBgm.request(fname, "r", false);
        } else if (in.is("startAnime")) {
            in.readInt(enemy.startAnime);
        } else if (in.is("defDP")) {
            int dp = 0, like = 0;
            in.readInt(dp);
            in.readInt(like);
            enemyAi.setDefDP(dp, like);
        } else if (in.is("victoryBGM")) {
            in.readText(victoryBGM);
        } else if (in.is("myTurnAni")) {
            in.readInt(enemy.myTurnAni);
        } else if (in.is("fullBokkoMikiri")) {
            int flag = 0;
            in.readInt(flag);
            enemyAi.setFullBokkoMikiri(flag != 0);
        } else if (in.is("waitEvent")) {
            in.readText(waitEvent);
        } else if (in.is("atackSelectEvent")) {
            in.readText(atackSelectEvent);
        } else if (in.is("defenthSelectEvent")) {
            in.readText(defenthSelectEvent);
        } else if (in.is("bigPower")) {
            int bigPower = 0;
            in.readInt(bigPower);
            enemyAi.setBigPower(bigPower);
        }
    }
}

void Battle::changeDp(Robot& robot, int delta) {
    RobotStatus block;
    block.clear();
    block.dp = delta;
    robot.applyChange(block, 0);
}
