// Every one-frame command, run through real frames: what it changes, and
// that it takes exactly its frame (each script ends with "end", one frame
// more).
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>

#include "app/digits.h"
#include "app/sound.h"
#include "script/event_fixture.h"

namespace {

// One scripted case: the frames framesToWalk must count, checks on the World afterwards, and an
// optional step that prepares the World after newGame and before the script is loaded.
struct Case {
    const char* script;
    int frames;  // until the walk scene is back
    std::function<void(World&)> check;
    std::function<void(World&)> before = nullptr;
};

class CommandEffectsTest : public EventTest {
protected:
    // Each case starts from a fresh newGame, so nothing set by an earlier case carries over;
    // SCOPED_TRACE tags any failure with its script.
    void runCases(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.script);
            newGame();
            if (c.before) c.before(world());
            run(c.script);
            // framesToWalk gives -1 when the scene is still Event after 400 frames, which fails
            // against any expected count.
            EXPECT_EQ(framesToWalk(), c.frames);
            c.check(world());
        }
    }
};

}  // namespace

TEST_F(CommandEffectsTest, VariablesAndConditions) {
    // The frame counts show which commands take a frame. if 5 >= 5 takes four: if, set, endif and
    // end. A false if skips past its matching endif within its own frame, so the nested case takes
    // two. Without an endif nothing is skipped and set still runs. With == the test comes out
    // false. goto lands past its flag in two frames, and a label that is not found just goes on.
    runCases({
        {"set v 4 mul v 3 end", 3, [](World& w) { EXPECT_EQ(w.variables.get("v"), 12); }},
        {"plus v -2 plus w v end", 3,
         [](World& w) {
             EXPECT_EQ(w.variables.get("v"), -2);
             EXPECT_EQ(w.variables.get("w"), -2);  // the amount is a value
         }},
        {"plus nobody 5 if nobody = 0 set v 1 endif end", 5,
         [](World& w) {
             // plus on an undeclared name creates nothing, yet that name reads as 0 in the if, so
             // set runs.
             EXPECT_EQ(w.variables.find("nobody"), -1);
             EXPECT_EQ(w.variables.get("v"), 1);
         }},
        {"if 5 >= 5 set v 1 endif end", 4, [](World& w) { EXPECT_EQ(w.variables.get("v"), 1); }},
        {"if 5 == 5 set v 1 endif end", 2, [](World& w) { EXPECT_EQ(w.variables.get("v"), 0); }},
        {"if 1 = 2 if 1 = 1 set v 1 endif set v 2 endif end", 2,
         [](World& w) { EXPECT_EQ(w.variables.get("v"), 0); }},
        {"if 1 = 2 set v 1 end", 3, [](World& w) { EXPECT_EQ(w.variables.get("v"), 1); }},  // no endif
        {"goto lab set v 1 flag lab end", 2, [](World& w) { EXPECT_EQ(w.variables.get("v"), 0); }},
        {"goto nowhere set v 1 end", 3, [](World& w) { EXPECT_EQ(w.variables.get("v"), 1); }},
    });
}

TEST_F(CommandEffectsTest, InventoryAndMoney) {
    // An item index above the table writes the last item, 299. Counts never drop below 0 and
    // saturate at INT_MAX, since 2147483000 + 5000 would pass 2147483647. Money keeps the same
    // floor and ceiling, setmoney -5 included.
    runCases({
        {"setitem 350 7 end", 2, [](World& w) { EXPECT_EQ(w.inventory.get(kInventoryItem, 299), 7); }},
        {"setitem 5 3 plusitem 5 -10 end", 3, [](World& w) { EXPECT_EQ(w.inventory.get(kInventoryItem, 5), 0); }},
        {"setitem 2 2147483000 plusitem 2 5000 end", 3,
         [](World& w) { EXPECT_EQ(w.inventory.get(kInventoryItem, 2), INT_MAX); }},
        {"setmoney 50 plusmoney -80 end", 3, [](World& w) { EXPECT_EQ(w.inventory.get(kInventoryMoney, 0), 0); }},
        {"setmoney 2147483000 plusmoney 5000 end", 3,
         [](World& w) { EXPECT_EQ(w.inventory.get(kInventoryMoney, 0), INT_MAX); }},
        {"setmoney -5 end", 2, [](World& w) { EXPECT_EQ(w.inventory.get(kInventoryMoney, 0), 0); }},
        {"plusweapon 298 2 plusweapon 298 -1 end", 3,
         [](World& w) { EXPECT_EQ(w.inventory.get(kInventoryWeapon, 298), 1); }},
        {"pluscus 7 4 pluscus money 4 end", 3,
         [](World& w) {
             EXPECT_EQ(w.inventory.get(kInventoryCustomPart, 7), 4);
             EXPECT_EQ(w.inventory.get(kInventoryCustomPart, 0), 4);  // "money" reads as 0
         }},
    });
}

