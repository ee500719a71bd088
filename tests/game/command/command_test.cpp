#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include <boost/filesystem/operations.hpp>

#include "app/filesystem.hpp"
#include "app/random.hpp"
#include "game/command/command.hpp"
#include "game/command/command_steps.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/state/quarn_vector.hpp"
#include "game/turn/turn_fixture.hpp"
#include "game/state/vantor_data.hpp"
#include "i18n/i18n.hpp"
#include "ui/prompt.hpp"

using namespace quarn;

namespace
{

// A 20 x 20 dungeon level 1 with the player at (5, 5); sounds, messages,
// attacks and talks recorded.
class CommandTest : public quarn::testing::TurnTest
{
protected:
    void SetUp() override
    {
        TurnTest::SetUp();
        reset_command_steps();
        command_steps().is_wizard = [] { return false; };
        sounds.clear();
        attacks.clear();
        talks.clear();
        map_data = MapData{};
        map_data.width = 20;
        map_data.height = 20;
        map_data.type = 2; // an ordinary map
        cell_data.init(20, 20);
        game_data.current_dungeon_level = 1;
        vantor_data = VantorData{};
        running = 0;
        keybd_attacking = 0;
        key_escape = false;
        auto& steps = command_steps();
        steps.message = [this](const std::string& text, int) { messages.push_back(text); };
        steps.message_once = [this](const std::string& text) {
            if (messages.empty() || messages.back() != text)
                messages.push_back(text);
        };
        steps.play_sound = [this](const std::string& id) { sounds.push_back(id); };
        steps.await = [](int) {};
        steps.character_moved_is_blocked = [](Character&) { return false; };
        steps.try_to_melee_attack = [this](Character& a, Character& t) {
            attacks.push_back({a.index, t.index});
        };
        steps.talk_to_npc = [this](Character& t) { talks.push_back(t.index); };
        place(cdata.player(), 5, 5);
    }

    void TearDown() override
    {
        reset_command_steps();
        map_data = MapData{};
        cell_data.init(0, 0);
        TurnTest::TearDown();
    }

    static void place(Character& chara, int x, int y)
    {
        chara.position = {x, y};
        cell_setchara(chara, x, y);
    }

    std::optional<TurnResult> act(std::string action)
    {
        return handle_pc_action(action);
    }

    std::vector<std::string> sounds;
    std::vector<std::pair<int, int>> attacks;
    std::vector<int> talks;
};

} // namespace

TEST_F(CommandTest, DirectionKeysWalkThePlayer)
{
    EXPECT_EQ(act("east"), TurnResult::turn_end);
    EXPECT_EQ(cdata.player().position, (Position{6, 5}));
    EXPECT_EQ(cell_data.at(6, 5).chara_plus_one, 1);
    EXPECT_EQ(cell_data.at(5, 5).chara_plus_one, 0);
    EXPECT_EQ(game_data.player_direction, 2);
    EXPECT_EQ(act("northwest"), TurnResult::turn_end);
    EXPECT_EQ(cdata.player().position, (Position{5, 4}));
    EXPECT_EQ(dirsub, 7);
    EXPECT_EQ(cdata.player().direction, 3);
}

TEST_F(CommandTest, ALuaVetoStopsTheStep)
{
    int asked = 0;
    command_steps().character_moved_is_blocked = [&](Character& chara) {
        ++asked;
        return chara.is_player();
    };
    EXPECT_EQ(act("south"), TurnResult::turn_end);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(cdata.player().position, (Position{5, 5}));
}

TEST_F(CommandTest, BumpingDecidesByRelationship)
{
    struct Case
    {
        int relationship;
        bool attacked;
        bool talked;
        bool swapped;
    };
    for (const auto c : {Case{-3, true, false, false}, Case{-2, true, false, false},
             Case{0, false, true, false}, Case{10, false, false, true},
             Case{-1, false, false, true}})
    {
        SCOPED_TRACE(c.relationship);
        TearDown();
        SetUp();
        auto& other = add_chara(60, 100);
        other.relationship = c.relationship;
        place(other, 6, 5);
        EXPECT_EQ(act("east"), TurnResult::turn_end);
        EXPECT_EQ(!attacks.empty(), c.attacked);
        EXPECT_EQ(!talks.empty(), c.talked);
        EXPECT_EQ(cdata.player().position == (Position{6, 5}), c.swapped);
        if (c.attacked)
        {
            EXPECT_EQ(attacks[0], (std::pair{0, 60}));
            EXPECT_EQ(cdata.player().enemy_id, 60);
        }
        if (c.swapped)
        {
            EXPECT_EQ(other.position, (Position{5, 5}));
        }
    }
}

