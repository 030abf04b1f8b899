// The map settings file "%s.set": commands run once while a map loads.
//
// Tokens are read one at a time. A keyword reads its arguments and acts at
// once; any other token is passed over. Inside a false "if" block every
// token is passed over on its own, keywords and their arguments alike, so
// only the words "if" and "endif" still count there (a nested "if" raises
// the skip depth whatever its condition).
#include <cstring>

#include "app/sjis.h"
#include "app/sound.h"
#include "field/world.h"
#include "robots/token_reader.h"

namespace {

// Argument readers. A command cut short by the end of the file takes 0 and
// empty texts for what is missing.
int readD(TokenReader& in) {
    int v = 0;
    in.readInt(v);
    return v;
}

template <std::size_t N>
void readS(TokenReader& in, char (&out)[N]) {
    std::memset(out, 0, N);
    in.readText(out);
}

bool validCharacter(int id) { return id >= 0 && id < field::kCharacterCount; }

// A part index of "setparts": a part of the table, or -1 for none.
bool validPart(int index) { return index >= -1 && index < kPartsPerCategory; }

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
    int depth = 0;
    char s1[kTextSize];
    char s2[kTextSize];
    char s3[kTextSize];
    char s5[kTextSize];
    char longName[256];

    // An "E" argument: a value word, a variable or a number.
    auto readE = [&]() {
        readS(in, s5);
        return evalValue(s5);
    };

