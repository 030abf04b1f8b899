/*
 * Gives every WorldTest a single World and writes map text with a chosen size and wall tiles.
 */
#include "support/world_fixture.h"

#include <set>

World& WorldTest::world() {
    // The World is created on the first call and never deleted, so its state carries over between
    // tests that use it.
    static World* shared = new World();
    return *shared;
}

std::string WorldTest::mapText(int width, int height, const std::vector<std::pair<int, int>>& walls) {
    std::set<std::pair<int, int>> wallSet(walls.begin(), walls.end());
    std::string text = "0 " + std::to_string(width) + " " + std::to_string(height) + "\n";
    // Both layers, column by column.
    for (int x = 0; x < width; ++x) {
        // Each line is one column x; "50 " marks a listed wall at (x, y). The set ignores
        // duplicate wall entries.
        for (int y = 0; y < height; ++y) text += wallSet.count({x, y}) ? "50 " : "0 ";
        text += "\n";
    }
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) text += "0 ";
        text += "\n";
    }
    return text;
}
