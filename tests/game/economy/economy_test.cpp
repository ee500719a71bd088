// The player's property at work: a shop's day, the museum's rank, the
// ranch's breeding and products, the ranks' pay and the tax bills, and the
// plants' growth and harvest.

#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <boost/filesystem.hpp>
#include <boost/filesystem/fstream.hpp>
#include <gtest/gtest.h>

#include "app/random.hpp"
#include "app/startup_test_support.hpp"
#include "app/filesystem.hpp"
#include "config/config.hpp"
#include "database/character_db.hpp"
#include "game/economy/economy.hpp"
#include "game/state/game_data.hpp"
#include "game/item/item_fixture.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/item/random_generation_sets.hpp"
#include "game/town/shop_stock.hpp"
#include "saves/ctrl_file.hpp"
#include "saves/save_files.hpp"
#include "saves/save_fs.hpp"
#include "game/state/variables.hpp"
#include "lua_env/data_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "text/message.hpp"
#include "lua_api/game_host.hpp"

using namespace quarn;

namespace
{

// The shop's area number. It also appears in mid, "300_101", and so in the name of the shop's
// floor file.
constexpr int shop_index = 300;
constexpr int good_kind = 100;

// The text shown for a key that has no translation. Comparing against it checks which message was
// chosen, whatever its wording.
std::string unknown(const std::string& key)
{
    return "<Unknown ID: " + key + ">";
}

// A copy by value of the fields the tests compare, so it stays usable after the inventory it came
// from is cleared or reloaded.
struct StoredItem
{
    int id;
    int number;
    int value;
    Position pos;
};

// The file functions work on the global ground and temporary inventories. The helpers here
// therefore copy the contents, do their reading or writing, and lay the old contents back, so a
// test can look into a file without disturbing the scene it set up.
class EconomyTest : public quarn::testing::ItemTest
{
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        add(kind(54, 68000));
        auto good = kind(good_kind, 59000);
        good.value = 1000;
        add(good);
        add(kind(615, 64000));
        area_data.clear();
        // Ranks improve downwards, so 10000 leaves the whole way open for improvement.
        game_data.ranks.fill(10000);
        dblist.allocate_and_clear(2, 800);
        allocate_and_clear_vector(income, 2);
        allocate_and_clear_vector(feat, 4);
        allocate_and_clear_vector(p, 10);
        // The configuration is global. The copy taken here is put back in TearDown, since tests
        // change the settings.
        saved_config = g_config;
        g_config.hide_shop_updates = false;

        // The floor files are the game's own, in a scratch tmp/ folder; the
        // program's other folders are the real ones.
        const auto program = filesystem::dirs::data().parent_path();
        // The real entries are linked, so data is read from its usual place. tmp and profile are
        // left out, which keeps what the tests write there out of the real folders.
        for (const auto& entry : boost::filesystem::directory_iterator{program})
        {
            const auto name = entry.path().filename();
            if (name != "tmp" && name != "profile")
                boost::filesystem::create_symlink(entry.path(), folder.path() / name);
        }
        filesystem::testing::override_program_folder(folder.path());
        boost::filesystem::create_directories(folder.path() / "tmp");
        save_fs_clear();
    }

    void TearDown() override
    {
        save_fs_clear();
        // The override names this fixture's own scratch folder, so it is lifted before that member
        // is destroyed.
        filesystem::testing::override_program_folder(std::nullopt);
        g_config = saved_config;
        area_data.clear();
        ItemTest::TearDown();
    }

    // The value is set after the item is put down, replacing the one from its kind, so two stacks
    // of one kind can have different worth.
    static ItemRef floor_item(int id, int number, int value, Position pos)
    {
        auto item = put(g_inv.ground(), id, number);
        item->value = value;
        item->identify_state = IdentifyState::completely;
        item->pos = pos;
        return item;
    }

    // Lays a floor file of `items`, the current floor kept.
    void store_floor(const std::string& name, const std::vector<StoredItem>& items)
    {
        // The write saves whatever lies on the ground, so the ground has to hold `items` for that
        // moment.
        const auto current = ground();
        g_inv.ground().clear();
        for (const auto& s : items)
            floor_item(s.id, s.number, s.value, s.pos);
        ctrl_file(FileOperation2::map_items_write, name);
        lay_ground(current);
    }

    // The items of a floor file, the current floor kept.
    std::vector<StoredItem> stored_floor(const std::string& name)
    {
        // The read replaces the ground, hence the copy before it and the restoring after.
        const auto current = ground();
        ctrl_file(FileOperation2::map_items_read, name);
        const auto stored = ground();
        lay_ground(current);
        return stored;
    }