    while (in.next()) {
        if (in.is("if")) {
            readS(in, s1);
            // An operator longer than two characters means nothing: false.
            std::memset(s2, 0, sizeof s2);
            if (in.next() && in.length() <= 2) in.copyText(s2, sizeof s2);
            readS(in, s3);
            if (depth == 0) {
                if (!testCondition(s1, s2, s3)) depth = 1;
            } else {
                ++depth;
            }
            continue;
        }
        if (in.is("endif")) {
            if (depth > 0) --depth;
            continue;
        }
        if (depth > 0) continue;

        if (in.is("setch")) {
            const int id = readE();
            const int x = readE();
            const int y = readE();
            const int dr = readE();
            const int mascot = readE();
            if (validCharacter(id)) {
                FieldCharacter& c = characters[id];
                c.setVisible("ON");
                c.setTile(x, y);
                c.setMascot(mascot);
                c.setDirection(dr);
            }
        } else if (in.is("setce")) {
            const int id = readE();
            readS(in, s1);
            if (validCharacter(id)) characters[id].setEventLabel(s1);
        } else if (in.is("sette")) {
            const int x = readD(in);
            const int y = readD(in);
            readS(in, s1);
            tileGrid.setTileEvent(x, y, s1);
        } else if (in.is("int")) {
            readS(in, s1);
            variables.declare(s1);
        } else if (in.is("plus")) {
            readS(in, s1);
            variables.add(s1, readD(in));
        } else if (in.is("mul")) {
            readS(in, s1);
            variables.multiply(s1, readD(in));
        } else if (in.is("set")) {
            readS(in, s1);
            variables.set(s1, readD(in));
        } else if (in.is("setpst")) {
            RobotStatus status;
            status.clear();
            readS(in, status.name);
            status.hp = readD(in);
            status.strength = readD(in);
            status.armour = readD(in);
            status.mobility = readD(in);
            status.weight = readD(in);
            status.dp = 5;
            status.minDp = 1;
            robotA.setBase(status, 1);
        } else if (in.is("setpbmascot")) {
            const int n = readD(in);
            battle.setPlayerMascot(n);
            battleMascot = n;
        } else if (in.is("setpequip")) {
            const int right = readD(in);
            const int left = readD(in);
            robotA.setHandWeapon(0, right);
            robotA.setHandWeapon(1, left);
        } else if (in.is("setpitem")) {
            const int index = readD(in);
            inventory.set(kInventoryItem, index, readD(in));
        } else if (in.is("setpweapon")) {
            const int index = readD(in);
            inventory.set(kInventoryWeapon, index, readD(in));
        } else if (in.is("setmoney")) {
            inventory.set(kInventoryMoney, 0, readD(in));
        } else if (in.is("setenemy")) {
            readS(in, s1);
            encounters.add(s1, readD(in));
        } else if (in.is("enemyencounter")) {
            encounterRate = readD(in);
        } else if (in.is("setend")) {
            readS(in, s1);
            const int x = readD(in);
            const int y = readD(in);
            sjis::copy(reviveMap, s1);
            reviveX = x;
            reviveY = y;
        } else if (in.is("setmascot")) {
            const int id = readE();
            const int n = readE();
            if (validCharacter(id)) characters[id].setMascot(n);
        } else if (in.is("bgm")) {
            readS(in, s1);
            readS(in, s2);
            fieldBgm.request(s1, s2, true);
        } else if (in.is("big")) {
            const int id = readD(in);
            if (validCharacter(id)) characters[id].setBig(1);
        } else if (in.is("setrobo")) {
            in.skip(3);
        } else if (in.is("robomascot")) {
            in.skip(1);
        } else if (in.is("sethst")) {
            RobotStatus status;
            status.clear();
            readS(in, status.name);
            status.hp = readD(in);
            status.weight = readD(in);
            status.power = readD(in);
            status.defenth = readD(in);
            status.speed = readD(in);
            robotB.setBase(status, 1);
        } else if (in.is("setcus")) {
            const int index = readD(in);
            inventory.add(kInventoryCustomPart, index, readD(in));
        } else if (in.is("robocall")) {
            in.skip(1);
        } else if (in.is("light")) {
            const int r = readD(in);
            const int g = readD(in);
            const int b = readD(in);
            const int alpha = readD(in);
            lightOverlay.set(r, g, b, alpha);
        } else if (in.is("loadwv")) {
            const int slot = readD(in);
            readS(in, longName);
            loadSoundSlot(longName, slot);
        } else if (in.is("setparts")) {
            int index[kPartCategoryCount];
            bool valid = true;
            for (int& i : index) {
                i = readD(in);
                valid = valid && validPart(i);
            }
            if (valid) {
                currentRobot->setPartSlots(index[0], index[1], index[2], index[3], index[4], index[5]);
                RobotStatus status;
                status.clear();
                int a = 0, b = 0, c = 0;
                if (index[kPartSensor] >= 0) {
                    partsTable.sensorValues(index[kPartSensor], a, b);
                    status.sensor += a;
                    status.weight += b;
                }
                if (index[kPartBattery] >= 0) {
                    partsTable.batteryValues(index[kPartBattery], a, b, c);
                    status.dp += a;
                    status.minDp += b;
                    status.weight += c;
                }
                if (index[kPartCaul] >= 0) {
                    partsTable.caulValues(index[kPartCaul], a, b, c);
                    status.hp += a;
                    status.armour += b;
                    status.weight += c;
                }
                if (index[kPartArmMortor] >= 0) {
                    partsTable.armMortorValues(index[kPartArmMortor], a, b);
                    status.strength += a;
                    status.weight += b;
                }
                if (index[kPartHand] >= 0) {
                    partsTable.handValues(index[kPartHand], a, b, c);
                    status.weight += c;
                }
                if (index[kPartLegMortor] >= 0) {
                    partsTable.legMortorValues(index[kPartLegMortor], a, b);
                    status.mobility += a;
                    status.weight += b;
                }
                currentRobot->setBase(status, 1);
            }
        } else if (in.is("setname")) {
            readS(in, s1);
            RobotStatus status = currentRobot->baseStatus();
            sjis::copy(status.name, s1);
            currentRobot->setBase(status, 1);
        } else if (in.is("loadPict")) {
            const int slot = readD(in);
            readS(in, longName);
            pictures.load(slot, longName);
        } else if (in.is("pictPos")) {
            const int slot = readD(in);
            const int x = readD(in);
            const int y = readD(in);
            pictures.setPosition(slot, x, y);
        } else if (in.is("pictWorld")) {
            const int slot = readD(in);
            pictures.setWorld(slot, readD(in));
        } else if (in.is("pictVisible")) {
            const int slot = readD(in);
            pictures.setVisible(slot, readD(in) != 0);
        } else if (in.is("pictSetVector")) {
            const int slot = readD(in);
            const int vx = readD(in);
            const int vy = readD(in);
            pictures.setVector(slot, vx, vy);
        } else if (in.is("pictMoveVector")) {
            const int slot = readD(in);
            pictures.setMoving(slot, readD(in) != 0);
        } else if (in.is("bom")) {
            currentRobot->bom = readD(in);
        } else if (in.is("fieldName")) {
            readS(in, s1);
            sjis::copy(fieldName, s1);
        } else if (in.is("startAnime")) {
            currentRobot->startAnime = readD(in);
        } else if (in.is("victoryAnime")) {
            currentRobot->victoryAnime = readD(in);
        } else if (in.is("rain")) {
            const int count = readD(in);
            const int dx = readD(in);
            const int dy = readD(in);
            const int maxAge = readD(in);
            const int length = readD(in);
            weather.settings.count = count;
            weather.settings.dx = dx;
            weather.settings.dy = dy;
            weather.settings.maxAge = maxAge;
            weather.settings.length = length;
            ScreenEffect& effect = weather;
            effect.start();
        } else if (in.is("rainStop")) {
            ScreenEffect& effect = weather;
            effect.stop();
        } else if (in.is("pictAlpha")) {
            const int slot = readD(in);
            pictures.setAlpha(slot, readD(in));
        } else if (in.is("pictBright")) {
            const int slot = readD(in);
            const int r = readD(in);
            const int g = readD(in);
            const int b = readD(in);
            pictures.setBright(slot, r, g, b);
        } else if (in.is("stPict")) {
            readS(in, s1);
            sjis::copy(statusPicture, s1);
        }
    }
}
