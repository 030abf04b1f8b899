// Fast: an enemy file "%s.ene" set up as the battle's opponent (its enemy
// part and its battle events are read), with no frame of the battle played.
// The reader takes a file name, so the input is written once to the private
// folder. The game is built once; after each input an empty enemy file is
// set up, which releases what the input's set-up made (its battle event
// lines, its background pictures) within the input's own run.
#include <cstddef>
#include <cstdint>

#include "app/game.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::startBare([] {
        game.world.init();
        game.world.battle.setPlayerRobot(game.world.currentRobot);
        fuzz::addBaseFile("empty.ene", "");
    });
    fuzz::writeFile("fuzz.ene", data, size);
    Battle& battle = game.world.battle;
    battle.loadEnemy("fuzz.ene");
    battle.loadEnemy("empty.ene");
    fuzz::newRun();
    return 0;
}