    static std::vector<StoredItem> ground()
    {
        return contents(g_inv.ground());
    }

    static std::vector<StoredItem> contents(Inventory& inv)
    {
        std::vector<StoredItem> items;
        for (const auto& item : inv)
            items.push_back({static_cast<int>(item->id), item->number, item->value, item->pos});
        return items;
    }

    // Positions are dropped here, as they mean nothing inside a box. Only kind, number and value
    // are carried over.
    static void lay_tmp(const std::vector<StoredItem>& items)
    {
        g_inv.tmp().clear();
        for (const auto& s : items)
            put(g_inv.tmp(), s.id, s.number)->value = s.value;
    }

    // Whether the working folder holds the box file (a shop's stock, the
    // sales or the income box).
    bool has_box(const std::string& name) const
    {
        return boost::filesystem::exists(folder.path() / "tmp" / name);
    }

    // The box files of the working folder.
    std::vector<std::string> box_files() const
    {
        std::vector<std::string> names;
        for (const auto& e : boost::filesystem::directory_iterator{folder.path() / "tmp"})
        {
            const auto name = e.path().filename().string();
            // The prefix matches numbered boxes such as shop5.s2, and shoptmp.s2 as well.
            if (name.starts_with("shop"))
                names.push_back(name);
        }
        return names;
    }

    // The items of a box file as the game reads them; the temporary
    // inventory kept.
    static std::vector<StoredItem> box(const std::string& name)
    {
        const auto current = contents(g_inv.tmp());
        ctrl_file_tmp_inv_read(name);
        const auto stored = contents(g_inv.tmp());
        lay_tmp(current);
        return stored;
    }

    // Writes a box file as the game does; the temporary inventory kept.
    static void set_box(const std::string& name, const std::vector<StoredItem>& items)
    {
        const auto current = contents(g_inv.tmp());
        lay_tmp(items);
        ctrl_file_tmp_inv_write(name);
        lay_tmp(current);
    }

    // A floor rebuilt this way keeps kind, number, value and position. Anything else, such as the
    // subname of an exhibit, is lost, and each item comes back fully identified.
    static void lay_ground(const std::vector<StoredItem>& items)
    {
        g_inv.ground().clear();
        for (const auto& s : items)
            floor_item(s.id, s.number, s.value, s.pos);
    }

    // Gold pieces in a stored box.
    int gold_in(const std::string& name) const
    {
        int gold = 0;
        // A box that was never written counts as holding no gold, so a test may ask without
        // checking for the file first.
        if (has_box(name))
            for (const auto& s : box(name))
                gold += s.id == 54 ? s.number : 0;
        return gold;
    }

    // A shop on another map than the current one, minded by ally 1.
    Character& open_shop(int rank)
    {
        // Rank 5 is the shop's. Because current_map is 7 and not 300, the shop's floor has to come
        // from its file, and the keeper belongs to the shop through current_map alone.
        area_data[shop_index].id = 102;
        game_data.ranks.at(5) = rank;
        game_data.current_map = 7;
        area = shop_index;
        mid = "300_101";
        auto& keeper = cdata[1];
        keeper.set_state(Character::State::alive);
        keeper.current_map = shop_index;
        keeper.skills[156].base_level = keeper.skills[156].level = 1;
        keeper.skills[156].potential = 100;
        return keeper;
    }

    // Only whole messages that equal the text are counted, unlike a search for a part of it.
    int count_messages(const std::string& text) const
    {
        int n = 0;
        for (const auto& m : messages)
            n += m == text ? 1 : 0;
        return n;
    }

    Config saved_config;
    quarn::testing::TempDir folder;
};

} // namespace

TEST(ShopFormulasTest, CustomersAndPricesFollowCharismaAndNegotiation)
{
    struct Customers
    {
        int base, charisma, expected;
    };
    // Even a base of 0 without charisma brings one customer. The last two rows share base 10 and
    // show charisma at work: 20 gives 11 customers and 100 gives 23.
    for (const auto& c : std::vector<Customers>{{0, 0, 1}, {12, 0, 9}, {10, 20, 11}, {10, 100, 23}})
        EXPECT_EQ(shop_customers_from(c.base, c.charisma), c.expected) << c.base << " " << c.charisma;

    // With a skill of 0 a sale brings a tenth of the value: 1000 gives 100 and 20 gives 2. For 19
    // the tenth would round down to 1, and the result is 0 instead.
    EXPECT_EQ(shop_sale_price(500, 50), 550);
    EXPECT_EQ(shop_sale_price(1000, 0), 100);
    // Below two gold the product of value and rate stays under 200.
    EXPECT_EQ(shop_sale_price(19, 0), 0);
    EXPECT_EQ(shop_sale_price(20, 0), 2);
}