TEST_F(CommandTest, QuickSaveSpeaksOnlyAfterASave)
{
    auto& steps = command_steps();
    bool saved = false;
    steps.quicksave = [&] { return saved; };
    EXPECT_EQ(act("quicksave"), std::nullopt);
    EXPECT_TRUE(messages.empty()) << "a refused save says nothing";
    saved = true;
    EXPECT_EQ(act("quicksave"), std::nullopt);
    EXPECT_EQ(messages.size(), 1u);

    int loads = 0;
    steps.quickload = [&] { ++loads; };
    EXPECT_EQ(act("quickload"), TurnResult::initialize_map);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(mode, 3);
}

TEST_F(CommandTest, UnknownActionsHintOnceAndEmptyOnesDoNothing)
{
    EXPECT_EQ(act("no_such_action"), std::nullopt);
    EXPECT_EQ(act("no_such_action"), std::nullopt);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(act(""), std::nullopt);
    EXPECT_EQ(act("cancel"), std::nullopt);
    EXPECT_EQ(messages.size(), 1u);
    // Commands still to come take no time and print nothing.
    EXPECT_EQ(act("rest"), TurnResult::pc_turn_no_advance);
    EXPECT_EQ(act("wait"), TurnResult::turn_end);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(CommandTest, MenusAndTheWorldMapRefusal)
{
    EXPECT_EQ(act("chara_info"), TurnResult::menu_character_sheet);
    EXPECT_EQ(menucycle, 1);
    EXPECT_EQ(act("dip"), TurnResult::ctrl_inventory);
    EXPECT_EQ(invctrl(0), 17);
    EXPECT_EQ(sounds, std::vector<std::string>{"core.inv"});
    map_data.type = 1;
    EXPECT_EQ(act("cast"), std::nullopt);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(CommandTest, TheMouseSteersByTheAngleFromTheCentre)
{
    struct Case
    {
        int dx;
        int dy;
        const char* action;
    };
    for (const auto c : {Case{100, -10, "east"}, Case{0, 5, "north"}, Case{0, -5, "south"},
             Case{-10, 0, "west"}, Case{10, 10, "northeast"}, Case{-10, -10, "southwest"},
             Case{10, -10, "southeast"}, Case{100, 10, "east"}})
    {
        EXPECT_EQ(mouse_steering_action(c.dx, c.dy), std::string{c.action})
            << c.dx << "," << c.dy;
    }
    EXPECT_EQ(mouse_steering_action(0, 0), std::nullopt);

    // A click right of the centre walks east.
    windoww = 800;
    windowh = 600;
    inf_verh = 0;
    mousex = 500;
    mousey = 310;
    command_steps().stick = [] { return 256; };
    EXPECT_EQ(act(""), TurnResult::turn_end);
    EXPECT_EQ(cdata.player().position, (Position{6, 5}));
}

TEST_F(CommandTest, SteppingOffLevelOneAsksToLeave)
{
    place(cdata.player(), 0, 5);
    cell_data.at(5, 5).chara_plus_one = 0;
    command_steps().yes_no = [] { return false; };
    EXPECT_EQ(act("west"), TurnResult::pc_turn_no_advance);
    command_steps().yes_no = [] { return true; };
    EXPECT_EQ(act("west"), TurnResult::exit_map);
    EXPECT_EQ(levelexitby, 4);
    EXPECT_EQ(game_data.current_dungeon_level, 0);
    // Deeper levels are left by the stairs only.
    game_data.current_dungeon_level = 2;
    levelexitby = 0;
    EXPECT_EQ(act("west"), TurnResult::pc_turn_no_advance);
    EXPECT_EQ(levelexitby, 0);
}

TEST_F(CommandTest, DistanceToTheNearestTown)
{
    EXPECT_EQ(dist_town(), 1000);
    area_data[5].type = 3;
    area_data[6].type = 2;
    cell_featset(8, 9, 0, 15, 5, 0); // town at distance sqrt(9 + 16) = 5
    cell_featset(6, 6, 0, 15, 6, 0); // a closer dungeon
    EXPECT_EQ(dist_town(), 5);
    area_data[5].type = 0;
    area_data[6].type = 0;
}

TEST_F(CommandTest, AWorldMapStepCanEndInAnEncounter)
{
    map_data.type = 1;
    cdata.player().level = 10;
    // Until the travel is done the player does not step.
    cdata.player().next_position = {6, 5};
    traveldone = 0;
    EXPECT_EQ(proc_movement_event(cdata.player()), TurnResult::turn_end);
    EXPECT_EQ(cdata.player().position, (Position{5, 5}));

    bool met = false;
    int halts = 0;
    command_steps().msg_halt = [&halts] { ++halts; };
    for (int seed = 0; seed < 500 && !met; ++seed)
    {
        randomize(seed);
        auto& player = cdata.player();
        player.next_position = {player.position.x == 5 ? 6 : 5, 5};
        traveldone = 1;
        levelexitby = 0;
        const auto result = proc_movement_event(player);
        if (result == TurnResult::exit_map)
        {
            met = true;
            EXPECT_EQ(levelexitby, 4);
            EXPECT_GE(encounter, 1);
            EXPECT_LE(encounter, 4);
            // An ambush and the assassins are read before the map changes.
            EXPECT_EQ(halts, encounter == 1 || encounter == 3 ? 1 : 0);
        }
        else
        {
            EXPECT_EQ(result, TurnResult::turn_end);
            EXPECT_EQ(encounter, 0);
        }
        EXPECT_EQ(traveldone, 0);
    }
    EXPECT_TRUE(met);
}

TEST_F(CommandTest, ScreenshotsTakeTheNextFreeNameAndReportFailure)
{
    const auto dir = filesystem::dirs::screenshot();
    boost::filesystem::create_directories(dir);
    playerid = "tester";
    command_steps().now = [] { return std::time_t{1700000000}; };
    std::vector<std::string> written;
    command_steps().write_screenshot = [&](const std::string& path) {
        written.push_back(boost::filesystem::path{path}.filename().string());
        std::ofstream{path} << "png";
    };
    std::tm local{};
    const std::time_t when = 1700000000;
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M", &local);
    const std::string base = std::string{"tester-"} + stamp;

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(act("screenshot"), std::nullopt);
    EXPECT_EQ(
        written,
        (std::vector<std::string>{base + ".png", base + "-2.png", base + "-3.png"}));
    EXPECT_EQ(sounds.size(), 3u);

    command_steps().write_screenshot = [](const std::string&) {
        throw std::runtime_error{"no renderer"};
    };
    messages.clear();
    sounds.clear();
    EXPECT_EQ(act("screenshot"), std::nullopt);
    EXPECT_TRUE(sounds.empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], i18n::s.get("core.action.take_screenshot_failed"));

    for (const auto& name : written)
        boost::filesystem::remove(dir / name);
}

namespace
{

// The stairs actions on the 20 x 20 test level, with the player's fall
// damage and the stamina check recorded.
class StairsTest : public CommandTest
{
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        tile_downlocked = 237;
        tile_downstairs = 11;
        game_data.current_map = 12;
        area_data[12] = Area{};
        auto& player = cdata.player();
        player.max_hp = 100;
        player.hp = 100;
        command_steps().action_sp = [this](Character&, int amount) {
            stamina_spent += amount;
            return has_stamina;
        };
    }

    void TearDown() override
    {
        g_inv.ground().clear();
        area_data[12] = Area{};
        area_data[7] = Area{};
        CommandTest::TearDown();
    }

    static void stairs_here(int feat_id, int tile = 0)
    {
        cell_featset(5, 5, tile, feat_id, 0, 0);
    }

    static void lay(int id, Position pos = {5, 5})
    {
        const InventorySlot where = *g_inv.ground().get_free_slot();
        auto item = Inventory::create(where);
        item->id = ItemId{id};
        item->pos = pos;
        item->set_number(1);
    }

    int stamina_spent = 0;
    bool has_stamina = true;
};

} // namespace

