// JSON picture of the battle for the replay tool's state dump: phases and
// steps, battle events, lists, charge box, message, actions, enemy AI,
// robots, background layers and the number popup. Texts are converted from
// Shift-JIS to UTF-8; gauges and layer positions keep full precision.
#pragma once

#include <nlohmann/json.hpp>

class Battle;

nlohmann::json dumpBattle(const Battle& battle);