TEST_F(EconomyTest, AShopWithoutAShopkeeperSaysSoAndLeavesItsFloorAlone)
{
    // Moves the ally away from the shop again, so that nobody minds it.
    open_shop(100).current_map = 0;
    show_shop_log();
    // The whole list is compared, so any further message would fail the test too.
    EXPECT_EQ(messages, std::vector<std::string>{unknown("core.building.shop.log.no_shopkeeper")});
    EXPECT_FALSE(save_fs_exists("shoptmp.s2")) << "the current floor was never parked";
    EXPECT_FALSE(save_fs_exists("inv_300_101.s2"));
    EXPECT_TRUE(box_files().empty());
}

TEST_F(EconomyTest, ADayOfSalesPaysTheSalesBoxTrainsTheKeeperAndKeepsTheCurrentFloor)
{
    // A fixed seed makes the day's customers and purchases repeatable.
    randomize(11);
    auto& keeper = open_shop(100);
    // The shop's floor: a stack that sells, and kinds that never do.
    store_floor("inv_300_101.s2", {{good_kind, 60, 1000, {3, 3}}, {54, 500, 1, {4, 4}}, {good_kind, 5, 40, {5, 5}}});
    // The floor of the map the player is on.
    floor_item(good_kind, 2, 1000, {1, 1});

    show_shop_log();

    const auto shop = stored_floor("inv_300_101.s2");
    ASSERT_EQ(shop.size(), 3u);
    // Items come back in the order they were laid. The first stack must shrink, while the gold and
    // the cheap goods worth 40 must return in full number.
    EXPECT_LT(shop[0].number, 60);
    EXPECT_EQ(shop[1].number, 500);
    EXPECT_EQ(shop[2].number, 5);
    EXPECT_TRUE(save_fs_exists("shoptmp.s2")) << "the current floor was parked";
    // The player's own floor is back: one stack of two, with nothing of the shop's left among it.
    ASSERT_EQ(inv_count(g_inv.ground()), 1);
    EXPECT_EQ((*g_inv.ground().begin())->number, 2);
    // The takings go to the box shop5.s2 and not to the player directly.
    EXPECT_GT(gold_in("shop5.s2"), 0);
    EXPECT_EQ(count_messages(unknown("core.building.shop.log.sold_items")), 1);
    // Experience may roll over into a level and start again from the bottom, so a raised base
    // level also counts as training.
    EXPECT_TRUE(keeper.skills[156].experience > 0 || keeper.skills[156].base_level > 1);
    EXPECT_LT(game_data.ranks.at(5), 100 + 1); // already the best; never worse
}

// A day with sales is reported in orange, one without in the plain colour.
TEST_F(EconomyTest, TheDaysReportIsOrangeOnlyWhenSomethingSold)
{
    auto saved_colours = std::move(c_col);
    c_col.allocate_and_clear(3, 30);
    // In a cleared palette orange would equal the plain colour and the comparisons below would
    // prove nothing. One entry other than zero sets it apart, and the ASSERT_NE confirms that.
    c_col(2, 5) = 80;
    std::vector<std::pair<std::string, snail::Color>> printed;
    // The colour is a passing state of the message object, so it is noted while each message is
    // being read and not afterwards.
    const quarn_test::ReadEachMessage read{
        [&](const std::string& text) { printed.push_back({text, Message::instance().color}); }};
    const auto orange = text_color(ColorIndex::orange);
    ASSERT_NE(orange, text_color(ColorIndex::none));

    randomize(11);
    open_shop(100);
    store_floor("inv_300_101.s2", {{good_kind, 60, 1000, {3, 3}}});
    show_shop_log();
    // With nothing on the shop's floor the second day cannot sell, which brings up the other
    // message.
    store_floor("inv_300_101.s2", {});
    show_shop_log();

    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].first, unknown("core.building.shop.log.sold_items"));
    EXPECT_EQ(printed[0].second, orange);
    EXPECT_EQ(printed[1].first, unknown("core.building.shop.log.could_not_sell"));
    EXPECT_NE(printed[1].second, orange);
    c_col = std::move(saved_colours);
}