TEST_F(StairsTest, StairsOfTheRightKindLeaveTheMap)
{
    struct Case
    {
        int map_type;
        int feat_id;
        const char* action;
        TurnResult result;
        const char* message;
    };
    const Case cases[] = {
        {2, 11, "go_down", TurnResult::exit_map, nullptr},
        {2, 10, "go_up", TurnResult::exit_map, nullptr},
        {2, 10, "go_down", TurnResult::pc_turn_no_advance, "core.action.use_stairs.no.downstairs"},
        {2, 0, "go_up", TurnResult::pc_turn_no_advance, "core.action.use_stairs.no.upstairs"},
        // The world map enters what lies under the player, by either action.
        {1, 0, "go_up", TurnResult::exit_map, nullptr},
        {1, 15, "go_down", TurnResult::exit_map, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string{c.action} + " on feature " + std::to_string(c.feat_id));
        messages.clear();
        sounds.clear();
        levelexitby = 0;
        map_data.type = c.map_type;
        stairs_here(c.feat_id);
        EXPECT_EQ(act(c.action), c.result);
        if (c.result == TurnResult::exit_map)
        {
            EXPECT_EQ(levelexitby, 4);
            EXPECT_EQ(sounds, std::vector<std::string>{"core.exitmap1"});
        }
        if (c.message)
        {
            EXPECT_EQ(messages, std::vector<std::string>{i18n::s.get(c.message)});
        }
    }
    EXPECT_EQ(stamina_spent, 15 * 2) << "only real stairs are climbed";

    // An entrance to the user map leads nowhere.
    map_data.type = 1;
    cell_featset(5, 5, 0, 15, 35, 0);
    EXPECT_EQ(act("go_down"), TurnResult::pc_turn_no_advance);
}

