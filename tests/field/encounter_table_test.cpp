#include "field/encounter_table.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// A scripted random source: hands out the queued draws in order and
// remembers the bounds it was asked for.
std::vector<int> gDraws;
std::vector<int> gBounds;
int scripted(int n) {
    gBounds.push_back(n);
    int value = gDraws.empty() ? 0 : gDraws.front();
    if (!gDraws.empty()) gDraws.erase(gDraws.begin());
    return value;
}

std::string pickWith(const EncounterTable& table, std::vector<int> draws) {
    gDraws = std::move(draws);
    gBounds.clear();
    return table.pick(scripted);
}

}  // namespace

TEST(EncounterTable, PickScoresEveryEntryOnceAndTakesTheBest) {
    struct Case {
        std::vector<std::pair<const char*, int>> entries;
        std::vector<int> draws;
        const char* want;
    };
    const Case cases[] = {
        {{{"A", 0}, {"B", 0}}, {70, 30}, "A"},
        {{{"A", 0}, {"B", 0}}, {30, 70}, "B"},
        {{{"A", 0}, {"B", 0}}, {50, 50}, "B"},              // ties go to the later entry
        {{{"A", 0}, {"B", 101}}, {100, 0}, "B"},
        {{{"A", -200}, {"B", -300}}, {100, 100}, "A"},      // nothing reaches 0: entry 0
        {{{"A", -300}, {"B", -100}}, {100, 100}, "B"},      // a score of exactly 0 wins
        {{{"A", 10}, {"B", 5}, {"C", 0}}, {20, 25, 30}, "C"},
        {{{"A", INT_MAX}, {"B", INT_MAX}}, {100, 0}, "B"},  // scores saturate, then tie
    };
    for (const Case& c : cases) {
        EncounterTable table;
        table.clear();
        for (const auto& [name, weight] : c.entries) table.add(name, weight);
        std::string got = pickWith(table, c.draws);
        EXPECT_EQ(got, c.want) << c.entries[0].first << " " << c.entries[0].second << " ...";
        EXPECT_EQ(gBounds, std::vector<int>(c.entries.size(), 100));
    }
}

TEST(EncounterTable, EmptyTableGivesTheEmptyName) {
    EncounterTable table;
    table.clear();
    EXPECT_EQ(pickWith(table, {}), "");
    EXPECT_TRUE(gBounds.empty());
}

TEST(EncounterTable, KeepsTheFirst32EntriesAndCutsLongNames) {
    EncounterTable table;
    table.clear();
    for (int i = 0; i < 40; ++i) table.add(("e" + std::to_string(i)).c_str(), i);
    EXPECT_EQ(table.count(), 32);
    EXPECT_STREQ(table.name(31), "e31");
    EXPECT_EQ(table.weight(31), 31);
    EXPECT_STREQ(table.name(32), "");
    // Entry 31 has the greatest weight; with equal draws it wins.
    EXPECT_EQ(pickWith(table, std::vector<int>(32, 50)), "e31");

    table.clear();
    EXPECT_EQ(table.count(), 0);
    table.add(std::string(80, 'x').c_str(), 1);
    EXPECT_EQ(std::string(table.name(0)), std::string(63, 'x'));
}
