// The scene "Event": one method of the current script per frame.
//
// The keyword at the program counter picks its handler from one table, in a
// fixed order; each handler draws the field, acts, and either finishes its
// method (the next one runs in the next frame) or keeps it, counting its
// progress in methodStep.
#include <cstring>

#include "field/world.h"

namespace {

using Handler = void (World::*)();

struct Command {
    const char* keyword;
    Handler handler;
};

constexpr Command kCommands[] = {
    {"flag", &World::cmdFlag},
    {"end", &World::cmdEnd},
    {"mes", &World::cmdMes},
    {"sette", &World::cmdSette},
    {"delte", &World::cmdDelte},
    {"if", &World::cmdIf},
    {"endif", &World::cmdEndif},
    {"mv", &World::cmdMv},
    {"setce", &World::cmdSetce},
    {"setch", &World::cmdSetch},
    {"delch", &World::cmdDelch},
    {"mvch", &World::cmdMvch},
    {"goto", &World::cmdGoto},
    {"setsnum", &World::cmdSetsnum},
    {"setsel", &World::cmdSetsel},
    {"setsflag", &World::cmdSetsflag},
    {"select", &World::cmdSelect},
    {"set", &World::cmdSet},
    {"plus", &World::cmdPlus},
    {"mul", &World::cmdMul},
    {"delce", &World::cmdDelce},
    {"battle", &World::cmdBattle},
    {"setitem", &World::cmdSetitem},
    {"plusitem", &World::cmdPlusitem},
    {"setmoney", &World::cmdSetmoney},
    {"plusmoney", &World::cmdPlusmoney},
    {"settime", &World::cmdSettime},
    {"light", &World::cmdLight},
    {"custom", &World::cmdCustom},
    {"recovery", &World::cmdRecovery},
    {"save", &World::cmdSave},
    {"pluscus", &World::cmdPluscus},
    {"robocall", &World::cmdRobocall},
    {"callch", &World::cmdCallch},
    {"escapech", &World::cmdEscapech},
    {"setdr", &World::cmdSetdr},
    {"plusweapon", &World::cmdPlusweapon},
    {"wait", &World::cmdWait},
    {"maint", &World::cmdMaint},
    {"playwv", &World::cmdPlaywv},
    {"pictPos", &World::cmdPictPos},
    {"pictVisible", &World::cmdPictVisible},
    {"playBGM", &World::cmdPlayBGM},
    {"shake", &World::cmdShake},
    {"setmascot", &World::cmdSetmascot},
    {"mesPos", &World::cmdMesPos},
    {"pictWorld", &World::cmdPictWorld},
    {"viewStatus", &World::cmdViewStatus},
    {"pictSetVector", &World::cmdPictSetVector},
    {"pictMoveVector", &World::cmdPictMoveVector},
    {"rain", &World::cmdRain},
    {"rainStop", &World::cmdRainStop},
    {"button", &World::cmdButton},
    {"loadPict", &World::cmdLoadPict},
    {"pictDel", &World::cmdPictDel},
    {"selectPos", &World::cmdSelectPos},
    {"loadwv", &World::cmdLoadwv},
    {"pictAlpha", &World::cmdPictAlpha},
    {"setBmascot", &World::cmdSetBmascot},
    {"setStatus", &World::cmdSetStatus},
    {"pictBright", &World::cmdPictBright},
    {"stPict", &World::cmdStPict},
    {"gameEnd", &World::cmdGameEnd},
};

}  // namespace

void World::runMethod() {
    char method[EventScript::kTextSize];
    currentScript->getMethod(method);
    for (const Command& command : kCommands) {
        if (std::strcmp(method, command.keyword) == 0) {
            (this->*command.handler)();
            return;
        }
    }
    // Only the empty slots after a script's last method hold no keyword: a
    // script that runs past its end ends its event there, as "end" would.
    cmdEnd();
}