TEST_F(StairsTest, LockedStairsOpenWithTheStoryAndTakeATurnEitherWay)
{
    game_data.current_dungeon_level = 3;
    stairs_here(11, 237);
    EXPECT_EQ(act("go_down"), TurnResult::turn_end);
    EXPECT_EQ(sounds, std::vector<std::string>{"core.locked1"});
    EXPECT_EQ(f, 0);

    game_data.main_quest = 65;
    EXPECT_EQ(act("go_down"), TurnResult::turn_end);
    EXPECT_EQ(f, 1);
    EXPECT_EQ(messages.back(), i18n::s.get("core.action.use_stairs.unlock.normal"));
    cell_featread(5, 5);
    EXPECT_EQ(feat(0), 11);
    EXPECT_EQ(feat(1), 11);
    EXPECT_EQ(act("go_down"), TurnResult::exit_map) << "now open";

    game_data.current_dungeon_level = 44;
    game_data.main_quest = 125;
    stairs_here(11, 237);
    EXPECT_EQ(act("go_down"), TurnResult::turn_end);
    EXPECT_EQ(messages.back(), i18n::s.get("core.action.use_stairs.unlock.stones"));
}

TEST_F(StairsTest, AHeavyLoadOrNoStaminaMakesThePlayerFall)
{
    auto& player = cdata.player();
    player.inventory_weight = 50;
    player.max_inventory_weight = 100;
    stairs_here(11);

    player.burden_state = 2;
    EXPECT_EQ(act("go_down"), TurnResult::exit_map);
    EXPECT_EQ(player.hp, 100) << "burden 2 never falls";

    // The fall hurts by the share of the load carried.
    // Each fall waits at a "more" prompt.
    const auto fall = [&] {
        ScriptedInput input;
        quarn::testing::answer_more_prompt(input);
        return act("go_down");
    };
    player.burden_state = 4;
    EXPECT_EQ(fall(), TurnResult::exit_map);
    EXPECT_EQ(player.hp, 100 - ((5 + 10) * 100 / 100 + 1));

    // Too tired: a fall even with nothing to carry.
    player.hp = 100;
    player.burden_state = 0;
    player.inventory_weight = 0;
    has_stamina = false;
    EXPECT_EQ(fall(), TurnResult::exit_map);
    EXPECT_EQ(player.hp, 100 - 11);

    // A deadly fall never leaves the map.
    player.hp = 5;
    levelexitby = 0;
    EXPECT_EQ(fall(), TurnResult::turn_begin);
    EXPECT_EQ(levelexitby, 0);

    // No carrying capacity at all does not divide by zero.
    player.set_state(Character::State::alive);
    player.hp = 100;
    player.max_inventory_weight = 0;
    EXPECT_EQ(fall(), TurnResult::exit_map);
}