TEST_F(EconomyTest, HiddenShopUpdatesPrintNothingButStillTrainAndImproveTheRank)
{
    g_config.hide_shop_updates = true;
    int improved = 0;
    // Any single day may sell too little to show anything, so five seeds are tried.
    for (int day = 0; day < 5; ++day)
    {
        randomize(100 + day);
        auto& keeper = open_shop(10000);
        // Starts the keeper from nothing each day, so experience found later belongs to that day's
        // sales.
        keeper.skills[156] = {};
        keeper.skills[156].base_level = keeper.skills[156].level = 1;
        keeper.skills[156].potential = 100;
        store_floor("inv_300_101.s2", {{good_kind, 500, 1000, {3, 3}}});
        show_shop_log();
        const auto shop = stored_floor("inv_300_101.s2");
        // A stack sold out leaves no item behind, so an empty floor means that all 500 pieces
        // went.
        const int sold = 500 - (shop.empty() ? 0 : shop[0].number);
        if (sold > 0)
        {
            EXPECT_TRUE(keeper.skills[156].experience > 0 || keeper.skills[156].base_level > 1);
        }
        // Two pieces or more at rank 10000 improve it.
        if (sold >= 2)
        {
            EXPECT_LT(game_data.ranks.at(5), 10000);
            ++improved;
        }
    }
    // Without this the loop could pass even if no day had sold enough to reach the rank check.
    EXPECT_GT(improved, 0);
    EXPECT_EQ(count_messages(unknown("core.building.shop.log.sold_items")), 0);
    EXPECT_EQ(count_messages(unknown("core.building.shop.log.could_not_sell")), 0);
}

TEST_F(EconomyTest, AMissingShopFloorIsEmptyAndABrokenOneStillBringsTheCurrentFloorBack)
{
    open_shop(5000);
    floor_item(good_kind, 3, 1000, {1, 1});
    // No floor file exists yet for this shop. The day goes by as one without sales, and the
    // player's three goods are back on the ground afterwards.
    show_shop_log();
    EXPECT_EQ(count_messages(unknown("core.building.shop.log.could_not_sell")), 1);
    EXPECT_TRUE(stored_floor("inv_300_101.s2").empty());
    ASSERT_EQ(inv_count(g_inv.ground()), 1);
    EXPECT_EQ((*g_inv.ground().begin())->number, 3);

    // A shop floor file that cannot be read.
    {
        // Written straight to disk, past the game's own writer, so that the contents are not a
        // valid floor.
        boost::filesystem::ofstream broken{folder.path() / "tmp" / "inv_300_101.s2", std::ios::binary | std::ios::trunc};
        broken << "not a floor";
    }
    // The exception leaves the function while the floors are exchanged. The ground, mid and mode
    // must all be as before, or play would go on with the shop's floor in place of the current
    // one.
    EXPECT_ANY_THROW(update_shop_and_report());
    ASSERT_EQ(inv_count(g_inv.ground()), 1);
    EXPECT_EQ((*g_inv.ground().begin())->number, 3);
    EXPECT_EQ(mid, "300_101");
    EXPECT_EQ(mode, 0);
}

TEST_F(EconomyTest, TheShopMapsCrowdFollowsTheShopRank)
{
    game_data.ranks.at(5) = 5000;
    cell_data.at(2, 2).shown_items = 7;
    cell_data.at(2, 2).remembered_items = 7;
    update_shop();
    // Half of the rank's result is not used here: at rank 5000 the museum's rule of (100 - 50) / 2
    // + 1 would give 26, and the shop gets 13.
    EXPECT_EQ(map_data.max_crowd_density, 13);
    // The item marks of a cell are wiped as well. Both were set to 7 beforehand so that the reset
    // can be seen.
    EXPECT_EQ(cell_data.at(2, 2).shown_items, 0u);
    EXPECT_EQ(cell_data.at(2, 2).remembered_items, 0u);
}

namespace
{

class MuseumTest : public EconomyTest
{
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        // Creature 300 is an ordinary one of level 30. Creature 301, with the 6 in fixlv, is the
        // one whose special quality counts at the end of the exhibit test.
        creature(300, 30, 20000, 0);
        creature(301, 50, 5000, 6);
    }

    void TearDown() override
    {
        // SetUp filled the global character database, so it is emptied before the next test.
        the_character_db.storage.clear();
        the_character_db.legacy_id_table.clear();
        EconomyTest::TearDown();
    }

