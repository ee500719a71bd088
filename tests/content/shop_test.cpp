// A shop's stock fits its keeper's trade, and what keepers say of their
// goods their stock does not belie. The merchants are the ones the towns
// and places of the world make (every fixed place entered as the game
// builds it), and their stock is what the core mod's generator gives
// them, drawn again and again.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/random.hpp"
#include "content_support.hpp"
#include "database/character_db.hpp"
#include "database/item_db.hpp"
#include "game/chara/chara.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/chara/character.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item.hpp"
#include "game/map/area_data.hpp"
#include "game/map/map_entry.hpp"
#include "game/state/game_data.hpp"
#include "game/state/variables.hpp"
#include "game/town/shop_stock.hpp"

using namespace quarn;
using namespace quarn_test::content;

namespace
{

constexpr int restocks = 12;
constexpr int fishing_pole = 342;
constexpr int fishing_bait = 617;
constexpr int corpse = 204;

bool harmful(const ItemData& kind)
{
    return kind.tags.find("/neg/") != std::string::npos;
}

bool in(int category, std::initializer_list<int> categories)
{
    for (const int c : categories)
    {
        if (c == category)
            return true;
    }
    return false;
}

// A kind of goods of a trade: true when the item belongs to it.
using Goods = std::function<bool(const ItemData&, const ItemRef&)>;

struct Trade
{
    const char* name;
    Goods goods;
    // A kind of goods that the trade must offer now and then (0: none).
    std::vector<int> offers = {};
    // Kinds of goods that every stock of the trade holds.
    std::vector<int> always = {};
};

// Whether the kind's picture shows one of the subjects.
bool shows(const ItemData& k, std::initializer_list<const char*> subjects)
{
    const auto* entry = pictures().of("item", bare(k.id.get()));
    const auto shown = entry ? pictures().subjects(*entry) : std::nullopt;
    if (!shown)
        return false;
    for (const char* s : subjects)
    {
        if (std::find(shown->begin(), shown->end(), s) != shown->end())
            return true;
    }
    return false;
}

bool eatable(const ItemData& k)
{
    return k.category == 57000 && k.legacy_id != corpse;
}

// The trades by the merchant's role (the shop kinds of the rules' town
// maps), with what each sells.
const std::map<int, Trade>& trades()
{
    static const Goods anything = [](const ItemData&, const ItemRef&) { return true; };
    static const std::map<int, Trade> table{
        {1001, {"armourer", [](const ItemData& k, const ItemRef&) {
                    return in(k.category, {10000, 12000, 14000, 16000, 18000, 19000, 20000, 22000, 24000, 25000, 32000, 34000});
                }}},
        {1002, {"food vendor", [](const ItemData& k, const ItemRef&) { return eatable(k); }}},
        {1003, {"baker", [](const ItemData& k, const ItemRef&) {
                    return eatable(k) && shows(k, {"bread", "sweets"});
                }}},
        {1004, {"magic vendor", [](const ItemData& k, const ItemRef&) {
                    return in(k.category, {52000, 53000, 54000, 55000, 56000});
                }}},
        {1005, {"innkeeper", [](const ItemData& k, const ItemRef&) {
                    return eatable(k) || (k.category == 52000 && !harmful(k));
                }}},
        {1006, {"general store", [](const ItemData& k, const ItemRef&) {
                    return in(k.category, {52000, 53000, 57000, 59000}) && k.legacy_id != corpse;
                }}},
        {1007, {"black market", anything}},
        {1008, {"goods vendor", [](const ItemData& k, const ItemRef&) { return in(k.category, {59000, 60000, 64000}); }}},
        {1009, {"trader", anything}},
        {1010, {"shady dealer", anything}},
        // The fisher sells the rod, the bait and the catch, and never runs
        // out of rods.
        {1014, {"fisher", [](const ItemData& k, const ItemRef&) {
                    return k.legacy_id == fishing_pole || k.legacy_id == fishing_bait || (eatable(k) && shows(k, {"fish"}));
                }, {fishing_pole, fishing_bait}, {fishing_pole}}},
        {1011, {"dealer in gadgets", [](const ItemData& k, const ItemRef&) { return in(k.category, {59000, 60000}); }}},
        {1012, {"clerk of scrolls and deeds", [](const ItemData& k, const ItemRef&) { return k.category == 53000; }}},
        {1013, {"clerk of boxes and tools", [](const ItemData& k, const ItemRef&) { return in(k.category, {72000, 59000}); }}},
        {1016, {"smith of arms", [](const ItemData& k, const ItemRef&) {
                    return in(k.category, {10000, 12000, 14000, 16000, 18000, 19000, 20000, 22000, 24000, 25000});
                }}},
        {1017, {"dye vendor", [](const ItemData& k, const ItemRef&) { return shows(k, {"bottle", "potion"}); }}},
        {1018, {"souvenir vendor", [](const ItemData& k, const ItemRef&) { return in(k.category, {60000, 64000}); }}},
        // What small medals buy: goods with a price in medals.
        {1019, {"medal exchange", [](const ItemData&, const ItemRef& i) {
                    return calcmedalvalue(i) > 1;
                }}},
        {1015, {"slave keeper", anything}},
        {1020, {"spell writer", [](const ItemData& k, const ItemRef&) { return in(k.category, {53000, 54000}); }}},
        {1021, {"fence", anything}},
        {2003, {"wandering merchant", anything}},
    };
    return table;
}

// The lines of a section of a talk file.
std::vector<std::string> talk_section(const std::string& language, const std::string& key)
{
    const auto path = std::filesystem::path{QUARN_SOURCE_DIR} / "runtime" / "mod" / "core-0.2.6" / "locale" /
        language / "lazy" / "talk.txt";
    std::ifstream in{path};
    std::vector<std::string> lines;
    bool inside = false;
    for (std::string line; std::getline(in, line);)
    {
        if (line.rfind(key, 0) == 0)
        {
            inside = true;
            continue;
        }
        if (inside && line.rfind("%END", 0) == 0)
            break;
        if (inside)
            lines.push_back(line);
    }
    return lines;
}

// A line by which a keeper vouches for all of its goods.
bool vouches_for_everything(const std::string& line)
{
    for (const char* word : {"finest", "best", "nothing but", "最高", "極上", "一級品", "どれも"})
    {
        if (line.find(word) != std::string::npos)
            return true;
    }
    return false;
}

struct ContentShops : ::testing::Test
{
    static void SetUpTestSuite()
    {
        start_game();
    }
};

// The roles of the merchants the fixed places of the world make.
std::set<int> merchant_roles()
{
    std::set<int> roles{2003};
    for (int area = 2; area < 450; ++area)
    {
        const int type = area_data[area].type;
        if (area_data[area].id == 0 || area == 7 || (type >= 20 && type <= 23) || type == 1)
            continue;
        enter_place(area, 1);
        for (int slot = CData::first_map_local; slot < CData::max_chara; ++slot)
        {
            const auto& c = cdata[slot];
            if (c.state() == Character::State::alive && (c.role == 2003 || (c.role >= 1000 && c.role < 2000)))
                roles.insert(c.role);
        }
    }
    return roles;
}

TEST_F(ContentShops, EveryMerchantsStockFitsItsTrade)
{
    const auto roles = merchant_roles();
    ASSERT_GT(roles.size(), 8u);
    // What the keepers' lines promise of every shop.
    std::vector<std::string> vouching;
    for (const char* language : {"en", "jp"})
    {
        for (const auto& line : talk_section(language, language == std::string{"en"} ? "%SHOPKEEPER,EN" : "%SHOPKEEPER,JP"))
        {
            if (vouches_for_everything(line))
                vouching.push_back(line);
        }
    }
    for (const int role : roles)
    {
        const auto trade = trades().find(role);
        if (trade == trades().end())
        {
            ADD_FAILURE() << "role " << role << ": a merchant of the world has no trade this check knows";
            continue;
        }
        std::set<int> offered;
        for (int n = 0; n < restocks; ++n)
        {
            randomize(1000 * role + n);
            auto& merchant = cdata[CData::first_map_local];
            chara_delete(merchant);
            chara_create(CData::first_map_local, 1, -1, 0);
            merchant.role = role;
            merchant.shop_rank = 10 + 5 * n;
            shop_refresh(merchant);
            std::set<int> stocked;
            for (const auto& item : g_inv.tmp())
            {
                const auto* kind = the_item_db[static_cast<int>(item->id)];
                ASSERT_TRUE(kind);
                offered.insert(kind->legacy_id);
                stocked.insert(kind->legacy_id);
                EXPECT_TRUE(trade->second.goods(*kind, item))
                    << "role " << role << " (" << trade->second.name << ") stocks " << kind->id.get()
                    << " (category " << kind->category << ", subcategory " << kind->subcategory << ")";
                const bool cursed = item->curse_state == CurseState::cursed || item->curse_state == CurseState::doomed;
                for (const auto& line : vouching)
                {
                    EXPECT_FALSE(cursed || harmful(*kind))
                        << "role " << role << " (" << trade->second.name << ") stocks a "
                        << (cursed ? "cursed " : "harmful ") << kind->id.get() << " while its keeper says \"" << line
                        << "\"";
                }
            }
            for (const int id : trade->second.always)
            {
                EXPECT_TRUE(stocked.count(id)) << "role " << role << " (" << trade->second.name << ") at shop rank "
                                               << merchant.shop_rank << " has no kind " << id << " in stock";
            }
            g_inv.tmp().clear();
        }
        for (const int id : trade->second.offers)
        {
            EXPECT_TRUE(offered.count(id)) << "role " << role << " (" << trade->second.name << ") never offers kind "
                                           << id << " in " << restocks << " restocks";
        }
    }
}

} // namespace