TEST_F(StairsTest, BarriersBossFloorsAndTheHomesStairItems)
{
    stairs_here(11);
    game_data.current_map = 42;
    game_data.current_dungeon_level = 5;
    game_data.void_sealed_level = 5;
    area_data[42] = Area{};
    EXPECT_EQ(act("go_down"), TurnResult::pc_turn_no_advance);
    EXPECT_EQ(messages.back(), i18n::s.get("core.action.use_stairs.blocked_by_barrier"));

    // The boss floor asks before giving the quest up.
    game_data.current_map = 12;
    area_data[12].id = 8;
    area_data[12].deepest_level = 5;
    command_steps().yes_no = [] { return false; };
    EXPECT_EQ(act("go_down"), TurnResult::pc_turn_no_advance);
    area_data[12].has_been_conquered = -1;
    EXPECT_EQ(act("go_down"), TurnResult::exit_map);

    // The home's stair items keep within the home's levels.
    stairs_here(0);
    game_data.current_map = 7;
    area_data[7].deepest_level = 3;
    area_data[7].danger_level = 1;
    lay(751);
    lay(750);
    game_data.current_dungeon_level = 2;
    EXPECT_EQ(act("go_down"), TurnResult::exit_map);
    EXPECT_EQ(act("go_up"), TurnResult::exit_map);
    game_data.current_dungeon_level = 3;
    EXPECT_EQ(act("go_down"), TurnResult::pc_turn_no_advance);
    EXPECT_EQ(messages.back(), i18n::s.get("core.action.use_stairs.cannot_go.down"));
    game_data.current_dungeon_level = 1;
    EXPECT_EQ(act("go_up"), TurnResult::pc_turn_no_advance);
    EXPECT_EQ(messages.back(), i18n::s.get("core.action.use_stairs.cannot_go.up"));
}

TEST_F(StairsTest, AKotatsuAndATownGate)
{
    lay(753);
    command_steps().yes_no = [] { return true; };
    EXPECT_EQ(act("go_down"), TurnResult::turn_end);
    EXPECT_EQ(cdata.player().blinded, 2);
    g_inv.ground().clear();

    // A gate anywhere on a town's ground is stepped into; it is spent and
    // the player stays.
    map_data.type = 3;
    int saves = 0;
    command_steps().save_game = [&] {
        ++saves;
        return true;
    };
    lay(631, {15, 12});
    EXPECT_EQ(act("go_up"), TurnResult::pc_turn_no_advance);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(messages.back(), i18n::s.get("core.action.exit_map.gate.need_network"));
    int gates = 0;
    for (const auto& item : g_inv.ground())
        gates += item->number;
    EXPECT_EQ(gates, 0);
}

// The interaction prompt, with the direction, the prompt and the text entry
// answered by the test.
class InteractTest : public CommandTest
{
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        auto& steps = command_steps();
        steps.ask_direction = [this] {
            tlocx = target.x;
            tlocy = target.y;
            return has_direction;
        };
        steps.query_prompt = [this](Prompt& prompt) {
            offered.clear();
            for (const auto& entry : prompt.entries())
                offered.push_back(entry.value);
            return answer;
        };
        steps.input_text = [this](int, int, int) {
            inputlog(0) = typed;
            return false;
        };
        steps.update_screen = [] {};
        steps.select_main_buffer = nullptr;
        chatteleport = 0;
        target = {6, 5};
        allocate_and_clear_vector(inputlog, 1);
    }

    Position target{6, 5};
    bool has_direction = true;
    int answer = -1;
    std::string typed;
    std::vector<int> offered;
};

TEST_F(InteractTest, TheChoicesDependOnWhoStandsThere)
{
    struct Case
    {
        const char* what;
        int slot; // 0: the player's own cell
        bool confused;
        bool escorted;
        bool wizard;
        std::vector<int> offered;
    };
    for (const auto& c : {
             Case{"a stranger", 60, false, false, false, {0, 1, 2, 7, 10, 3}},
             Case{"confused", 60, true, false, false, {2, 7, 10, 3}},
             Case{"an ally", 3, false, false, false, {0, 1, 4, 8, 7, 10, 3}},
             Case{"an escorted ally", 3, false, true, false, {0, 1, 7, 10, 3}},
             Case{"oneself", 0, false, false, false, {3}},
             Case{"oneself in wizard mode", 0, false, false, true, {3, 6}},
             Case{"wizard", 60, false, false, true, {0, 1, 2, 7, 10, 3, 6, 11}},
         })
    {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        cdata.player().confused = c.confused ? 5 : 0;
        command_steps().is_wizard = [&] { return c.wizard; };
        if (c.slot == 0)
        {
            target = {5, 5};
        }
        else
        {
            auto& other = add_chara(c.slot, 100);
            other.set_flag(CharaFlag::is_escorted, c.escorted);
            place(other, 6, 5);
        }
        EXPECT_EQ(do_interact_command(), TurnResult::pc_turn_no_advance); // cancelled
        EXPECT_EQ(offered, c.offered);
    }
}

