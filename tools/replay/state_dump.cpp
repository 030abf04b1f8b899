/*
 * dumpState builds the top-level JSON for one frame: the frame number, exit information, frame
 * time, the game's menus, the World, and the kit's sound and music logs. The list, message and BGM
 * dumpers shared with dump_world and dump_battle also live here. All text is converted from
 * Shift-JIS to UTF-8.
 */
#include "state_dump.h"

#include "app/game.h"
#include "app/main_loop.h"
#include "app/message_window.h"
#include "app/sjis.h"
#include "app/sound.h"
#include "dump_world.h"
#include "platform/kit_headless.h"

using nlohmann::json;

json dumpSelectList(const SelectList& list) {
    json rows = json::array();
    // Only the first column of each row is written.
    for (int r = 0; r < list.itemCount; ++r) rows.push_back(sjis::toUtf8(list.texts[r][0]));
    return {{"rows", rows}, {"cursor", list.cursor}, {"top", list.top}};
}

json dumpListCells(const SelectList& list) {
    json rows = json::array();
    // Rows and columns are limited to kRows and kColumns, while "itemCount" still reports the
    // list's own count.
    for (int r = 0; r < list.itemCount && r < SelectList::kRows; ++r) {
        json cells = json::array();
        for (int c = 0; c < list.columns && c < SelectList::kColumns; ++c)
            cells.push_back(sjis::toUtf8(list.texts[r][c]));
        rows.push_back(cells);
    }
    return {{"rows", rows}, {"cursor", list.cursor}, {"top", list.top}, {"itemCount", list.itemCount}};
}

json dumpChoiceList(const SelectList& list) {
    json rows = json::array();
    for (int row = 0; row < list.itemCount && row < SelectList::kRows; ++row) {
        // Column 0 is written as the text and column 1 as the label.
        rows.push_back({{"text", sjis::toUtf8(list.texts[row][0])}, {"label", sjis::toUtf8(list.texts[row][1])}});
    }
    return {{"rows", rows}, {"cursor", list.cursor}, {"itemCount", list.itemCount}};
}

json dumpMessage(const MessageWindow& window) {
    json lines = json::array();
    for (const auto& line : window.shown) lines.push_back(sjis::toUtf8(line));
    return {{"lines", lines}, {"done", window.done}, {"x", window.x}, {"y", window.y}};
}

json dumpBgm(const BgmPlayer& player) { return {{"file", sjis::toUtf8(player.file)}, {"once", player.once}}; }

namespace {

json dumpGame() {
    return {{"state", game.state},
            {"exitRequested", game.exitRequested},
            {"titleMenu", dumpSelectList(game.titleMenu)},
            {"slotList", dumpSelectList(game.slotList)}};
}

json dumpLogs(json& state) {
    json sounds = json::array();
    // Each sound entry is a two-element array [frame, file]; music entries add the type as a third
    // element.
    for (const auto& entry : kit::soundLog()) sounds.push_back({entry.frame, sjis::toUtf8(entry.file)});
    json music = json::array();
    for (const auto& entry : kit::musicLog()) music.push_back({entry.frame, sjis::toUtf8(entry.file), entry.type});
    state["soundLog"] = sounds;
    state["musicLog"] = music;
    // The logs are added to state in place; dumpState ignores the returned copy.
    return state;
}

}  // namespace

json dumpState(int frame, bool exited, int exitCode) {
    // The world is taken from the global game object.
    json state = {{"frame", frame},
                  {"exited", exited},
                  {"exitCode", exitCode},
                  {"frameTime", getFrameTime()},
                  {"game", dumpGame()},
                  {"world", dumpWorld(game.world)}};
    dumpLogs(state);
    return state;
}
