#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "field/field_character.h"
#include "field/tile_grid.h"

class TileGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid = std::make_unique<TileGrid>();
        characters = std::make_unique<FieldCharacter[]>(64);
        grid->clear();
        for (int k = 0; k < 64; ++k) {
            characters[k].reset();
            grid->setCharacter(&characters[k], k);
        }
    }
    void TearDown() override {
        for (int k = 0; k < 64; ++k) characters[k].reset();
    }
    // Shows character k at a pixel position.
    void place(int k, int px, int py, bool big = false) {
        characters[k].setVisible("ON");
        characters[k].x = px;
        characters[k].y = py;
        characters[k].setBig(big ? 1 : 0);
    }
    std::string eventAt(int x, int y) {
        char out[64] = "stale";
        grid->getTileEvent(x, y, out);
        return out;
    }

    std::unique_ptr<TileGrid> grid;
    std::unique_ptr<FieldCharacter[]> characters;
};

TEST_F(TileGridTest, TileEventsAreClampedAndHiddenWhileDone) {
    grid->setTileEvent(300, -5, "a");
    EXPECT_EQ(std::string(grid->label[0][299]), "a");
    EXPECT_EQ(eventAt(299, 0), "a");

    grid->setTileEvent(4, 5, "door");
    grid->setDone(4, 5);
    EXPECT_EQ(eventAt(4, 5), "");
    grid->clearDone(4, 5);
    EXPECT_EQ(eventAt(4, 5), "door");
    grid->setDone(4, 5);
    grid->clearAllDone();
    EXPECT_EQ(eventAt(4, 5), "door");

    // An empty label never yields an event, whatever its done flag.
    grid->setTileEvent(4, 5, "");
    EXPECT_EQ(eventAt(4, 5), "");

    // setDone clamps onto the edge.
    grid->setTileEvent(299, 299, "corner");
    grid->setDone(1000, 1000);
    EXPECT_EQ(eventAt(299, 299), "");
}

TEST_F(TileGridTest, ReadsAndWritesOutsideTheGridAreHarmless) {
    grid->setTileEvent(0, 0, "edge");
    EXPECT_EQ(eventAt(-1, 0), "");
    EXPECT_EQ(eventAt(0, 300), "");
    grid->setDone(0, 0);
    grid->clearDone(-1, 0);  // does nothing
    grid->clearDone(300, 300);
    EXPECT_EQ(grid->done[0][0], 1);
}

TEST_F(TileGridTest, OccupancyFollowsVisibleCharactersHigherIndexWinning) {
    place(3, 64, 96);
    place(7, 64, 96);
    EXPECT_EQ(grid->characterAt(2, 3), 7);
    characters[7].setVisible("OFF");
    EXPECT_EQ(grid->characterAt(2, 3), 3);  // lookups see the present state
    characters[3].setVisible("OFF");
    EXPECT_EQ(grid->characterAt(2, 3), -1);

    // Between tiles: the tile holding the top-left pixel.
    place(1, 60, 0);  // walking right from tile 1 to 2
    EXPECT_EQ(grid->characterAt(1, 0), 1);
    EXPECT_EQ(grid->characterAt(2, 0), -1);
    place(1, 36, 0);  // walking left from tile 2 to 1
    EXPECT_EQ(grid->characterAt(1, 0), 1);
}

TEST_F(TileGridTest, BigCharactersCoverTwoByTwoAndStopAtTheGridEdge) {
    place(5, 64, 96, true);
    for (auto [x, y] : {std::pair{2, 3}, {3, 3}, {2, 4}, {3, 4}}) {
        EXPECT_EQ(grid->characterAt(x, y), 5) << x << "," << y;
    }
    EXPECT_EQ(grid->characterAt(4, 3), -1);

    // On the last row and column only the cell inside the grid is covered.
    place(6, 299 * 32, 299 * 32, true);
    EXPECT_EQ(grid->characterAt(299, 299), 6);
    // Writing past the table would land in the done flags that follow it.
    EXPECT_EQ(grid->done[0][0], 0);
    EXPECT_EQ(grid->done[0][299], 0);
    EXPECT_EQ(grid->done[1][0], 0);
}

TEST_F(TileGridTest, LookAtRemembersTheLastLookAndCharacterAtDoesNot) {
    place(2, 32, 32);
    EXPECT_EQ(grid->lastLookedAt(), -1);
    EXPECT_EQ(grid->lookAt(1, 1), 2);
    EXPECT_EQ(grid->lastLookedAt(), 2);
    EXPECT_EQ(grid->characterAt(5, 5), -1);
    EXPECT_EQ(grid->lastLookedAt(), 2);
    EXPECT_EQ(grid->lookAt(-1, 5), -1);
    EXPECT_EQ(grid->lastLookedAt(), -1);
    EXPECT_EQ(grid->characterAt(1, 1), 2);
    EXPECT_EQ(grid->lastLookedAt(), -1);

    grid->lookAt(1, 1);
    grid->clear();
    EXPECT_EQ(grid->lastLookedAt(), -1);
}
