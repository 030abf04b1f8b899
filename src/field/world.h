// The in-game world: every object of the field, the event scripts, the
// robots, the catalogues, the inventory and the battle, and the values that
// say where the game stands (scene, map, countdown, encounters).
//
// There is exactly one World, inside the one static Game. It is several
// megabytes of fixed tables, so it never lives on the stack, and the Battle
// keeps pointers into it, so it is never copied or moved. Its members start
// zero-filled; World::init builds the state of a new game.
//
// The World's operations are spread over several files, one job each:
//   field/world.cpp          init, frame, changeScene
//   field/world_map.cpp      loadMap
//   field/map_settings.cpp   readMapSettings (the map's ".set" file)
//   field/walk_scene.cpp     the scene "Walk": movement, touch and talk
//                            events, random encounters, opening the menu
//   field/field_drawing.cpp  drawField and the scene "Battle"
//   field/field_menu.cpp     the scene "Menu"
//   field/status_panel.cpp   the status panel
//   field/world_save.cpp     save and load (layout in field/save_file.h)
//   field/save_screen.cpp    the save-slot screen, command "save"
//   field/maintenance_screen.cpp  the maintenance screen, command "maint"
//   script/values.cpp        evalValue, testCondition
//   script/script_labels.cpp label rule and the return to the map script
//   script/event_scene.cpp   runMethod, the scene "Event"
//   script/commands_*.cpp    the event-command handlers (cmd...)
#pragma once

#include <cstdint>

#include "app/message_window.h"
#include "app/select_list.h"
#include "app/sound.h"
#include "battle/battle.h"
#include "field/camera.h"
#include "field/encounter_table.h"
#include "field/fade_overlay.h"
#include "field/field_character.h"
#include "field/field_units.h"
#include "field/light_overlay.h"
#include "field/picture_layer.h"
#include "field/tile_grid.h"
#include "field/tile_map.h"
#include "field/weather_effect.h"
#include "robots/inventory.h"
#include "robots/item_table.h"
#include "robots/parts_table.h"
#include "robots/robot.h"
#include "robots/weapon_table.h"
#include "script/event_script.h"
#include "script/script_variables.h"

class TokenReader;

class World {
public:
    static constexpr int kTextSize = 64;
    static constexpr int kCharacterCount = field::kCharacterCount;

    Camera camera;
    TileMap tileMap;
    FieldCharacter characters[kCharacterCount];  // 0 is the player
    TileGrid tileGrid;
    EventScript mapScript;
    EventScript commonScript;
    EventScript* currentScript;
    FadeOverlay fade;
    SelectList choiceList;
    MessageWindow messageWindow;
    ScriptVariables variables;
    LightOverlay lightOverlay;
    EncounterTable encounters;
    BgmPlayer fieldBgm;
    Robot robotA;
    Robot robotB;
    Robot* currentRobot;
    WeaponTable weaponTable;
    ItemTable itemTable;
    PartsTable partsTable;
    Inventory inventory;
    SelectList saveSlotList;
    Battle battle;
    PictureLayer pictures;
    WeatherEffect weather;
    SelectList fieldMenu;
    SelectList itemList;
    SelectList weaponList;
    SelectList maintenanceList;
    SelectList ownedPartsList;
    char sceneName[kTextSize];
    char mapName[kTextSize];
    char timerLabel[kTextSize];
    char returnScene[kTextSize];
    char reviveMap[kTextSize];
    int reviveX;
    int reviveY;
    int walkMascot;
    int battleMascot;
    int methodStep;
    int stat;
    int countdownState;  // 0 none, 1 counting down, 2 its label is running
    int menuState;
    int encounterRate;   // steps before a random battle; -1 = none
    int encounterBonus;  // random extra steps 0..3
    int stepCount;
    int statusX;
    int statusY;
    std::uint8_t statusShown;
    int itemPictureHandle;
    int weaponPictureHandle;
    int statusPictureHandle;
    char statusPicture[kTextSize];
    int selectX;
    int selectY;
    char fieldName[kTextSize];

    World() = default;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- world.cpp ---
    // The state of a new game, ending with the map "start" loaded.
    void init();
    // One frame of the game in progress: the countdown, then the scene.
    void frame();
    // sceneName := name and methodStep := 0.
    void changeScene(const char* name);