TEST_F(InteractTest, TalkingAttackingAndNoOneThere)
{
    auto& other = add_chara(60, 100);
    place(other, 6, 5);

    answer = 0;
    EXPECT_EQ(do_interact_command(), TurnResult::turn_end);
    EXPECT_EQ(talks, std::vector<int>{60});

    // Talking that moved the player away leaves the map.
    command_steps().talk_to_npc = [](Character&) { chatteleport = 1; };
    EXPECT_EQ(do_interact_command(), TurnResult::exit_map);
    EXPECT_EQ(chatteleport, 0);

    answer = 1;
    EXPECT_EQ(do_interact_command(), TurnResult::turn_end);
    EXPECT_EQ(attacks, (std::vector<std::pair<int, int>>{{0, 60}}));

    messages.clear();
    target = {7, 5};
    EXPECT_EQ(do_interact_command(), TurnResult::pc_turn_no_advance);
    EXPECT_EQ(messages.back(), i18n::s.get("core.ui.invalid_target"));
    has_direction = false;
    EXPECT_EQ(do_interact_command(), TurnResult::pc_turn_no_advance);
    EXPECT_EQ(attacks.size(), 1u);
}

TEST_F(InteractTest, GivingFindsTheReceiverAndTheMenuMode)
{
    struct Case
    {
        const char* what;
        int slot; // 0: the player's own cell
        int mount;
        bool escorted;
        bool busy;
        int menu_on; // -1: no menu opened
        bool ally_menu;
    };
    for (const auto& c : {
             Case{"a stranger", 60, 0, false, false, 60, false},
             Case{"an ally", 3, 0, false, false, 3, true},
             Case{"a busy ally", 3, 0, false, true, -1, false},
             Case{"an escorted ally", 3, 0, true, false, 3, false},
             Case{"the own cell while riding", 0, 3, false, false, 3, true},
             Case{"the own cell on foot", 0, 0, false, false, -1, false},
         })
    {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        std::vector<int> menus;
        command_steps().ctrl_inventory_on = [&](Character& chara) {
            menus.push_back(chara.index);
            EXPECT_EQ(invctrl(0), 10);
            EXPECT_EQ(invally, c.ally_menu ? 1 : 0);
            return TurnResult::turn_end;
        };
        invally = 0;
        game_data.mount = c.mount;
        const int receiver = c.slot == 0 ? c.mount : c.slot;
        if (receiver != 0)
        {
            auto& other = add_chara(receiver, 100);
            other.set_flag(CharaFlag::is_escorted, c.escorted);
            other.activity.turns = c.busy ? 4 : 0;
            place(other, c.slot == 0 ? 4 : 6, 5);
        }
        if (c.slot == 0)
            target = {5, 5};
        messages.clear();
        const auto result = do_give_command();
        if (c.menu_on < 0)
        {
            EXPECT_EQ(result, TurnResult::pc_turn_no_advance);
            EXPECT_TRUE(menus.empty());
            EXPECT_EQ(messages.back(),
                i18n::s.get(c.busy ? "core.action.npc.is_busy_now" : "core.ui.invalid_target",
                    cdata[receiver]));
        }
        else
        {
            EXPECT_EQ(result, TurnResult::turn_end);
            EXPECT_EQ(menus, std::vector<int>{c.menu_on});
        }
    }
    game_data.mount = 0;

    has_direction = false;
    EXPECT_EQ(do_give_command(), TurnResult::pc_turn_no_advance);
    EXPECT_EQ(messages.back(), i18n::s.get("core.ui.invalid_target"));
}

TEST_F(InteractTest, TeachingWordsAndNaming)
{
    auto& other = add_chara(60, 100);
    place(other, 6, 5);
    other.set_flag(CharaFlag::has_custom_talk);

    answer = 7;
    typed = "Hello there";
    EXPECT_EQ(do_interact_command(), TurnResult::pc_turn_no_advance);
    EXPECT_EQ(other.talk_text, "Hello there");
    EXPECT_FALSE(other.flag(CharaFlag::has_custom_talk));
    typed = "";
    do_interact_command();
    EXPECT_EQ(other.talk_text, "");

    answer = 3;
    typed = "Tobble";
    EXPECT_EQ(do_interact_command(), TurnResult::pc_turn_no_advance);
    EXPECT_EQ(other.basename, "Tobble");
    EXPECT_TRUE(other.flag(CharaFlag::has_own_name));
}