TEST_F(CommandEffectsTest, RobotMascotAndCountdown) {
    // custom writes its values into the base status as given, a negative weight included, on a
    // robot that the before step has reset with init.
    runCases({
        {"custom 10 0 0 0 -5 end", 2,
         [](World& w) {
             EXPECT_EQ(w.robotA.baseStatus().hp, 10);
             EXPECT_EQ(w.robotA.baseStatus().weight, -5);
         },
         [](World& w) { w.robotA.init(); }},
        {"setStatus 100 20 30 40 50 end", 2,
         [](World& w) {
             // After setStatus the five given values are in place and dp and minDp read 5 and 1.
             // The weapon 7 from the before step reads 0, while the name is kept.
             const RobotStatus s = w.robotA.baseStatus();
             EXPECT_EQ(s.hp, 100);
             EXPECT_EQ(s.strength, 20);
             EXPECT_EQ(s.armour, 30);
             EXPECT_EQ(s.mobility, 40);
             EXPECT_EQ(s.weight, 50);
             EXPECT_EQ(s.dp, 5);
             EXPECT_EQ(s.minDp, 1);
             EXPECT_EQ(s.weapon, 0);
             EXPECT_STREQ(s.name, "\203e\203X\203g\215\206" /* テスト号 */);
         },
         [](World& w) {
             RobotStatus base;
             base.hp = 50;
             base.weapon = 7;
             std::strcpy(base.name, "\203e\203X\203g\215\206" /* テスト号 */);
             w.robotA.setBase(base, 1);
         }},
        {"recovery end", 2, [](World& w) { EXPECT_EQ(w.robotA.effectiveStatus().hp, 50); },
         [](World& w) {
             RobotStatus base;
             base.hp = 50;
             w.robotA.setBase(base, 1);
             RobotStatus damage;
             damage.hp = -20;
             w.robotA.applyChange(damage, 0);
             // A failed ASSERT here leaves only this lambda, not the case; when it passes,
             // recovery starts from 30 of 50 hp.
             ASSERT_EQ(w.robotA.effectiveStatus().hp, 30);
         }},
        {"setBmascot 2 end", 2, [](World& w) { EXPECT_EQ(w.battleMascot, 2); }},
        {"settime *later 1 30 end", 2,
         [](World& w) {
             // settime sets countdownState to 1 and stores the label, and getCountdown reports 1
             // minute and 30 seconds.
             EXPECT_EQ(w.countdownState, 1);
             EXPECT_STREQ(w.timerLabel, "*later");
             int m = 0, s = 0, f = 0;
             getCountdown(&m, &s, &f);
             EXPECT_EQ(m, 1);
             EXPECT_EQ(s, 30);
         }},
    });
}

TEST_F(CommandEffectsTest, TilesAndCharacters) {
    // sette clamps its tile to the grid, 400 to 299 and -3 to 0. The grid is indexed [y][x], so
    // sette 3 4 lives at label[4][3].
    runCases({
        {"sette 400 -3 lab end", 2, [](World& w) { EXPECT_STREQ(w.tileGrid.label[0][299], "lab"); }},
        {"sette 3 4 lab delte 3 4 end", 3, [](World& w) { EXPECT_STREQ(w.tileGrid.label[4][3], ""); }},
        {"setce 1 talk end", 2, [](World& w) { EXPECT_STREQ(w.characters[1].label, "talk"); }},
        {"setce 1 talk delce 1 end", 3, [](World& w) { EXPECT_STREQ(w.characters[1].label, ""); }},
        {"setch 1 3 4 2 1 end", 2,
         [](World& w) {
             // setch takes id, tile x, tile y, direction and mascot. It stores pixels at 32 per
             // tile, so 3 becomes 96 and 4 becomes 128, and it makes the character visible.
             const FieldCharacter& c = w.characters[1];
             EXPECT_EQ(c.visible, 1);
             EXPECT_EQ(c.x, 96);
             EXPECT_EQ(c.y, 128);
             EXPECT_EQ(c.direction, 2);
             EXPECT_EQ(c.mascot, 1);
         }},
        {"setch 1 3 4 2 1 delch 1 end", 3, [](World& w) { EXPECT_EQ(w.characters[1].visible, 0); }},
        {"setdr 1 7 setmascot 1 2 end", 3,
         [](World& w) {
             // setdr 1 7 leaves direction 3.
             EXPECT_EQ(w.characters[1].direction, 3);
             EXPECT_EQ(w.characters[1].mascot, 2);
         }},
        {"robocall 1 end", 2, [](World&) {}},
        // Character ids outside 0..63 name no character: one frame, nothing.
        {"setce -1 a setce 64 a delce 70 setch 64 1 1 1 1 delch -2 setdr 64 1 setmascot 99 1 "
         "callch 64 1 1 escapech -1 end",
         10,
         [](World& w) {
             for (const FieldCharacter& c : w.characters) EXPECT_STREQ(c.label, "");
         }},
    });
}

