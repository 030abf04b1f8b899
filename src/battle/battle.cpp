// Battle set-up, the binding to the player's records and the enemy part of
// the enemy file.
#include "battle/battle.h"

#include "app/game_texts.h"
#include "app/sjis.h"
#include "battle/battery_meter.h"
#include "app/int_math.h"
#include "robots/keyword_table.h"
#include "robots/status_line.h"
#include "robots/token_reader.h"

namespace {

// Row i of the command list takes entry i, so the rows read attack, item, charge, escape.
constexpr const char* kCommands[4] = {texts::kAttack, texts::kItem, texts::kCharge, texts::kEscape};

// A layer number of "bg" and "bgScrool" names one of the eight layers; any
// other number names none.
bool isLayer(int id) { return id >= 0 && id < Battle::kLayerCount; }

}  // namespace

// The event lines belong to the Battle; the same deleteEventLines that init runs frees them here.
Battle::~Battle() { deleteEventLines(); }

// Only stores the pointers, so bind must come before init, which hands the weapon and item tables
// to both actions and the AI, and before loadEnemy, which dereferences playerRobot.
void Battle::bind(Inventory* newInventory, Robot* player, WeaponTable* weapons, ItemTable* items) {
    inventory = newInventory;
    playerRobot = player;
    weaponTable = weapons;
    itemTable = items;
}

void Battle::init() {
    enemy.init();
    // Both actions start empty and share the bound tables.
    for (BattleAction* action : {&playerAction, &enemyAction}) {
        action->clear();
        action->setTables(weaponTable, itemTable);
    }
    effectSprite.init();
    effectSprite.loadSheet(0);
    playerSprite.init();
    enemySprite.init();
    // The enemy stands on the left, so its sheet is drawn mirrored to face the player.
    enemySprite.setMirror(1);
    clearBattleSounds();
    loadBattleSounds();
    // Both motion players load the same data and drive the same three sprites; only reactionMotion
    // has effects enabled below.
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

    // init leaves the battle in the gauge phase with the result running; loadEnemy switches to the
    // intro for each fight.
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
    deleteEventLines();  // the last enemy's, when set up again for a new game
    currentLine = nullptr;
    sjis::copy(waitEvent, "");
    sjis::copy(atackSelectEvent, "");
    sjis::copy(defenthSelectEvent, "");
    eventStep = 0;
    // The input screens read the real keys until a battle event takes them over.
    keysAccepted = 1;
    clearForcedInputs();
    for (BackgroundLayer& layer : layers) layer.reset();
}

void Battle::setPlayerMascot(int n) { playerSprite.loadSheet(n); }

// Both sides start at 0 whatever the robots, so both gauges fill from empty.
int Battle::initialGauge(const Robot&, const Robot&) { return 0; }

