// Builds the JSON picture of the game's state that the replay tool writes.
#pragma once

#include <nlohmann/json.hpp>

struct SelectList;
struct MessageWindow;
struct BgmPlayer;

// {"rows": [column 0 of each row], "cursor", "top"}
nlohmann::json dumpSelectList(const SelectList& list);
// {"rows": the texts of each row's shown cells, "cursor", "top", "itemCount"}
nlohmann::json dumpListCells(const SelectList& list);
// {"rows": [{"text": column 0, "label": column 1}], "cursor", "itemCount"}
nlohmann::json dumpChoiceList(const SelectList& list);
// {"lines": the lines as revealed so far, "done", "x", "y"}
nlohmann::json dumpMessage(const MessageWindow& window);
// {"file", "once"}
nlohmann::json dumpBgm(const BgmPlayer& player);
// The whole state: frame, game, world as far as it exists, and the logs.
nlohmann::json dumpState(int frame, bool exited, int exitCode);