TEST_F(CommandEffectsTest, MessagePlacesAndChoiceSettings) {
    // mesPos up sets y to 30, and low sets x to 80 and y to 350. Each setsel and setsflag list has
    // eight fields, so a b c is followed by five // fields.
    runCases({
        {"mesPos up end", 2, [](World& w) { EXPECT_EQ(w.messageWindow.y, 30); }},
        {"mesPos up mesPos low end", 3,
         [](World& w) {
             EXPECT_EQ(w.messageWindow.x, 80);
             EXPECT_EQ(w.messageWindow.y, 350);
         }},
        {"selectPos -100 50 end", 2,
         [](World& w) {
             EXPECT_EQ(w.selectX, -100);
             EXPECT_EQ(w.selectY, 50);
         }},
        // Offsets far off the screen are limited, so that drawing the list
        // or the save screen there cannot overflow.
        {"selectPos 2147483647 -2147483648 end", 2,
         [](World& w) {
             EXPECT_EQ(w.selectX, 100000);
             EXPECT_EQ(w.selectY, -100000);
         }},
        {"setsnum 3 setsel a b c // // // // // setsflag la lb lc // // // // // end", 4,
         [](World& w) {
             // setsnum sets both itemCount and visibleRows; setsel fills column 0 of texts and
             // setsflag fills column 1.
             EXPECT_EQ(w.choiceList.itemCount, 3);
             EXPECT_EQ(w.choiceList.visibleRows, 3);
             EXPECT_STREQ(w.choiceList.texts[2][0], "c");
             EXPECT_STREQ(w.choiceList.texts[2][1], "lc");
         }},
    });
}