    static void creature(int legacy_id, int level, int rarity, int fixlv_of_kind)
    {
        CharacterData k;
        k.id = data::InstanceId{"test.creature" + std::to_string(legacy_id)};
        k.legacy_id = legacy_id;
        k.level = level;
        k.rarity = rarity;
        k.fixlv = fixlv_of_kind;
        // The record and the link from its number are entered together, since a lookup by number
        // needs both. Entering the same number again replaces the old record.
        the_character_db.storage.insert_or_assign(k.id, k);
        the_character_db.legacy_id_table.insert_or_assign(legacy_id, k.id);
    }

    // An exhibit on a cell of its own, or on a cell it shares.
    static void exhibit(int id, int creature_id, Position pos, bool shared = false)
    {
        auto item = floor_item(id, 1, 1000, pos);
        item->subname = creature_id;
        // A cell packs item indexes into one number, each raised by one so that 0 can mean no
        // item, with 15 bits to a place. Index 0 alone gives 1, and adding index 1 on the same
        // cell gives 1 + (2 << 15) = 65537.
        auto& shown = cell_data.at(pos.x, pos.y).shown_items;
        shown = shared ? shown | (std::uint64_t{static_cast<std::uint64_t>(item->index) + 1} << 15)
                       : static_cast<std::uint64_t>(item->index) + 1;
    }
};

} // namespace

TEST_F(MuseumTest, ExhibitsCountByCreatureAndRepeatsAndSharedCellsCountLittleOrNothing)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<int, Position>> exhibits; // kind, cell
        bool second_shares_the_cell;
        int rank;
    };
    // The rank is 10000 less a hundred times the root of the exhibits' worth. A figure worth 65
    // takes off 806, giving 9194. A repeat makes it 80, which takes off 894, giving 9106. A card
    // at half, 32, takes off 565. Two figures sharing a cell count for nothing.
    const std::vector<Case> cases{
        {"empty", {}, false, 10000},
        {"one figure", {{503, {2, 2}}}, false, 9194},
        {"a repeated figure adds 15", {{503, {2, 2}}, {503, {4, 4}}}, false, 9106},
        {"two on one cell", {{503, {2, 2}}, {503, {2, 2}}}, true, 10000},
        {"a card counts half", {{504, {2, 2}}}, false, 10000 - 565},
    };
    for (const auto& c : cases)
    {
        // Items, cell marks, rank and messages are all reset, since each of them would carry over
        // into the next case.
        g_inv.ground().clear();
        for (auto& cell : cell_data.cells())
            cell.shown_items = 0;
        game_data.ranks.at(3) = 10000;
        messages.clear();
        for (std::size_t i = 0; i < c.exhibits.size(); ++i)
            exhibit(c.exhibits[i].first, 300, c.exhibits[i].second, i == 1 && c.second_shares_the_cell);
        update_museum();
        EXPECT_EQ(game_data.ranks.at(3), c.rank) << c.what;
        // Integer division applies twice: rank 9194 gives 100 - 91 = 9, half of that is 4, and one
        // more makes 5.
        EXPECT_EQ(map_data.max_crowd_density, (100 - c.rank / 100) / 2 + 1) << c.what;
        // A rank that does not change is not reported.
        EXPECT_EQ(messages.size(), c.rank == 10000 ? 0u : 1u) << c.what;
    }

    // A creature of special quality is worth its level + 70.
    g_inv.ground().clear();
    for (auto& cell : cell_data.cells())
        cell.shown_items = 0;
    exhibit(503, 301, {6, 6});
    update_museum();
    // The worth is 50 + 70 = 120, whose root takes off 1095 and leaves 8905. The rank was not
    // reset after the last case, so this also shows that it is worked out afresh and not from the
    // previous rank.
    EXPECT_EQ(game_data.ranks.at(3), 10000 - static_cast<int>(std::sqrt(120.0) * 100));
}

TEST(RanchTest, BreedingNeedsPowerAgainstTheHerdAndProductsWeighTheCreature)
{
    randomize(5);
    int bred_empty = 0;
    int bred_crowded = 0;
    constexpr int days = 20000;
    for (int day = 0; day < days; ++day)
    {
        bred_empty += ranch_breeds_today(400, 0) ? 1 : 0;
        // The same power against a herd of 50. Not one of the 20000 days may breed, so the one in
        // 30 chance does not apply to a crowded ranch either.
        bred_crowded += ranch_breeds_today(400, 50) ? 1 : 0;
    }
    // 401 in 5000, else one in 30: about 11 days in 100.
    EXPECT_GT(bred_empty, days * 9 / 100);
    EXPECT_LT(bred_empty, days * 13 / 100);
    EXPECT_EQ(bred_crowded, 0);

    struct Product
    {
        int id, weight, value;
    };
    // For kind 573 the value rises faster than the weight: five times the weight, from 1000 to
    // 5000, brings 200 up to 2500. Kind 575 holds to 200 per 1000 even at 100000, and a weight of
    // 10 is still worth 1.
    for (const auto& p : std::vector<Product>{
             {573, 1000, 200}, {573, 5000, 2500}, {573, 100000, 40000},
             {575, 1000, 200}, {575, 10, 1}, {575, 100000, 20000}})
        EXPECT_EQ(ranch_product_value(p.id, p.weight), p.value) << p.id << " " << p.weight;
}

