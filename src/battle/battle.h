// The robot battle: one turn-based fight at a time between the player's
// current robot (right) and an enemy read from an enemy file (left).
//
// There is one Battle, a member of the World, built once by init() and
// re-armed for every fight by loadEnemy(). From the frame after loadEnemy()
// the World's battle scene calls frame() once per frame and reads result():
// 1 won, 2 lost, 3 escaped end the battle in that same frame.
//
// The Battle's operations are spread over several files, one job each:
//   battle/battle.cpp             set-up, binding, the enemy file
//   battle/battle_frame.cpp       frame and the phase machine: intro,
//                                 action gauges, escape, victory, defeat
//   battle/battle_player_turn.cpp the player's turn (phase 1)
//   battle/battle_enemy_turn.cpp  the enemy's turn (phase 2)
//   battle/battle_events.cpp      the battle events of the enemy file
//                                 (phases 7, 8, 9)
//   battle/battle_scene.cpp       drawScene, drawForeground (through
//                                 the scene drawing of
//                                 battle/battle_screen.h)
//   battle/battle_action.cpp      BattleAction (damage, hit, items)
//   battle/enemy_ai.cpp           EnemyAi (attack and defence choices)
//   battle/battle_random.cpp      the rolls (KitRandom, or a test's script)
#pragma once

#include <cstdint>

#include "app/message_window.h"
#include "app/select_list.h"
#include "app/sound.h"
#include "battle/battle_action.h"
#include "battle/battle_event_line.h"
#include "battle/battle_screen.h"
#include "battle/background_layer.h"
#include "battle/battle_start_transition.h"
#include "battle/dp_charge_box.h"
#include "battle/mascot_sprite.h"
#include "battle/motion_player.h"
#include "battle/enemy_ai.h"
#include "robots/robot.h"

struct Inventory;
class WeaponTable;
class ItemTable;

// Gphase: which handler runs the battle's frame.
enum BattlePhase : int {
    kPhaseGauges = 0,       // the action gauges fill
    kPhasePlayerTurn = 1,
    kPhaseEnemyTurn = 2,
    kPhaseDefeat = 3,
    kPhaseVictory = 4,
    kPhaseEscape = 5,
    kPhaseIntro = 6,
    kPhaseWaitEvent = 7,          // a battle event between turns
    kPhaseAtackSelectEvent = 8,   // a battle event driving the command input
    kPhaseDefenthSelectEvent = 9, // a battle event driving the evasion input
};

// Gendflag, the value of Battle::result.
enum BattleResult : int {
    kBattleRunning = 0,
    kBattleWon = 1,
    kBattleLost = 2,
    kBattleEscaped = 3,
    kBattleIntro = 4,  // until the start transition has ended
};

// The steps of either side's turn (playerStep, GenemyActiveStep), in the
// order in which they run; 3 is not used.
enum TurnStep : int {
    kTurnStartMotion = 7,  // the turn-start motion starts
    kTurnWaitMotion = 8,   // and plays
    kTurnBegin = 0,        // commands prepared, or the enemy's choice
    kTurnInput = 1,        // command input, or the player's evasion
    kTurnResolve = 2,      // the action resolved, its motions started
    kTurnPlayMotion = 4,
    kTurnApply = 5,        // the popup started, the change applied
    kTurnWaitPopup = 6,
};

// playerInputMode: the screen of the player's command input.
enum PlayerInputMode : int {
    kInputCommands = -1,
    kInputItems = 1,
    kInputCharge = 2,  // the DP charge box for the attack
};

class Battle {
public:
    static constexpr int kTextSize = 64;
    static constexpr int kLayerCount = 8;
    // Indexes of forcedInput.
    enum ForcedInput { kForcedUp, kForcedDown, kForcedRight, kForcedLeft, kForcedB1, kForcedB2, kForcedCount };
    // The names of each forced input: the word of a battle event's "input"
    // line and the button it stands for; entry i belongs to input i.
    struct ForcedInputName {
        ForcedInput input;
        const char* eventWord;
        const char* button;
    };
    static constexpr ForcedInputName kForcedInputNames[kForcedCount] = {
        {kForcedUp, "up", "Up"},       {kForcedDown, "down", "Down"}, {kForcedRight, "right", "Right"},
        {kForcedLeft, "left", "Left"}, {kForcedB1, "b1", "Button1"},  {kForcedB2, "b2", "Button2"},
    };