    // --- world_save.cpp ---
    // Writes the save file; false when it could not be written whole.
    bool save(const char* fileName);
    // Reads a save file over a new game and loads its map; false, with
    // nothing changed, when the file cannot be opened or is too short.
    bool load(const char* fileName);

    // --- world_map.cpp ---
    // Replaces the current map by the map `name` (".map", ".set", ".eve").
    void loadMap(const char* name);

    // --- map_settings.cpp ---
    void readMapSettings(const char* fileName);
    // The same commands read from text held in memory.
    void readMapSettingsText(const char* data, unsigned long size);

    // --- walk_scene.cpp ---
    void updateWalk();
    void checkTouchEvent();
    void talk();
    void movePlayer();

    // --- field_drawing.cpp ---
    void drawField();
    void updateBattle();

    // --- field_menu.cpp ---
    void updateMenu();
    // Rebuild the menu's lists from the inventory; the weapon list puts its
    // cursor on the equipped weapon.
    void fillItemList();
    void fillWeaponList();

    // --- status_panel.cpp ---
    void drawStatusPanel(int x, int y);

    // --- save_screen.cpp: cmdSave; maintenance_screen.cpp: cmdMaint ---

    // --- script/values.cpp ---
    int evalValue(const char* text);
    bool testCondition(const char* left, const char* op, const char* right);

    // --- script/script_labels.cpp ---
    // currentScript := commonScript for a label starting with "*", else mapScript.
    void selectScriptForLabel(const char* label);
    // currentScript := mapScript, no countdown, scene "Walk".
    void returnToMapScript();
    void resetMethodStep();

    // --- script/event_scene.cpp ---
    // One frame of the scene "Event": runs the method at the program
    // counter of currentScript.
    void runMethod();

    // --- script/commands_*.cpp: one handler per event command ---
    // The first "[money]" of a message line replaced by the money; the line
    // is cut to its 63 bytes on a character boundary.
    void substituteMoney(char (&line)[kTextSize]);
    void cmdFlag();
    void cmdEnd();
    void cmdMes();
    void cmdSette();
    void cmdDelte();
    void cmdIf();
    void cmdEndif();
    void cmdMv();
    void cmdSetce();
    void cmdSetch();
    void cmdDelch();
    void cmdMvch();
    void cmdGoto();
    void cmdSetsnum();
    void cmdSetsel();
    void cmdSetsflag();
    void cmdSelect();
    void cmdSet();
    void cmdPlus();
    void cmdMul();
    void cmdDelce();
    void cmdBattle();
    void cmdSetitem();
    void cmdPlusitem();
    void cmdSetmoney();
    void cmdPlusmoney();
    void cmdSettime();
    void cmdLight();
    void cmdCustom();
    void cmdRecovery();
    void cmdSave();
    void cmdPluscus();
    void cmdRobocall();
    void cmdCallch();
    void cmdEscapech();
    void cmdSetdr();
    void cmdPlusweapon();
    void cmdWait();
    void cmdMaint();
    void cmdPlaywv();
    void cmdPictPos();
    void cmdPictVisible();
    void cmdPlayBGM();
    void cmdShake();
    void cmdSetmascot();
    void cmdMesPos();
    void cmdPictWorld();
    void cmdViewStatus();
    void cmdPictSetVector();
    void cmdPictMoveVector();
    void cmdRain();
    void cmdRainStop();
    void cmdButton();
    void cmdLoadPict();
    void cmdPictDel();
    void cmdSelectPos();
    void cmdLoadwv();
    void cmdPictAlpha();
    void cmdSetBmascot();
    void cmdSetStatus();
    void cmdPictBright();
    void cmdStPict();
    void cmdGameEnd();

private:
    void readMapSettingsFrom(TokenReader& in);
    // The field menu's states.
    void menuMain();
    void menuStatus();
    void menuItems();
    void menuHealingMessage();
    void menuWeapons();
    void useItem();
    void closeMenu();
    // The maintenance screen's two lists and the exchange of a part.
    void maintCategories();
    void maintParts(int category);
    void exchangePart(int category, int part);
    void startRandomBattle();
    void playerTile(int& tx, int& ty) const;
};
