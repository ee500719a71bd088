#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "database/asset_db.hpp"
#include "database/mapdef_db.hpp"
#include "game/combat/calc_economy.hpp"
#include "game/building/building.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/map/map_entry.hpp"
#include "game/game_state_fixture.hpp"
#include "game/turn/turn_fixture.hpp"
#include "input/key_hints.hpp"
#include "input/scripted_input.hpp"
#include "input/answering_keys.hpp"
#include "media/media_support.hpp"
#include "saves/save_fs.hpp"
#include "support/default_options.hpp"
#include "ui/ally_list.hpp"
#include "ui/hire_menu.hpp"
#include "ui/ui_support.hpp"

namespace quarn::testing
{

namespace
{

constexpr int building_world_map = 4;

bool said(const std::vector<std::string>& messages, const std::string& key)
{
    for (const auto& m : messages)
        if (m.find(key) != std::string::npos)
            return true;
    return false;
}

} // namespace

// The buildings on a small open map. The game's questions, menus and
// prompts are drawn on a recording canvas and answered by scripted keys
// through the default bindings. A new building redraws the world map's
// entrances, whose pictures are tinted in the test window (the map atlas
// named, without a file).
class BuildingTest : public GameStateTest
{
protected:
    void SetUp() override
    {
        GameStateTest::SetUp();
        quarn_test::open_test_window();
        the_asset_db.storage.insert_or_assign(
            data::InstanceId{"core.map"}, AssetData{data::InstanceId{"core.map"}, 2, 0, 0, 48, 48});
        use_game_input();
        options.emplace();
        screen = std::make_unique<quarn_test::ScreenFixture>(quarn_test::ScreenFixture::Input::real);
        area_data.clear();
        map_data.clear();
        map_data.width = 10;
        map_data.height = 10;
        map_data.type = static_cast<int>(MapType::world_map);
        cell_data.init(10, 10);
        game_data.current_map = building_world_map;
        game_data.destination_outer_map = building_world_map;
        game_data.current_dungeon_level = 1;
        cdata.player().position = {3, 4};
        bddata.allocate_and_clear(40, 20, 10);
        bdref.allocate_and_clear(10, 7);
        for (std::size_t kind = 1; kind <= 6; ++kind)
            bdref(0, kind) = static_cast<int>(kind) - 1;
        allocate_and_clear_vector(arenaop, 10);
        allocate_and_clear_vector(followerin, 16);
    }

    void TearDown() override
    {
        screen.reset();
        options.reset();
        the_mapdef_db.storage.clear();
        the_asset_db.storage.erase(data::InstanceId{"core.map"});
        area_data.clear();
        map_data.clear();
        cell_data.init(0, 0);
        save_fs_clear();
        GameStateTest::TearDown();
    }

    ItemRef deed(int legacy_id, int param1 = 0)
    {
        define_item_kind(legacy_id, 53000, 0, "core.deed" + std::to_string(legacy_id));
        auto item = put(g_inv.pc(), legacy_id, 2);
        item->param1 = param1;
        return item;
    }

    // An item alone on its cell of the ground.
    ItemRef lay(int legacy_id, int category, int value, Position at)
    {
        define_item_kind(legacy_id, category);
        auto item = put(g_inv.ground(), legacy_id, 1);
        item->value = value;
        item->pos = at;
        refresh_cell(at);
        return item;
    }

    static void refresh_cell(Position at)
    {
        std::vector<int> slots;
        for (const auto& item : g_inv.ground())
            if (item->pos == at)
                slots.push_back(static_cast<int>(item->inventory_slot().index));
        cell_data.at(at.x, at.y).shown_items = shown_items_of(slots);
    }

    Character& ally(int slot, int level)
    {
        auto& c = cdata[slot];
        c.set_state(Character::State::alive);
        c.level = level;
        return c;
    }

    // The keys that answer what the game asks next, each held for a few
    // frames; none: the game must not ask (an await fails the test).
    ScriptedInput& keys(std::initializer_list<std::set<snail::Key>> answers)
    {
        return answer_keys(*screen, answers);
    }

    // Whether the game read the keys of the last answer.
    bool answered() const
    {
        return screen->frames_played() >= 2;
    }

    static snail::Key row(int index)
    {
        return keybind_selection_key_from_index(index);
    }

    // Whether a text containing `part` was written on the canvas.
    bool drawn(const std::string& part) const
    {
        for (const auto& call : screen->calls)
            if ((call.rfind("mes ", 0) == 0 || call.rfind("bmes ", 0) == 0) && call.find(part) != std::string::npos)
                return true;
        return false;
    }