// Everything an enemy file may set is reset first, so a file that leaves a keyword out doesn't
// inherit the previous enemy's value.
void Battle::loadEnemy(const char* fileName) {
    enemy.init();
    enemyAi.init();
    noescape = 0;
    money = 0;
    sjis::copy(waitEvent, "");
    sjis::copy(atackSelectEvent, "");
    sjis::copy(defenthSelectEvent, "");
    enemyAi.setBigPower(0);
    // Layers lose speed and picture but keep their position; a layer the new file doesn't load
    // draws nothing.
    for (BackgroundLayer& layer : layers) {
        layer.setSpeed(0.0);
        layer.release();
    }

    readEnemyFile(fileName);
    loadEvents(fileName);

    // The gauges are set after the file is read, so initialGauge sees the new enemy's status.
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

namespace {

// One reading of the enemy part of an enemy file.
struct EnemyFileReading : KeywordReading {
    // The Battle being set up; every keyword handler writes into it.
    Battle& battle;
    int cpusetRow = 0;  // "cpuset" fills the AI's command rows from 0 in file order
};

// The enemy reader's keywords, in the order the reader tests them.
constexpr Keyword<EnemyFileReading> kEnemyKeywords[] = {
    {"setst", [](EnemyFileReading& r) { r.battle.enemy.setBase(readStatusLine(r.in, true, kBonusFields, 5, 0), 1); }},
    {"setmascot", [](EnemyFileReading& r) { r.battle.enemySprite.loadSheet(r.number()); }},
    {"cpuset", [](EnemyFileReading& r) {
         // The two numbers go to the current command row with 0 as the last argument.
         const auto [wno, like] = r.numbers<2>();
         r.battle.enemyAi.setCommand(r.cpusetRow, wno, like, 0);
         // Saturating, so a file with a huge count of cpuset lines can't wrap the row negative.
         r.cpusetRow = intmath::saturatingAdd(r.cpusetRow, 1);
     }},
    {"noescape", [](EnemyFileReading& r) { r.battle.noescape = 1; }},
    {"money", [](EnemyFileReading& r) { r.battle.money = r.number(); }},
    {"rizum", [](EnemyFileReading& r) {
         // The rhythm numbers are read and not used; a count outside 0..100
         // reads at most 100 of them.
         const int max = intmath::clamp(r.number(), 0, 100);
         // Each number is still consumed so the reading stays in step: "rizum -5" reads none,
         // "rizum 300" reads 100 and leaves the rest in the stream.
         for (int i = 0; i < max; ++i) r.number();
     }},
    {"status", [](EnemyFileReading& r) { r.battle.enemy.setBase(readStatusLine(r.in, false, kBuildFields, 5, 1), 1); }},
    {"name", [](EnemyFileReading& r) {
         // Only the name changes: the base status is copied, renamed and set back, keeping what
         // setst or status read.
         RobotStatus status = r.battle.enemy.baseStatus();
         r.in.readText(status.name);
         r.battle.enemy.setBase(status, 1);
     }},
    {"idMax", [](EnemyFileReading& r) { r.battle.enemyAi.setCommandCount(r.number()); }},
    {"setSkil", [](EnemyFileReading& r) {
         const auto [setID, wazaID, dp, sikou] = r.numbers<4>();
         r.battle.enemyAi.setCommand(setID, wazaID, dp, sikou);
     }},
    {"lutin", [](EnemyFileReading& r) {
         const auto [myDP, plyDP, setID, lutin] = r.numbers<4>();
         r.battle.enemyAi.setLutin(myDP, plyDP, setID, lutin);
     }},
    {"defLutin", [](EnemyFileReading& r) {
         const auto [enemyDP, playerDP, defenthDP, lutin] = r.numbers<4>();
         r.battle.enemyAi.setDefLutin(enemyDP, playerDP, defenthDP, lutin);
     }},
    {"bg", [](EnemyFileReading& r) {
         const int id = r.number();
         char fname[Battle::kTextSize] = {};
         r.in.readText(fname);
         // The file name is read even for a layer number outside 0..7, so the reading stays in
         // step; such a number loads nothing.
         if (isLayer(id)) r.battle.layers[id].load(fname);
     }},
    {"bgScrool", [](EnemyFileReading& r) {
         const int id = r.number();
         double speed = 0.0;
         r.in.readDouble(speed);
         // As with bg, the speed is read before the layer check; setSpeed turns a non-finite value
         // into 0.
         if (isLayer(id)) r.battle.layers[id].setSpeed(speed);
     }},
    {"bom", [](EnemyFileReading& r) { r.battle.enemy.bom = r.number(); }},
    {"bgm", [](EnemyFileReading& r) {
         char fname[Battle::kTextSize] = {};
         r.in.readText(fname);
         // Looping music, mode "r" always takes the name, and restart false only stores it without
         // starting playback.
         r.battle.battleBgm.setOnce(0);
         r.battle.battleBgm.request(fname, "r", false);
     }},
    {"startAnime", [](EnemyFileReading& r) { r.battle.enemy.startAnime = r.number(); }},
    {"defDP", [](EnemyFileReading& r) {
         const auto [dp, like] = r.numbers<2>();
         r.battle.enemyAi.setDefDP(dp, like);
     }},
    {"victoryBGM", [](EnemyFileReading& r) { r.in.readText(r.battle.victoryBGM); }},
    {"myTurnAni", [](EnemyFileReading& r) { r.battle.enemy.myTurnAni = r.number(); }},
    {"fullBokkoMikiri", [](EnemyFileReading& r) { r.battle.enemyAi.setFullBokkoMikiri(r.number() != 0); }},
    {"waitEvent", [](EnemyFileReading& r) { r.in.readText(r.battle.waitEvent); }},
    {"atackSelectEvent", [](EnemyFileReading& r) { r.in.readText(r.battle.atackSelectEvent); }},
    {"defenthSelectEvent", [](EnemyFileReading& r) { r.in.readText(r.battle.defenthSelectEvent); }},
    {"bigPower", [](EnemyFileReading& r) { r.battle.enemyAi.setBigPower(r.number()); }},
};

}  // namespace

void Battle::readEnemyFile(const char* fileName) {
    TokenReader in;
    // A file that can't be opened reads nothing, leaving the enemy as loadEnemy reset it.
    if (!in.openFile(fileName)) return;
    // One reading state spans the whole file, so cpusetRow carries from one cpuset line to the
    // next.
    EnemyFileReading reading{{in}, *this};
    while (in.next()) runKeyword(kEnemyKeywords, reading);
}

// A cleared change block carrying only the DP delta is applied, so DP moves while every other
// field of the block stays cleared.
void Battle::changeDp(Robot& robot, int delta) {
    RobotStatus block;
    block.clear();
    block.dp = delta;
    robot.applyChange(block, 0);
}