TEST(IncomeTest, TheBasePayOfARankGoesByItsTypeAndItsTier)
{
    // There is no fixture to reset the global game data, so the test does it both before and
    // after.
    game_data = GameData{};
    struct Case
    {
        int type, rank, pay;
    };
    // At rank 150 the types differ by a fixed share. Against type 3 at 6930, type 0 pays four
    // fifths, 5544, type 6 a quarter, cut to 1732, and type 5 a fifth, 1386.
    for (const auto& c : std::vector<Case>{{3, 150, 6930}, {5, 150, 1386}, {6, 150, 1732}, {0, 150, 5544},
                                           {2, 5000, 3000}, {8, 9999, 7}, {4, 200, 2940}})
    {
        game_data.ranks.at(static_cast<std::size_t>(c.type)) = c.rank;
        EXPECT_EQ(calcincome(c.type), c.pay) << c.type << " " << c.rank;
    }
    // A type that has no rank throws, both above the range and below zero.
    EXPECT_THROW(calcincome(20), std::out_of_range);
    EXPECT_THROW(calcincome(-1), std::out_of_range);
    game_data = GameData{};
}

TEST_F(EconomyTest, FamePaysATenthUpToItsCapAndAPennyPerHundredBeyond)
{
    // Fame 30000 pays 3000 as its tenth and 50 for the 5000 above 25000, so 3050. The tenth of 500
    // would be 50, which is raised to 100. With the ranks at 10000, the box holds the pay for fame
    // alone.
    for (const auto& [fame, pay] : std::vector<std::pair<int, int>>{{24999, 2499}, {25000, 2500}, {30000, 3050}, {500, 100}})
    {
        // Empties the box first, so that gold from the previous round is not counted again.
        set_box("shop4.s2", {});
        cdata.player().fame = fame;
        game_data.date.day = 15;
        supply_income();
        EXPECT_EQ(gold_in("shop4.s2"), pay) << fame;
        // supply_income leaves invfile at the number of the income box.
        EXPECT_EQ(invfile, 4);
    }
}

TEST_F(EconomyTest, TheTaxOfficeBillsOnTheFirstAccusesFromTheFifthAndSparesBeginners)
{
    auto& player = cdata.player();
    player.fame = 10000;
    player.karma = 0;

    // A beginner owes nothing.
    player.level = 5;
    game_data.date.day = 1;
    supply_income();
    EXPECT_EQ(count_messages(unknown("core.misc.tax.no_duty")), 1);
    EXPECT_EQ(game_data.left_bill, 0);

    // The 15th pays but never bills.
    player.level = 20;
    game_data.date.day = 15;
    supply_income();
    EXPECT_EQ(game_data.left_bill, 0);

    // The fifth unpaid bill.
    game_data.date.day = 1;
    // Four bills are already open, so this one is the fifth. It is both billed and accused within
    // the same call.
    game_data.left_bill = 4;
    const int fame = player.fame;
    supply_income();
    EXPECT_EQ(game_data.left_bill, 5);
    EXPECT_EQ(count_messages(unknown("core.misc.tax.bill")), 1);
    EXPECT_EQ(count_messages(unknown("core.misc.tax.accused")), 1);
    EXPECT_LT(player.fame, fame);
    // Karma was 0, so the whole loss of this one call shows: 60.
    EXPECT_EQ(player.karma, -60);
    bool has_bill = false;
    // The bill is an item of kind 615 and arrives in the same box as the pay.
    for (const auto& s : box("shop4.s2"))
        has_bill = has_bill || s.id == 615;
    EXPECT_TRUE(has_bill);
}

namespace
{

class PlantTest : public EconomyTest
{
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        // tile_plant is a global, kept here and restored in TearDown. Any fixed base would do,
        // since the tests express every stage relative to it.
        saved_tile = tile_plant;
        tile_plant = 140;
        cdata.player().set_state(Character::State::alive);
        cdata.player().position = {3, 3};
    }

