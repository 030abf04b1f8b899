// The map settings file "%s.set": commands run once while a map loads.
//
// Words are read one at a time. A keyword reads its arguments and acts at
// once; any other word is passed over. Inside a false "if" block every word
// is passed over on its own, keywords and their arguments alike, so only the
// words "if" and "endif" still count there (a nested "if" raises the skip
// depth whatever its condition).
//
// Arguments: a number ("%d") that cannot be read counts as 0, and the word
// that stopped it is read again as the next word; a text that the end of the
// file cuts off is empty.
#include <cstring>

#include "app/sjis.h"
#include "app/sound.h"
#include "field/world.h"
#include "robots/keyword_table.h"
#include "robots/status_line.h"
#include "robots/token_reader.h"

namespace {

// One reading of a settings file; number() and numbers<N>() read its "d"
// arguments.
struct SettingsReading : KeywordReading {
    World& world;

    // An "s" argument.
    template <std::size_t N>
    void text(char (&out)[N]) {
        std::memset(out, 0, N);
        in.readText(out);
    }
    // An "E" argument: a value word, a variable or a number.
    int value() {
        char word[World::kTextSize];
        text(word);
        return world.evalValue(word);
    }
    // Character `id`, or null for an id outside the characters.
    FieldCharacter* character(int id) {
        return id >= 0 && id < World::kCharacterCount ? &world.characters[id] : nullptr;
    }
};

using Text = char[World::kTextSize];
using LongText = char[256];  // the file names of "loadwv" and "loadPict"

// A part index of "setparts": a part of the table, or -1 for none.
bool validPart(int index) { return index >= -1 && index < kPartsPerCategory; }

// The commands in the order the reader tests them ("if" and "endif" are the
// reader's own).
constexpr Keyword<SettingsReading> kCommands[] = {
    {"setch", [](SettingsReading& r) {
         const int id = r.value();
         const int x = r.value();
         const int y = r.value();
         const int dr = r.value();
         const int mascot = r.value();
         if (FieldCharacter* c = r.character(id)) {
             c->setVisible("ON");
             c->setTile(x, y);
             c->setMascot(mascot);
             c->setDirection(dr);
         }
     }},
    {"setce", [](SettingsReading& r) {
         const int id = r.value();
         Text label;
         r.text(label);
         if (FieldCharacter* c = r.character(id)) c->setEventLabel(label);
     }},
    {"sette", [](SettingsReading& r) {
         const auto [x, y] = r.numbers<2>();
         Text label;
         r.text(label);
         r.world.tileGrid.setTileEvent(x, y, label);
     }},
    {"int", [](SettingsReading& r) {
         Text name;
         r.text(name);
         r.world.variables.declare(name);
     }},
    {"plus", [](SettingsReading& r) {
         Text name;
         r.text(name);
         r.world.variables.add(name, r.number());
     }},
    {"mul", [](SettingsReading& r) {
         Text name;
         r.text(name);
         r.world.variables.multiply(name, r.number());
     }},
    {"set", [](SettingsReading& r) {
         Text name;
         r.text(name);
         r.world.variables.set(name, r.number());
     }},
    {"setpst", [](SettingsReading& r) { r.world.robotA.setBase(readStatusLine(r.in, true, kBuildFields, 5, 1), 1); }},
    {"setpbmascot", [](SettingsReading& r) {
         const int n = r.number();
         r.world.battle.setPlayerMascot(n);
         r.world.battleMascot = n;
     }},
    {"setpequip", [](SettingsReading& r) {
         const auto [right, left] = r.numbers<2>();
         r.world.robotA.setHandWeapon(0, right);
         r.world.robotA.setHandWeapon(1, left);
     }},
    {"setpitem", [](SettingsReading& r) {
         const int index = r.number();
         r.world.inventory.set(kInventoryItem, index, r.number());
     }},
    {"setpweapon", [](SettingsReading& r) {
         const int index = r.number();
         r.world.inventory.set(kInventoryWeapon, index, r.number());
     }},
    {"setmoney", [](SettingsReading& r) { r.world.inventory.set(kInventoryMoney, 0, r.number()); }},
    {"setenemy", [](SettingsReading& r) {
         Text name;
         r.text(name);
         r.world.encounters.add(name, r.number());
     }},
    {"enemyencounter", [](SettingsReading& r) { r.world.encounterRate = r.number(); }},
    {"setend", [](SettingsReading& r) {
         Text map;
         r.text(map);
         const auto [x, y] = r.numbers<2>();
         sjis::copy(r.world.reviveMap, map);
         r.world.reviveX = x;
         r.world.reviveY = y;
     }},
    {"setmascot", [](SettingsReading& r) {
         const int id = r.value();
         const int n = r.value();
         if (FieldCharacter* c = r.character(id)) c->setMascot(n);
     }},
    {"bgm", [](SettingsReading& r) {
         Text file;
         Text mode;
         r.text(file);
         r.text(mode);
         r.world.fieldBgm.request(file, mode, true);
     }},
    {"big", [](SettingsReading& r) {
         if (FieldCharacter* c = r.character(r.number())) c->setBig(1);
     }},
    {"setrobo", [](SettingsReading& r) {
         Text map;
         r.text(map);
         r.number();
         r.number();
     }},
    {"robomascot", [](SettingsReading& r) { r.number(); }},
    {"sethst", [](SettingsReading& r) { r.world.robotB.setBase(readStatusLine(r.in, true, kBonusFields, 0, 0), 1); }},
    {"setcus", [](SettingsReading& r) {
         const int index = r.number();
         r.world.inventory.add(kInventoryCustomPart, index, r.number());
     }},
    {"robocall", [](SettingsReading& r) { r.number(); }},
    {"light", [](SettingsReading& r) {
         const auto [red, green, blue, alpha] = r.numbers<4>();
         r.world.lightOverlay.set(red, green, blue, alpha);
     }},
    {"loadwv", [](SettingsReading& r) {
         const int slot = r.number();
         LongText file;
         r.text(file);
         loadSoundSlot(file, slot);
     }},
    {"setparts", [](SettingsReading& r) {
         const auto index = r.numbers<kPartCategoryCount>();
         for (int i : index)
             if (!validPart(i)) return;
         Robot& robot = *r.world.currentRobot;
         robot.setPartSlots(index[0], index[1], index[2], index[3], index[4], index[5]);
         RobotStatus status;
         status.clear();
         for (int category = 0; category < kPartCategoryCount; ++category)
             if (index[category] >= 0) r.world.partsTable.applyTo(status, category, index[category], 1);
         robot.setBase(status, 1);
     }},
    {"setname", [](SettingsReading& r) {
         Text name;
         r.text(name);
         RobotStatus status = r.world.currentRobot->baseStatus();
         sjis::copy(status.name, name);
         r.world.currentRobot->setBase(status, 1);
     }},
    {"loadPict", [](SettingsReading& r) {
         const int slot = r.number();
         LongText file;
         r.text(file);
         // The slot's picture is let go of first, as the event command does:
         // a map visited again and again would otherwise hold every one.
         r.world.pictures.remove(slot);
         r.world.pictures.load(slot, file);
     }},
    {"pictPos", [](SettingsReading& r) {
         const auto [slot, x, y] = r.numbers<3>();
         r.world.pictures.setPosition(slot, x, y);
     }},
    {"pictWorld", [](SettingsReading& r) {
         const int slot = r.number();
         r.world.pictures.setWorld(slot, r.number());
     }},
    {"pictVisible", [](SettingsReading& r) {
         const int slot = r.number();
         r.world.pictures.setVisible(slot, r.number() != 0);
     }},
    {"pictSetVector", [](SettingsReading& r) {
         const auto [slot, vx, vy] = r.numbers<3>();
         r.world.pictures.setVector(slot, vx, vy);
     }},
    {"pictMoveVector", [](SettingsReading& r) {
         const int slot = r.number();
         r.world.pictures.setMoving(slot, r.number() != 0);
     }},
    {"bom", [](SettingsReading& r) { r.world.currentRobot->bom = r.number(); }},
    {"fieldName", [](SettingsReading& r) {
         Text name;
         r.text(name);
         sjis::copy(r.world.fieldName, name);
     }},
    {"startAnime", [](SettingsReading& r) { r.world.currentRobot->startAnime = r.number(); }},
    {"victoryAnime", [](SettingsReading& r) { r.world.currentRobot->victoryAnime = r.number(); }},
    {"rain", [](SettingsReading& r) {
         RainSettings& rain = r.world.weather.settings;
         const auto [count, dx, dy, maxAge, length] = r.numbers<5>();
         rain.count = count;
         rain.dx = dx;
         rain.dy = dy;
         rain.maxAge = maxAge;
         rain.length = length;
         static_cast<ScreenEffect&>(r.world.weather).start();
     }},
    {"rainStop", [](SettingsReading& r) { static_cast<ScreenEffect&>(r.world.weather).stop(); }},
    {"pictAlpha", [](SettingsReading& r) {
         const int slot = r.number();
         r.world.pictures.setAlpha(slot, r.number());
     }},
    {"pictBright", [](SettingsReading& r) {
         const auto [slot, red, green, blue] = r.numbers<4>();
         r.world.pictures.setBright(slot, red, green, blue);
     }},
    {"stPict", [](SettingsReading& r) {
         Text file;
         r.text(file);
         sjis::copy(r.world.statusPicture, file);
     }},
};

}  // namespace

void World::readMapSettings(const char* fileName) {
    TokenReader in;
    if (!in.openFile(fileName)) return;
    readMapSettingsFrom(in);
}

void World::readMapSettingsText(const char* data, unsigned long size) {
    TokenReader in;
    in.openMemory(data, size);
    readMapSettingsFrom(in);
}

void World::readMapSettingsFrom(TokenReader& in) {
    SettingsReading reading{{in}, *this};
    int depth = 0;
    while (in.next()) {
        if (in.is("if")) {
            Text left;
            Text op = {};
            Text right;
            reading.text(left);
            // An operator longer than two characters means nothing: false.
            if (in.next() && in.length() <= 2) in.copyText(op, sizeof op);
            reading.text(right);
            if (depth == 0) {
                if (!testCondition(left, op, right)) depth = 1;
            } else {
                ++depth;
            }
        } else if (in.is("endif")) {
            if (depth > 0) --depth;
        } else if (depth == 0) {
            runKeyword(kCommands, reading);
        }
    }
}