    std::optional<DefaultOptions> options;
    std::unique_ptr<quarn_test::ScreenFixture> screen;
};

TEST_F(BuildingTest, DeedsAreRefusedWhereNothingCanBeBuilt)
{
    struct Case
    {
        const char* what;
        int map_type;
        bool feat_on_cell;
        bool slots_full;
        // The answer to "build it here?"; none: it is not asked.
        std::optional<snail::Key> answer;
        const char* key;
    };
    const Case cases[] = {
        {"in a town", 3, false, false, std::nullopt, "core.building.can_only_use_in_world_map"},
        {"on a feat", 1, true, false, std::nullopt, "core.building.cannot_build_it_here"},
        {"no free slot", 1, false, true, std::nullopt, "core.building.cannot_build_anymore"},
        {"answered no", 1, false, false, snail::Key::key_n, "core.building.really_build_it_here"},
        {"cancelled", 1, false, false, snail::Key::escape, "core.building.really_build_it_here"},
    };
    for (const auto& c : cases)
    {
        messages.clear();
        area_data.clear();
        map_data.type = c.map_type;
        cell_data.at(3, 4).feat_word = c.feat_on_cell ? 233 + 1000 * 15 : 0;
        for (int i = first_building_area; c.slots_full && i <= last_building_area; ++i)
            area_data[i].id = 8;
        if (c.answer)
            keys({{*c.answer}});
        else
            keys({});
        area = 0;
        auto item = deed(522);
        const int before = item->number;

        EXPECT_EQ(build_new_building(item), TurnResult::pc_turn_no_advance) << c.what;
        EXPECT_EQ(item->number, before) << c.what;
        EXPECT_TRUE(said(messages, c.key)) << c.what;
        EXPECT_EQ(answered(), c.answer.has_value()) << c.what;
        if (c.slots_full)
        {
            EXPECT_EQ(area, -1);
        }
        g_inv.pc().clear();
    }
}

TEST_F(BuildingTest, TheHomeDeedMovesTheHomeAndDropsOnlyItsLayout)
{
    for (const auto* name : {"map_7_101.s2", "mdata_7_101.s2", "cdata_7_101.s2", "inv_7_101.s2"})
        save_fs_add(name);
    mid = "4_101";
    auto item = deed(home_deed_id, 4);
    // The "more" halt after the news goes on by itself in a test.
    g_config.is_test = true;
    prepare_more_label();
    keys({{snail::Key::key_y}});

    EXPECT_EQ(build_new_building(item), TurnResult::exit_map);
    EXPECT_TRUE(answered());
    EXPECT_TRUE(said(messages, "core.building.built_new_house"));
    EXPECT_EQ(game_data.home_scale, 4);
    EXPECT_EQ(area_data[home_area].appearance, 148);
    EXPECT_EQ(area_data[home_area].position, (Position{3, 4}));
    EXPECT_EQ(item->number, 1);
    EXPECT_EQ(levelexitby, 2);
    EXPECT_EQ(game_data.destination_map, home_area);
    EXPECT_EQ((Position{game_data.world_map_x, game_data.world_map_y}), (Position{3, 4}));
    EXPECT_EQ(mid, "4_101");
    EXPECT_FALSE(save_fs_exists("map_7_101.s2"));
    EXPECT_FALSE(save_fs_exists("mdata_7_101.s2"));
    EXPECT_TRUE(save_fs_exists("cdata_7_101.s2"));
    EXPECT_TRUE(save_fs_exists("inv_7_101.s2"));
}

TEST_F(BuildingTest, HomeTilesFollowTheScaleAndScaleZeroKeepsThePosition)
{
    const std::pair<int, int> tiles[] = {{0, 138}, {1, 143}, {3, 143}, {4, 148}, {5, 144}};
    for (const auto& [scale, tile] : tiles)
    {
        area_data[home_area].position = {20, 23};
        game_data.home_scale = scale;
        initialize_home_adata();
        EXPECT_EQ(area_data[home_area].appearance, tile) << scale;
        const Position expected = scale == 0 ? Position{20, 23} : Position{3, 4};
        EXPECT_EQ(area_data[home_area].position, expected) << scale;
        EXPECT_EQ(area_data[home_area].outer_map, building_world_map);
    }
}

TEST_F(BuildingTest, AnotherDeedBuildsTheMapThatNamesItInTheFirstFreeSlot)
{
    MapDefData shop;
    shop.id = data::InstanceId{"core.shop"};
    shop.legacy_id = shop_map_id;
    shop.appearance = 142;
    shop.map_type = MapType::player_owned;
    shop.deed = data::InstanceId{"core.deed522"};
    the_mapdef_db.storage[shop.id] = shop;
    the_mapdef_db.legacy_id_table[shop_map_id] = shop.id;
    area_data[first_building_area].id = 101;
    auto item = deed(522);
    keys({{snail::Key::key_y}});

    EXPECT_EQ(build_new_building(item), TurnResult::turn_end);
    EXPECT_TRUE(answered());
    const auto& built = area_data[first_building_area + 1];
    EXPECT_EQ(built.id, shop_map_id);
    EXPECT_EQ(built.appearance, 142);
    EXPECT_EQ(built.position, (Position{3, 4}));
    EXPECT_EQ(item->number, 1);
    EXPECT_TRUE(said(messages, "core.building.built_new"));

    // The new building's entrance stands on the world map at once, on the
    // player's cell: the next deed is used on a free cell.
    cell_featread(3, 4);
    EXPECT_EQ(feat(1), 15);
    EXPECT_EQ(feat(2) + feat(3) * 100, first_building_area + 1);
    cdata.player().position = {6, 7};

    // A deed that no map names stays whole.
    auto unknown = deed(543);
    keys({{snail::Key::key_y}});
    EXPECT_EQ(build_new_building(unknown), TurnResult::pc_turn_no_advance);
    EXPECT_EQ(unknown->number, 2);
    EXPECT_TRUE(said(messages, "Cannot find map which is created by item '543'."));
}

TEST_F(BuildingTest, AnEleventhBuildingOfATownIsIgnored)
{
    for (int k = 0; k < 11; ++k)
        addbuilding(2, 3, 10 + k, 20);
    for (std::size_t slot = 0; slot < 10; ++slot)
    {
        EXPECT_EQ(bddata(0, 2, slot), 3);
        EXPECT_EQ(bddata(1, 2, slot), 10 + static_cast<int>(slot));
        EXPECT_EQ(bddata(3, 2, slot), 365);
    }
    EXPECT_EQ(bddata(0, 3, 0), 0);
}

TEST_F(BuildingTest, HomeRankOfTheWorkedExample)
{
    game_data.current_map = home_area;
    game_data.home_scale = 2;
    game_data.home_rank_base_value = 5000;
    game_data.ranks[4] = 10000;
    lay(700, 60000, 1000, {1, 1});
    lay(701, 60000, 30000, {2, 1});
    const auto gem = lay(702, 77000, 20000, {3, 1});
    // Two items on one cell count for neither value.
    lay(703, 60000, 50000, {5, 5});
    lay(704, 77000, 90000, {5, 5});

    const auto list = building_update_home_rank();
    EXPECT_EQ(game_data.home_rank_deco_value, 550);
    EXPECT_EQ(game_data.home_rank_heirloom_value, 3600);
    EXPECT_EQ(game_data.ranks[4], 6950);
    EXPECT_EQ(rankcur, 6950);
    EXPECT_EQ(rankorg, 10000);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].item, gem);
    EXPECT_EQ(list[0].value, 2000);
    EXPECT_TRUE(said(messages, "core.building.home.rank.change"));

    // Unchanged, it says nothing; nor does a change inside the same place
    // (69th before and after); off level 1 nothing is recomputed.
    messages.clear();
    building_update_home_rank();
    EXPECT_TRUE(messages.empty());
    game_data.ranks[4] = 6990;
    building_update_home_rank();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(game_data.ranks[4], 6950);
    game_data.current_dungeon_level = 2;
    EXPECT_TRUE(building_update_home_rank().empty());
}