    Inventory* inventory;
    Robot* playerRobot;
    Robot enemy;
    WeaponTable* weaponTable;
    ItemTable* itemTable;
    BattleAction playerAction;
    BattleAction enemyAction;
    MotionPlayer actorMotion;      // the acting side
    MotionPlayer reactionMotion;   // the other side
    MascotSprite effectSprite;     // motion effects, sheet 0
    MascotSprite playerSprite;     // right
    MascotSprite enemySprite;      // left, mirrored
    SelectList commandList;
    SelectList itemList;
    EnemyAi enemyAi;
    MessageWindow messageWindow;
    DpChargeBox chargeBox;
    BackgroundLayer layers[kLayerCount];  // 0..3 behind the mascots, 4..7 in front
    BgmPlayer battleBgm;
    BattleStartTransition startTransition;
    BattleEventLine* currentLine = nullptr;  // null from init until an enemy file is read
    BattleEventLine eventStart;    // sentinels of the battle-event list
    BattleEventLine eventEnd;
    int Gendflag;                  // BattleResult
    double playerGauge;            // action gauges, 0..100; 100 = that side acts
    double enemyGauge;
    int Gphase;                    // BattlePhase
    int playerStep;                // TurnStep
    int playerInputMode;           // PlayerInputMode
    int defeatStep;
    int GenemyActiveStep;          // TurnStep
    int escapeStep;
    int noescape;                  // 1: escape is refused
    int money;                     // base of the JP reward
    int victoryStep;
    int enemyDefenceDp;            // DP the enemy spends against the player's attack
    BattleHudPictures hudPictures; // loaded once by init()
    int introStep;
    char victoryBGM[kTextSize];
    int blindTurns;                // player turns with the enemy's DP meter hidden
    char waitEvent[kTextSize];         // event labels; "" = none
    char atackSelectEvent[kTextSize];
    char defenthSelectEvent[kTextSize];
    int eventStep;
    std::uint8_t keysAccepted;     // 1: the input screens read the real keys
    std::uint8_t forcedInput[kForcedCount];  // up, down, right, left, b1, b2

    Battle() = default;
    ~Battle();
    Battle(const Battle&) = delete;
    Battle& operator=(const Battle&) = delete;

    // --- battle.cpp ---
    void bind(Inventory* newInventory, Robot* player, WeaponTable* weapons, ItemTable* items);
    // One-time set-up: lists, sprites, motions, sounds, HUD pictures.
    void init();
    void setPlayerRobot(Robot* robot) { playerRobot = robot; }
    // The player's battle mascot: sheet "Bmascot<n>.bmp".
    void setPlayerMascot(int n);
    // Reads the enemy file (any length of name; a name that cannot be opened
    // fights the reset enemy) and starts a battle in the intro.
    void loadEnemy(const char* fileName);
    int result() const { return Gendflag; }
    // A side's action gauge at the battle's start and after each of its turns.
    static int initialGauge(const Robot& side, const Robot& opponent);

    // --- battle_frame.cpp ---
    void frame();
    void updateIntro();
    void updateGaugePhase();
    void fillGauges();
    void updateEscape();
    void updateVictory();
    void updateDefeat();
    void enterDefeat() { Gphase = kPhaseDefeat; }
    void enterVictory() { Gphase = kPhaseVictory; }
    // Back to the gauges after the intro or a turn, through the wait event
    // when one is set.
    void enterGaugePhase();
    // One frame of the acting motion, then the foreground; true once the
    // motion has finished.
    bool playActorMotion();
    // The motions of a resolved action: the actor's on `actorSide` (0 the
    // player's, 1 the enemy's), the reaction's on the other side, hit or
    // miss; a miss plays no effects.
    void startActionMotions(const BattleAction& action, int actorSide);

    // --- battle_player_turn.cpp ---
    void updatePlayerTurn();
    void startPlayerTurnMotion();
    void waitPlayerTurnMotion();
    void beginPlayerTurn();
    void prepareCommands();
    void playerCommandInput();
    void resolvePlayerAction();
    void playPlayerActionMotion();
    void applyPlayerAction();
    void waitPlayerPopup();
    void endPlayerTurn();
    void resetListCursors();

    // --- battle_enemy_turn.cpp ---
    void updateEnemyTurn();
    void startEnemyTurnMotion();
    void waitEnemyTurnMotion();
    void beginEnemyTurn();
    void evasionInput();
    void resolveEnemyAction();
    void playEnemyActionMotion();
    void applyEnemyAction();
    void waitEnemyPopup();
    void endEnemyTurn();

    // --- battle_events.cpp ---
    // Battle-event lines read from one enemy file; lines past these are
    // ignored. A real enemy file holds tens of lines; the cap keeps a file
    // of nothing but "end" from taking memory without bound (10,000 lines
    // take 6 MB).
    static constexpr int kMaxEventLines = 10000;
    void loadEvents(const char* fileName);
    void jumpToLabel(const char* label);
    void runEvent();
    void endEvent();
    void resetEventStep();
    void clearForcedInputs();
    // Lines between the sentinels.
    int eventLineCount() const;

    // --- battle_scene.cpp ---
    // Both mascots at rest (the player's left out in the defeat, the enemy
    // in the victory), then the foreground.
    void drawScene();
    // The foreground: layers 4..7, both DP meters and the HP HUD.
    void drawForeground();

    // --- input of the turns ---
    // A button acts when it went down this frame and the real keys are
    // accepted, or when its forced input is set. name: "Up", "Down",
    // "Right", "Left", "Button1", "Button2".
    bool buttonActs(const char* name) const;
    // A robot gets (delta > 0) or pays (delta < 0) DP through its change
    // block; it never gets more than its base DP.
    static void changeDp(Robot& robot, int delta);

private:
    void deleteEventLines();
    BattleSceneView sceneView();
    void readEnemyFile(const char* fileName);
};

static_assert(
    [] {
        for (int i = 0; i < Battle::kForcedCount; ++i)
            if (Battle::kForcedInputNames[i].input != i) return false;
        return true;
    }(),
    "kForcedInputNames lists the forced inputs in their order");
