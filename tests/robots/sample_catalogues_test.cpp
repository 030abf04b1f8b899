// The sample game's catalogues read cleanly: weapon 0 (held by every fresh
// base) is usable, every item kind is present, and the parts a new game owns
// exist.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "robots/item_table.h"
#include "robots/parts_table.h"
#include "robots/weapon_table.h"

namespace {
std::string sample(const char* name) { return std::string(TORMELIN_SAMPLE_DIR) + "/" + name; }
}  // namespace

TEST(SampleCatalogues, WeaponZeroIsAUsableAttack) {
    auto weapons = std::make_unique<WeaponTable>();
    weapons->load(sample("skil.skl").c_str());
    Weapon w = weapons->get(0);
    EXPECT_STREQ(w.name, "\203p\203\223\203`" /* パンチ */);
    EXPECT_GT(w.power, 0);
    EXPECT_STRNE(weapons->textLine(0, 0), "");
}

TEST(SampleCatalogues, EveryItemKindIsPresent) {
    auto items = std::make_unique<ItemTable>();
    items->load(sample("Item.itm").c_str());
    std::set<std::string> kinds;
    for (int i = 0; i < ItemTable::kSize; ++i) {
        Item item = items->get(i);
        if (item.kind[0] == '\0') continue;
        EXPECT_STRNE(item.name, "") << i;
        kinds.insert(item.kind);
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"potion", "statusUp", "atack", "event", "obj"}));
}

TEST(SampleCatalogues, PartsZeroAndOneOfEveryCategoryExist) {
    auto parts = std::make_unique<PartsTable>();
    parts->clear();
    parts->read(sample("parts.pts").c_str());
    for (int k = 0; k < kPartCategoryCount; ++k)
        for (int i : {0, 1}) EXPECT_STRNE(parts->nameOf(k, i), "") << partCategoryKeyword(k) << " " << i;
    int first = 0, second = 0, weight = 0;
    parts->caulValues(0, first, second, weight);
    EXPECT_GT(first, 0);  // a robot built from part 0 has HP
}