TEST_F(BuildingTest, TheHeirloomListKeepsTheTenBestAndTiesKeepTheEarlier)
{
    define_item_kind(710, 77000);
    std::vector<HomeRankHeirloom> list;
    std::vector<ItemRef> items;
    for (int k = 0; k < 12; ++k)
    {
        auto item = put(g_inv.ground(), 710, 1);
        item->value = k < 10 ? 1000 * (k + 1) : k == 10 ? 1000 : 50000;
        items.push_back(item);
        add_heirloom_if_valuable_enough(list, item);
    }
    ASSERT_EQ(list.size(), 10u);
    EXPECT_EQ(list.front().item, items[11]);
    EXPECT_EQ(list.back().item, items[1]);
    for (const auto& entry : list)
        EXPECT_NE(entry.item, items[10]);
}

TEST_F(BuildingTest, AShopExtensionEndsAtFourHundred)
{
    map_data.type = static_cast<int>(MapType::player_owned);
    map_data.max_item_count = 395;
    cdata.player().gold = 50000;
    try_extend_shop();
    EXPECT_EQ(cdata.player().gold, 50000 - 40500);
    EXPECT_EQ(map_data.max_item_count, 400);

    // Too little gold changes nothing.
    cdata.player().gold = 100;
    try_extend_shop();
    EXPECT_EQ(map_data.max_item_count, 400);
    EXPECT_TRUE(said(messages, "core.building.not_enough_money"));

    // At 400 the board offers no extension: its choices are the
    // shopkeeper and the design, and Escape leaves it.
    game_data.current_map = 300;
    area_data[300].id = shop_map_id;
    keys({{snail::Key::escape}});
    EXPECT_EQ(show_house_board(), TurnResult::pc_turn_no_advance);
    EXPECT_TRUE(answered());
    EXPECT_TRUE(drawn("assign_a_shopkeeper"));
    EXPECT_TRUE(drawn("design"));
    EXPECT_FALSE(drawn("core.building.house_board.choices.extend"));

    // Below 400 the extension is the second choice, and its key buys it.
    map_data.max_item_count = 390;
    cdata.player().gold = 50000;
    keys({{row(1)}});
    EXPECT_EQ(show_house_board(), TurnResult::show_house_board);
    EXPECT_TRUE(answered());
    EXPECT_EQ(map_data.max_item_count, 400);
    EXPECT_LT(cdata.player().gold, 50000);
}

