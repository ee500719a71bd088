// Every place, box or person a message or a menu names exists where it
// says: the income box at home (where the salary goes), the house board
// through which the home's map editor is reached, a trader who takes small
// medals, the strange scientist and the fighters' guild's contracts; and
// each function of the Lua API's Internal module, which serve exactly
// these, is called by a script the core mod ships.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content_support.hpp"
#include "database/character_db.hpp"
#include "database/item_db.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/economy/calc_economy.hpp"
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

namespace fs = std::filesystem;

const fs::path core_mod = fs::path{QUARN_SOURCE_DIR} / "runtime" / "mod" / "core-0.2.6";

// The file's text.
std::string text_of(const fs::path& path)
{
    std::ifstream in{path};
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The functions of the Internal module a text calls.
std::set<std::string> internal_calls(const std::string& text)
{
    std::set<std::string> found;
    const std::regex call{"Internal\\.([a-z_]+)\\s*\\("};
    for (std::sregex_iterator it{text.begin(), text.end(), call}, end; it != end; ++it)
        found.insert((*it)[1]);
    return found;
}

// A dialog's script: the file of the dialog's name under dialog/.
std::set<std::string> dialog_calls(const std::string& dialog_id)
{
    const auto path = core_mod / "dialog" / (bare(dialog_id) + ".lua");
    return fs::exists(path) ? internal_calls(text_of(path)) : std::set<std::string>{};
}

// The people with a dialog of their own that the fixed places of the world
// (their first floors, and the fighters' guild under the port) make, with
// where they stand and the Internal functions their dialogs call.
struct Speaker
{
    std::string kind;
    int area = 0;
    int role = 0;
    std::set<std::string> calls;
};

std::vector<Speaker> speakers()
{
    std::vector<std::pair<int, int>> places;
    for (int area = 2; area < 450; ++area)
    {
        const int type = area_data[area].type;
        if (area_data[area].id != 0 && type != 1 && !(type >= 20 && type <= 23))
            places.emplace_back(area, 1);
    }
    places.emplace_back(11, 3);
    std::vector<Speaker> found;
    for (const auto& [area, level] : places)
    {
        enter_place(area, level);
        for (int slot = CData::first_map_local; slot < CData::max_chara; ++slot)
        {
            const auto& c = cdata[slot];
            if (c.state() != Character::State::alive)
                continue;
            for (const auto& [id, kind] : the_character_db.storage)
            {
                if (kind.legacy_id == c.legacy_id && kind.dialog_id)
                    found.push_back({id.get(), area, c.role, dialog_calls(*kind.dialog_id)});
            }
        }
    }
    return found;
}

struct ContentNamedPlaces : ::testing::Test
{
    static void SetUpTestSuite()
    {
        start_game();
    }
};

TEST_F(ContentNamedPlaces, EveryInternalFunctionIsCalledByAShippedScript)
{
    std::set<std::string> called;
    for (const auto& entry : fs::recursive_directory_iterator{core_mod})
    {
        if (entry.path().extension() == ".lua")
        {
            for (const auto& f : internal_calls(text_of(entry.path())))
                called.insert(f);
        }
    }
    for (const char* f : {"get_quest_flag", "set_quest_flag", "go_to_quest_map", "speaker_name",
             "material_kit_crafting_menu", "filter_set_dungeon", "trade_small_medals", "generate_fighters_guild_target",
             "leave_map", "strange_scientist_pick_reward"})
    {
        EXPECT_TRUE(called.count(f)) << "Internal." << f << " is called by no script of the core mod";
    }
}

// "Sent to your house": the salary and the bills lie in the income box, a
// container at home whose count names the box's file (number 4).
TEST_F(ContentNamedPlaces, TheIncomeBoxStandsAtHome)
{
    enter_place(7, 1);
    bool found = false;
    for (const auto& item : g_inv.ground())
    {
        const auto* kind = the_item_db[static_cast<int>(item->id)];
        found = found || (kind && kind->category == 72000 && item->count == 4);
    }
    EXPECT_TRUE(found) << "the home holds no container that opens the income box (a container of count 4)";
}

// The home's map editor is the house board's "design": the home holds a
// house board (the kind whose use is the house board).
TEST_F(ContentNamedPlaces, TheHomesMapEditorIsReachedThroughItsHouseBoard)
{
    constexpr int use_house_board = 8;
    enter_place(7, 1);
    bool found = false;
    for (const auto& item : g_inv.ground())
        found = found || item->function == use_house_board;
    EXPECT_TRUE(found) << "the home holds no house board, the only way to its map editor";
}

// A trader in a place of the world takes small medals: its dialog opens
// the medal exchange, and its stock, drawn as the game draws a merchant's,
// holds goods with a price in medals.
TEST_F(ContentNamedPlaces, APlaceOfTheWorldHasATraderOfSmallMedals)
{
    const auto people = speakers();
    const auto trader = std::find_if(people.begin(), people.end(), [](const Speaker& s) {
        return s.calls.count("trade_small_medals");
    });
    ASSERT_NE(trader, people.end()) << "no one the places of the world make opens the medal exchange";
    EXPECT_TRUE(trader->role >= 1000 && trader->role < 2000)
        << trader->kind << " opens the medal exchange, but has no stock of its own (role " << trader->role << ")";
    auto& merchant = cdata[CData::first_map_local];
    chara_delete(merchant);
    chara_create(CData::first_map_local, 1, -1, 0);
    merchant.role = trader->role;
    merchant.shop_rank = 10;
    shop_refresh(merchant);
    int priced = 0;
    for (const auto& item : g_inv.tmp())
        priced += calcmedalvalue(item) > 1;
    g_inv.tmp().clear();
    EXPECT_GT(priced, 3) << trader->kind << "'s stock holds no goods priced in medals";
}

TEST_F(ContentNamedPlaces, TheStrangeScientistAndTheFightersGuildAreWhereTheirTextsSay)
{
    const auto people = speakers();
    const auto calls = [&](const char* f) {
        return std::any_of(people.begin(), people.end(), [&](const Speaker& s) { return s.calls.count(f) != 0; });
    };
    EXPECT_TRUE(calls("strange_scientist_pick_reward")) << "no one the places of the world make is the strange "
                                                           "scientist who gives the rewards of the saved sisters";
    const bool guild = std::any_of(people.begin(), people.end(), [](const Speaker& s) {
        return s.area == 11 && s.calls.count("generate_fighters_guild_target");
    });
    EXPECT_TRUE(guild) << "no one in the fighters' guild gives its contracts";
}

} // namespace