    void TearDown() override
    {
        tile_plant = saved_tile;
        EconomyTest::TearDown();
    }

    // Fills the four feat globals that the plant functions read and write. The stage is carried in
    // the tile number: 0 is a seed, 2 is ready for harvest and 3 is withered. The last entry
    // counts the days left in the stage.
    static void plant(int stage, int type, int counter)
    {
        feat(0) = tile_plant + stage;
        feat(1) = 29;
        feat(2) = type;
        feat(3) = counter;
    }

    int saved_tile = 0;
};

} // namespace

TEST_F(PlantTest, TheGrowthRollIsHarderOffTheFieldAndForSeedsInDryWeather)
{
    struct Case
    {
        int stage, type, on_field, weather, difficulty;
    };
    // Type 36 has difficulty 10 on the field in weather 3. At stage 1 off the field it is half
    // again as much, 15, and at stage 0 in weather 0 that doubles to 30.
    for (const auto& c : std::vector<Case>{{0, 36, 0, 0, 30}, {0, 36, 1, 3, 10}, {1, 36, 0, 0, 15},
                                           {0, 38, 1, 4, 30}, {0, 99, 1, 4, 10}, {0, 40, 0, 2, 120}})
    {
        game_data.weather = c.weather;
        plant(c.stage, c.type, 0);
        try_to_grow_plant(c.on_field);
        // The roll's difficulty is left in p(0), so it can be checked without depending on how the
        // roll came out.
        EXPECT_EQ(p(0), c.difficulty) << c.type << " " << c.on_field << " " << c.weather;
        // A new period lasts 4 to 8 days. Fifty is added to the count when the plant is to wither
        // at the end, which gives 54 to 58.
        EXPECT_TRUE((feat(3) >= 4 && feat(3) <= 8) || (feat(3) >= 54 && feat(3) <= 58)) << feat(3);
    }
}

TEST_F(PlantTest, APeriodEndsInWitheringOrTheNextStageOnItsLastDay)
{
    // 54 stands for four days that end in withering. Nothing changes for three calls, and the
    // fourth goes to stage 3, skipping stage 2.
    plant(1, 36, 54);
    for (int day = 1; day <= 3; ++day)
    {
        grow_plant(1);
        EXPECT_EQ(feat(0), tile_plant + 1) << day;
    }
    grow_plant(1);
    EXPECT_EQ(feat(0), tile_plant + 3);

    // Without the added fifty the same four days lead to the next stage, and a new count of at
    // least 4 is set for it.
    plant(0, 36, 4);
    for (int day = 1; day <= 3; ++day)
        grow_plant(1);
    EXPECT_EQ(feat(0), tile_plant);
    grow_plant(1);
    EXPECT_EQ(feat(0), tile_plant + 1);
    EXPECT_GE(feat(3), 4);
}

TEST_F(PlantTest, AnArtifactTreeNeverGrowsAgainWhileOthersMayStartOver)
{
    // A high level makes regrowth likely for ordinary plants, so the artifact tree's failure to
    // return cannot be put down to a poor skill.
    cdata.player().skills[180].level = 1000;
    int regrown = 0;
    for (int n = 0; n < 40; ++n)
    {
        randomize(n);
        plant(2, 40, 0);
        // The harvest works on the plant under the player, so the feature is written to the cell
        // at (3, 3) as well as to the globals.
        cell_featset(3, 3, feat(0), feat(1), feat(2), feat(3));
        harvest_plant(1);
        // A word of 0 means that no feature is left on the cell.
        EXPECT_EQ(cell_data.at(3, 3).feat_word, 0);

        plant(2, 36, 0);
        cell_featset(3, 3, feat(0), feat(1), feat(2), feat(3));
        harvest_plant(1);
        if (cell_data.at(3, 3).feat_word != 0)
        {
            ++regrown;
            // Loads the cell's feature back into the globals, where a regrown plant must be a seed
            // again.
            cell_featread(3, 3);
            EXPECT_EQ(feat(0), tile_plant);
        }
    }
    EXPECT_GT(regrown, 20);
}