TEST_F(BuildingTest, ASmallHomeHoldsTwoServants)
{
    map_data.type = static_cast<int>(MapType::player_owned);
    game_data.current_map = home_area;
    game_data.home_scale = 0;
    // The hire list does not open.
    keys({});
    for (int slot : {60, 61})
    {
        cdata[slot].set_state(Character::State::alive);
        cdata[slot].role = 14;
    }
    prompt_hiring();
    EXPECT_TRUE(said(messages, "core.building.home.hire.too_many_guests"));
    EXPECT_EQ(screen->frames_played(), 0);
}

TEST_F(BuildingTest, WorkersAndStayersAreKeptInTheirWorkplace)
{
    game_data.current_map = 300;
    area_data[300].id = shop_map_id;
    ally(2, 10).current_map = 300;
    ally(3, 10);
    EXPECT_EQ(getworker(300), 2);
    EXPECT_EQ(getworker(300, 3), -1);

    // Another ally replaces the worker; choosing the worker relieves it.
    // The ally list shows the higher level first: ally 3, then ally 2.
    cdata[3].level = 20;
    keys({{row(0)}});
    prompt_ally_staying();
    EXPECT_TRUE(answered());
    EXPECT_EQ(cdata[2].current_map, 0);
    EXPECT_EQ(getworker(300), 3);
    keys({{row(0)}});
    prompt_ally_staying();
    EXPECT_EQ(getworker(300), -1);

    // Cancelling the list changes nothing.
    keys({{snail::Key::escape}});
    prompt_ally_staying();
    EXPECT_TRUE(answered());
    EXPECT_EQ(getworker(300), -1);

    // At home the stayer's return position is where it stands.
    game_data.current_map = home_area;
    cdata[3].position = {4, 5};
    keys({{row(0)}});
    prompt_ally_staying();
    EXPECT_EQ(cdata[3].current_map, home_area);
    EXPECT_EQ(cdata[3].initial_position, (Position{4, 5}));
}

TEST_F(BuildingTest, AHostileResidentCannotBeMoved)
{
    map_data.type = static_cast<int>(MapType::player_owned);
    auto& resident = cdata[70];
    resident.set_state(Character::State::alive);
    resident.relationship = -3;
    // The resident is the list's only row; the list is not shown again and
    // no cell is asked for.
    keys({{row(0)}});
    prompt_move_ally();
    EXPECT_TRUE(said(messages, "core.building.home.move.dont_touch_me"));
    EXPECT_FALSE(said(messages, "core.building.home.move.where"));
    EXPECT_TRUE(answered());
}