TEST_F(CommandEffectsTest, PicturesStatusLightAndRain) {
    // The sample bitmap is copied as sign.bmp so that loadPict finds a real file.
    copySample("pict_sign.bmp", "sign.bmp");
    runCases({
        {"loadPict 5 sign.bmp pictPos 5 3 4 pictWorld 5 2 pictVisible 5 7 pictSetVector 5 1 -1 "
         "pictMoveVector 5 1 pictAlpha 5 128 pictBright 5 1 2 3 end",
         9,
         [](World& w) {
             // Eight commands and end make nine frames. pictMoveVector sets moving, and the third
             // value of pictBright lands in brightBlue.
             const PictureLayer& p = w.pictures;
             EXPECT_GT(p.image[5], 0);
             EXPECT_GT(p.width[5], 0);
             EXPECT_EQ(p.tileX[5], 3);
             EXPECT_EQ(p.tileY[5], 4);
             EXPECT_EQ(p.world[5], 2);
             EXPECT_EQ(p.visible[5], 1);
             EXPECT_EQ(p.vectorX[5], 1);
             EXPECT_EQ(p.vectorY[5], -1);
             EXPECT_EQ(p.moving[5], 1);
             EXPECT_EQ(p.alpha[5], 128);
             EXPECT_EQ(p.brightBlue[5], 3);
         }},
        {"loadPict 5 sign.bmp pictDel 5 pictVisible 5 1 end", 4,
         [](World& w) {
             // After pictDel the handle is 0 or below, yet pictVisible still stores its flag in
             // the emptied slot.
             EXPECT_LE(w.pictures.image[5], 0);
             EXPECT_EQ(w.pictures.visible[5], 1);
         }},
        {"loadPict 5 missing.bmp end", 2, [](World& w) { EXPECT_EQ(w.pictures.image[5], -1); }},
        // Slots outside 0..299 name no picture: one frame each, nothing else.
        {"loadPict 300 sign.bmp pictPos -1 1 1 pictAlpha 400 1 pictDel -7 end", 5,
         [](World& w) {
             // Not even the nearest slot gets an image, so slots outside the range are not
             // clamped.
             for (int s = 0; s < PictureLayer::kSlotCount; ++s) EXPECT_EQ(w.pictures.image[s], 0);
         }},
        {"stPict sign.bmp end", 2,
         [](World& w) {
             EXPECT_STREQ(w.statusPicture, "sign.bmp");
             // stPict only stores the name. The handle stays 0 until viewStatus runs, as the next
             // case shows with a positive handle.
             EXPECT_EQ(w.statusPictureHandle, 0);
         }},
        {"stPict sign.bmp viewStatus 10 20 0 end", 3,
         [](World& w) {
             EXPECT_EQ(w.statusX, 10);
             EXPECT_EQ(w.statusY, 20);
             EXPECT_EQ(w.statusShown, 0);
             EXPECT_GT(w.statusPictureHandle, 0);
         }},
        // The panel is drawn far off the screen, without overflowing.
        {"viewStatus 2147483647 -2147483648 1 wait 2 end", 5,
         [](World& w) {
             EXPECT_EQ(w.statusX, 100000);
             EXPECT_EQ(w.statusY, -100000);
             EXPECT_EQ(w.statusShown, 1);
         }},
        {"light 10 20 30 40 end", 2,
         [](World& w) {
             EXPECT_EQ(w.lightOverlay.red, 10);
             EXPECT_EQ(w.lightOverlay.alpha, 40);
         }},
        {"rain 3 0 8 9 15 end", 2,
         [](World& w) {
             // The first value of rain is the drop count, limited to 0..kMaxDrops as the last two
             // cases show; the fourth and fifth values go to maxAge and length.
             EXPECT_EQ(w.weather.active, 1);
             EXPECT_EQ(w.weather.dropCount, 3);
             EXPECT_EQ(w.weather.settings.maxAge, 9);
             EXPECT_EQ(w.weather.settings.length, 15);
         }},
        {"rain 3 0 8 9 15 rainStop rainStop end", 4, [](World& w) { EXPECT_EQ(w.weather.active, 0); }},
        {"rain -5 1 1 1 1 end", 2, [](World& w) { EXPECT_EQ(w.weather.dropCount, 0); }},
        {"rain 99999 1 1 1 1 end", 2, [](World& w) { EXPECT_EQ(w.weather.dropCount, WeatherEffect::kMaxDrops); }},
    });
}

TEST_F(CommandEffectsTest, SoundsAndMusic) {
    copySample("kettei.wav", "ding.wav");
    std::size_t before = 0;
    // The sample sound is copied as ding.wav. mark runs as the before step, after newGame, so
    // soundsPlayed counts only the entries this script adds to the shared kit::soundLog.
    auto mark = [&](World&) { before = kit::soundLog().size(); };
    auto soundsPlayed = [&] { return kit::soundLog().size() - before; };
    runCases({
        {"loadwv 3 ding.wav playwv 3 normal playwv 3 wait end", 4,
         [&](World&) {
             EXPECT_GT(getSoundSlot(3), 0);
             // playwv plays the loaded slot both with normal and with wait, which adds two
             // entries. In the next case none of playwv 7, loadwv 100, playwv 3 loud or playwv 150
             // adds any entry.
             ASSERT_EQ(soundsPlayed(), 2u);
             EXPECT_EQ(kit::soundLog().back().file, "ding.wav");
         },
         mark},
        {"loadwv -4 ding.wav end", 2, [](World&) { EXPECT_GT(getSoundSlot(0), 0); }},
        {"playwv 7 normal loadwv 100 ding.wav playwv 3 loud playwv 150 normal end", 5,
         [&](World&) { EXPECT_EQ(soundsPlayed(), 0u); }, mark},
        {"playBGM town.mid end", 2,
         [](World& w) {
             // playBGM stores the file in fieldBgm, and its request is the last one in
             // kit::musicLog.
             EXPECT_STREQ(w.fieldBgm.file, "town.mid");
             ASSERT_FALSE(kit::musicLog().empty());
             EXPECT_EQ(kit::musicLog().back().file, "town.mid");
         }},
    });
}