TEST_F(EconomyTest, AMerchantIsNumberedOnTheFirstTalkAndRestocksOnlyWhenDue)
{
    auto& merchant = cdata[60];
    merchant.set_state(Character::State::alive);
    merchant.role = 1006;
    game_data.store_counter = 1000;
    game_data.date = {512, 3, 10, 8, 0, 0};
    const int now = game_data.date.hours();
    g_config.restock_interval = 3;

    // The first talk takes the next number, 1000 + 1, which names both the merchant's store and
    // its box file. The next restock is due three days later, 72 hours.
    shop_refresh_on_talk(merchant);
    EXPECT_EQ(merchant.shop_store_id, 1001);
    EXPECT_EQ(game_data.store_counter, 1001);
    EXPECT_EQ(merchant.shop_restock_date, now + 72);
    ASSERT_TRUE(has_box("shop1001.s2"));
    EXPECT_EQ(invfile, 1001);
    EXPECT_EQ(mode, 0);

    // What the player left in the stock stays until the restock hour.
    set_box("shop1001.s2", {{good_kind, 4, 1000, {}}});
    // One hour short of the 72, so the four goods placed in the box must still be there. The
    // following hour makes the restock due exactly.
    game_data.date.hour += 71;
    shop_refresh_on_talk(merchant);
    ASSERT_EQ(box("shop1001.s2").size(), 1u);
    EXPECT_EQ(box("shop1001.s2")[0].number, 4);
    game_data.date.hour += 1;
    shop_refresh_on_talk(merchant);
    // The placed goods serve as the mark: once they are gone the stock was made anew, and here the
    // new stock is empty.
    EXPECT_TRUE(box("shop1001.s2").empty());

    // With no interval every talk makes the stock anew.
    g_config.restock_interval = 0;
    // Moves on by the 72 hours set at the last restock, so that a restock is due and the interval
    // of 0 takes effect.
    game_data.date.hour += 72;
    shop_refresh_on_talk(merchant);
    // The next date lies one hour in the past, so a second talk in the same hour finds the restock
    // due again.
    EXPECT_EQ(merchant.shop_restock_date, game_data.date.hours() - 1);
    set_box("shop1001.s2", {{good_kind, 4, 1000, {}}});
    shop_refresh_on_talk(merchant);
    EXPECT_TRUE(box("shop1001.s2").empty());
    EXPECT_EQ(merchant.shop_store_id, 1001);
}

TEST_F(EconomyTest, MerchantsOfATemporaryKindShareOneStockWhileOthersGetTheirOwn)
{
    namespace fs = boost::filesystem;
    // A random folder name keeps runs at the same time from sharing the data file.
    const auto dir = fs::temp_directory_path() / fs::unique_path("quarn-shop-kinds-%%%%-%%%%");
    fs::create_directories(dir);
    {
        fs::ofstream out{dir / "data.lua"};
        out << R"(QUARN.data:define_prototype("shop_inventory")
QUARN.data:add_multi("core.shop_inventory", {
   { id = "pedlar", legacy_id = 2003, is_temporary = true },
   { id = "grocer", legacy_id = 1006 },
   { id = "odd", legacy_id = 1007, is_temporary = "yes" },
}))";
    }
    lua::lua = std::make_unique<lua::LuaEnv>(quarn::lua::api::game_host());
    auto& state = *lua::lua->get_state();
    auto env = state.create_environment(state.globals());
    // The script reaches its data functions through QUARN, so that table must be in the
    // environment before the mod is loaded.
    env.set("QUARN", state.create_table());
    lua::lua->get_data_manager()._init_from_mod("core", env, lib::filesystem::path{dir.string()});
    lua::lua->get_data_manager().init_from_mods();

    game_data.store_counter = 1000;
    struct Case
    {
        int slot, role, store;
    };
    // Only a true "is_temporary" counts; a role without a kind has its own.
    for (const auto& c : std::vector<Case>{{60, 2003, 1}, {61, 2003, 1}, {62, 1006, 1001}, {63, 1007, 1002}, {64, 1099, 1003}})
    {
        // The two merchants of role 2003 both get store 1. The others take 1001, 1002 and 1003 in
        // order of talking, including role 1007, whose "yes" is text and not a true value.
        auto& merchant = cdata[c.slot];
        merchant.set_state(Character::State::alive);
        merchant.role = c.role;
        shop_refresh_on_talk(merchant);
        EXPECT_EQ(merchant.shop_store_id, c.store) << c.slot;
        EXPECT_TRUE(has_box("shop" + std::to_string(c.store) + ".s2")) << c.slot;
    }
    // Five merchants raise the counter by three only, as the shared store takes no number.
    EXPECT_EQ(game_data.store_counter, 1003);

    // The environment refers into the Lua state, so it has to be released before the state itself
    // is destroyed.
    env.reset();
    lua::lua.reset();
    fs::remove_all(dir);
}