TEST_F(BuildingTest, AResidentMovesToTheCellPickedWithTheCursor)
{
    map_data.type = static_cast<int>(MapType::player_owned);
    auto& player = cdata.player();
    player.set_state(Character::State::alive);
    cell_setchara(player, 3, 4);
    auto& resident = cdata[70];
    resident.set_state(Character::State::alive);
    resident.position = {1, 1};
    cell_setchara(resident, 1, 1);
    resident.activity.type = 4;
    // The cursor's screen updates see from the player's cell: the resident
    // is in view, so the cursor can start on it.
    prepare_sight();

    // The resident from the list; the target cursor starts on the nearest
    // character, the resident itself, whose cell is taken; one step right
    // is free. Then the list again, left with Escape.
    keys({{row(0)}});
    screen->idle().press(snail::Key::enter).idle(2).press(snail::Key::right).idle(2).press(snail::Key::enter);
    screen->idle(2).hold({snail::Key::escape}, 3);
    prompt_move_ally();

    // A cell refused is asked for again as the first was: with its sound,
    // on a new line, with the question.
    std::vector<std::string> moves;
    for (const auto& m : messages)
        for (const auto* key : {"move.who", "move.where", "move.invalid", "move.is_moved"})
            if (m.find(std::string{"core.building.home."} + key) != std::string::npos)
                moves.push_back(key);
    EXPECT_EQ(moves, (std::vector<std::string>{"move.who", "move.where", "move.invalid", "move.where",
                         "move.is_moved", "move.who"}));
    EXPECT_EQ(std::count_if(screen->calls.begin(), screen->calls.end(),
                  [](const std::string& call) { return call.rfind("sound core.ok1", 0) == 0; }),
        2);
    EXPECT_EQ(resident.position, (Position{2, 1}));
    EXPECT_EQ(resident.initial_position, (Position{2, 1}));
    EXPECT_EQ(cell_data.at(2, 1).chara_plus_one, 71);
    EXPECT_EQ(cell_data.at(1, 1).chara_plus_one, 0);
    EXPECT_EQ(resident.activity.type, 0);
}

TEST_F(BuildingTest, TheHireListShowsFeesAndPages)
{
    game_data.current_map = home_area;
    for (int k = 0; k < 17; ++k)
    {
        auto& c = cdata[60 + k];
        c.set_state(Character::State::servant_being_selected);
        c.level = k % 3;
        c.role = 5;
    }
    auto& away = ally(4, 50);
    away.set_state(Character::State::servant_being_selected);
    away.current_map = 300;
    hire_menu_populate(1);
    ASSERT_EQ(listmax, 17);
    EXPECT_EQ((listmax - 1) / 16, 1);
    // Highest level first, equal levels in slot order.
    EXPECT_EQ(list(0, 0), 62);
    EXPECT_EQ(list(0, 1), 65);
    EXPECT_EQ(hire_menu_cost_text(1, cdata[60]), "15000(750)");
    EXPECT_EQ(hire_menu_cost_text(0, cdata[60]), "750");
}

TEST_F(BuildingTest, AllyListFiltersByOperation)
{
    ally(1, 5).set_flag(CharaFlag::is_ridden);
    ally(2, 5).set_flag(CharaFlag::is_escorted);
    ally(3, 5);
    using Op = ControlAllyOperation;
    for (const auto op : {Op::call_back, Op::sell, Op::pet_arena, Op::staying, Op::investigate})
    {
        EXPECT_FALSE(ally_list_shows(op, cdata[1], nullptr));
        EXPECT_EQ(ally_list_shows(op, cdata[2], nullptr), op == Op::sell);
        EXPECT_TRUE(ally_list_shows(op, cdata[3], nullptr));
    }
    cdata[3].skills[10].level = 10;
    EXPECT_EQ(ally_list_sell_price(cdata[3]), 2 * calc_slave_value(cdata[3]) / 3);
}

TEST_F(BuildingTest, ThePetArenaPartyIsBoundedByTheMatch)
{
    arenaop(1) = 2;
    ally(1, 5);
    ally(2, 20);
    ally(3, 10);
    ally_list_populate(ControlAllyOperation::pet_arena, nullptr);
    EXPECT_EQ(list(0, 0), 99);
    EXPECT_EQ(followerin(2), 1);
    EXPECT_EQ(followerin(3), 1);
    EXPECT_EQ(followerin(1), 0);

    // A refusal is told and updates the list; setting or clearing a mark
    // does not print the party count again.
    EXPECT_EQ(ally_list_select_pet_arena(1), PetArenaChoice::refused);
    EXPECT_EQ(followerin(1), 0);
    EXPECT_TRUE(said(messages, "core.ui.ally_list.pet_arena.too_many"));
    EXPECT_EQ(ally_list_select_pet_arena(3), PetArenaChoice::toggled);
    EXPECT_EQ(followerin(3), 0);
    EXPECT_EQ(ally_list_select_pet_arena(1), PetArenaChoice::toggled);
    EXPECT_EQ(followerin(1), 1);
    EXPECT_EQ(ally_list_select_pet_arena(99), PetArenaChoice::confirmed);
}

} // namespace quarn::testing
