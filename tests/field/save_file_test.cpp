// The save file: where each block lies, a save loaded back over a new game,
// and files that are short, foreign or cannot be written.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/sjis.h"
#include "field/save_file.h"
#include "robots/byte_io.h"
#include "script/event_fixture.h"

namespace {

class SaveFileTest : public EventTest {
protected:
    std::vector<uint8_t> readAll(const std::string& name) {
        std::ifstream in(dir_ + "/" + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void writeBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
        writeFile(name, std::string(bytes.begin(), bytes.end()));
    }

    // A game with something in every saved block; the player stands
    // between tiles (7, 3) and (8, 3).
    void makeProgress() {
        World& w = world();
        sjis::copy(w.fieldName, "\215`\222\254" /* 港町 */);
        w.variables.set("w", -7);
        sjis::copy(w.robotA.base.name, "\220\302\202\242\213@\221\314" /* 青い機体 */);
        w.robotA.change.hp = -12;
        w.robotA.parts.set(kPartCaul, 299);
        w.robotB.base.hp = 55;
        w.inventory.set(kInventoryMoney, 0, 1234);
        w.inventory.set(kInventoryItem, 4, 2);
        w.inventory.parts.counts[kPartLegMortor][299] = 9;
        w.characters[0].x = 7 * 32 + 12;
        w.characters[0].y = 3 * 32;
        w.characters[0].setDirection(3);
        w.characters[0].setMascot(2);
        sjis::copy(w.statusPicture, "red.bmp");
        w.battleMascot = 4;
    }
};

std::string textAt(const std::vector<uint8_t>& b, std::size_t at) {
    return std::string(reinterpret_cast<const char*>(&b[at]), strnlen(reinterpret_cast<const char*>(&b[at]), 64));
}

int intAt(const std::vector<uint8_t>& b, std::size_t at) { return byteio::getInt32(&b[at]); }

}  // namespace

TEST_F(SaveFileTest, BlocksLieAtTheirOffsets) {
    makeProgress();
    ASSERT_TRUE(world().save("save0.sv"));
    const std::vector<uint8_t> b = readAll("save0.sv");
    ASSERT_EQ(b.size(), 32412u);

    EXPECT_EQ(textAt(b, 0), "\215`\222\254" /* 港町 */);
    // Variables: 300 values, then 300 names; "w" is the second declared.
    EXPECT_EQ(intAt(b, 64 + 4), -7);
    EXPECT_EQ(textAt(b, 64 + 1200 + 64), "w");
    // Robots: base name at 20 + 76, change HP at 200 + 140, caul slot at 380 + 8.
    EXPECT_EQ(textAt(b, 20464 + 96), "\220\302\202\242\213@\221\314" /* 青い機体 */);
    EXPECT_EQ(intAt(b, 20464 + 340), -12);
    EXPECT_EQ(intAt(b, 20464 + 388), 299);
    EXPECT_EQ(intAt(b, 20960 + 160), 55);
    EXPECT_EQ(intAt(b, 21456), 0);  // walk mascot
    // Inventory: items at 2400, money at 3600, owned parts from 3604.
    EXPECT_EQ(intAt(b, 21460 + 2400 + 4 * 4), 2);
    EXPECT_EQ(intAt(b, 21460 + 3600), 1234);
    EXPECT_EQ(intAt(b, 21460 + 3604 + (5 * 300 + 299) * 4), 9);
    EXPECT_EQ(textAt(b, 32264), "start");
    EXPECT_EQ(intAt(b, 32328), 7);  // the pixel position truncated to its tile
    EXPECT_EQ(intAt(b, 32332), 3);
    EXPECT_EQ(intAt(b, 32336), 3);
    EXPECT_EQ(intAt(b, 32340), 2);
    EXPECT_EQ(textAt(b, 32344), "red.bmp");
    EXPECT_EQ(intAt(b, 32408), 4);
    // Texts are zero-filled after their end.
    EXPECT_EQ(b[32264 + 63], 0);
}

TEST_F(SaveFileTest, LoadingRestoresTheSavedGameOverANewOne) {
    makeProgress();
    ASSERT_TRUE(world().save("save1.sv"));
    newGame();
    World& w = world();
    ASSERT_EQ(w.inventory.get(kInventoryMoney, 0), 0);

    ASSERT_TRUE(w.load("save1.sv"));
    EXPECT_STREQ(w.fieldName, "\215`\222\254" /* 港町 */);
    EXPECT_EQ(w.variables.get("w"), -7);
    EXPECT_STREQ(w.robotA.base.name, "\220\302\202\242\213@\221\314" /* 青い機体 */);
    EXPECT_EQ(w.robotA.change.hp, -12);
    EXPECT_EQ(w.robotA.parts.get(kPartCaul), 299);
    EXPECT_EQ(w.robotB.base.hp, 55);
    EXPECT_EQ(w.inventory.get(kInventoryMoney, 0), 1234);
    EXPECT_EQ(w.inventory.get(kInventoryItem, 4), 2);
    EXPECT_EQ(w.inventory.parts.counts[kPartLegMortor][299], 9);
    EXPECT_STREQ(w.mapName, "start");
    EXPECT_STREQ(w.sceneName, "Walk");
    // The saved tile wins over the map settings' "setch 0 5 5".
    EXPECT_EQ(w.characters[0].x, 7 * 32);
    EXPECT_EQ(w.characters[0].y, 3 * 32);
    EXPECT_EQ(w.characters[0].getDirection(), 3);
    EXPECT_EQ(w.characters[0].getMascot(), 2);
    EXPECT_STREQ(w.statusPicture, "red.bmp");
    EXPECT_EQ(w.battleMascot, 4);
    EXPECT_EQ(w.currentRobot, &w.robotA);
    EXPECT_STREQ(w.reviveMap, "start");
}

TEST_F(SaveFileTest, ShortOrMissingFilesChangeNothing) {
    makeProgress();
    ASSERT_TRUE(world().save("save2.sv"));
    std::vector<uint8_t> b = readAll("save2.sv");
    b.pop_back();
    writeBytes("save3.sv", b);
    writeBytes("save4.sv", {});
    for (const char* name : {"save3.sv", "save4.sv", "save5.sv"}) {
        SCOPED_TRACE(name);
        newGame();
        EXPECT_FALSE(world().load(name));
        EXPECT_STREQ(world().fieldName, "");
        EXPECT_EQ(world().inventory.get(kInventoryMoney, 0), 0);
        EXPECT_EQ(world().characters[0].x, 5 * 32);
    }
}

TEST_F(SaveFileTest, ForeignBytesStayInsideTheTables) {
    // Files of the right size made of one byte: every int is -1 (0xff) or
    // huge (0x7f), and no text has an end.
    for (uint8_t fill : {uint8_t{0xff}, uint8_t{0x7f}}) {
        SCOPED_TRACE(static_cast<int>(fill));
        writeBytes("save6.sv", std::vector<uint8_t>(savefile::kFileSize, fill));
        newGame();
        World& w = world();
        ASSERT_TRUE(w.load("save6.sv"));
        EXPECT_EQ(std::strlen(w.fieldName), 63u);
        EXPECT_EQ(std::strlen(w.mapName), 63u);
        EXPECT_EQ(std::strlen(w.statusPicture), 63u);
        EXPECT_EQ(std::strlen(w.variables.name[299]), 63u);
        for (const Robot* r : {&w.robotA, &w.robotB}) {
            EXPECT_EQ(std::strlen(r->base.name), 63u);
            EXPECT_EQ(std::strlen(r->change.condition), 63u);
            for (int k = 0; k < kPartCategoryCount; ++k) EXPECT_EQ(r->parts.get(k), -1);
            for (int v : {r->rightWeapon, r->leftWeapon, r->base.weapon, r->bom, r->startAnime, r->victoryAnime,
                          r->myTurnAni}) {
                EXPECT_GE(v, 0);
                EXPECT_LE(v, 299);
            }
        }
        const FieldCharacter& p = w.characters[0];
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, 299 * 32);
        EXPECT_GE(p.getDirection(), 0);
        EXPECT_LE(p.getDirection(), 3);
        EXPECT_GE(p.getMascot(), 0);
        EXPECT_LE(p.getMascot(), 299);
        // The loaded game can be written back.
        EXPECT_TRUE(w.save("save7.sv"));
        EXPECT_EQ(readAll("save7.sv").size(), savefile::kFileSize);
    }
}

TEST_F(SaveFileTest, ASaveThatCannotBeWrittenIsNotReported) {
    std::filesystem::create_directory(dir_ + "/save0.sv");
    EXPECT_FALSE(world().save("save0.sv"));
    EXPECT_FALSE(world().save("nofolder/save0.sv"));
}
