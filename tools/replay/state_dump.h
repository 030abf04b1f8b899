// Builds the JSON picture of the game's state that the replay tool writes.
#pragma once

#include <nlohmann/json.hpp>

struct SelectList;

nlohmann::json dumpSelectList(const SelectList& list);
// The whole state: frame, game, world as far as it exists, and the logs.
nlohmann::json dumpState(int frame, bool exited, int exitCode);
