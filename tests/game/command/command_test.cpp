/*
 * Feeds action names to handle_pc_action, and calls a few commands directly, to check what the
 * player's input does to the game. The outcome is read from the returned TurnResult, where nullopt
 * means the action gave none, and from shared globals such as levelexitby, invctrl, cell_data and
 * the collected messages. CommandTest builds a small map around the player; StairsTest adds
 * stairs, areas and items on the ground, and InteractTest adds real prompts. Keys must be queued
 * before the action that opens a prompt, and globals left by an earlier step are reset before they
 * are checked again.
 */
#include <algorithm>
#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/filesystem/operations.hpp>
#include <SDL.h>

#include "app/filesystem.hpp"
#include "app/random.hpp"
#include "game/command/command.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "app/quarn_vector.hpp"
#include "game/turn/turn_fixture.hpp"
#include "game/state/vantor_data.hpp"
#include "i18n/i18n.hpp"
#include "ui/scripted_input.hpp"
#include "saves/ctrl_file.hpp"
#include "media/media_support.hpp"
#include "lua_env/lua_env_test_support.hpp"
#include "media/input.hpp"
#include "ui/prompt.hpp"
#include "ui/ui_input.hpp"
#include "ui/ui_support.hpp"

using namespace quarn;

namespace
{

// A 20 x 20 dungeon level 1 with the player at (5, 5); the message window's
// texts in `messages`.
class CommandTest : public quarn::testing::TurnTest
{
protected:
    void SetUp() override
    {
        TurnTest::SetUp();
        // Blows and refusals print in the real message window.
        quarn_test::prepare_message_window();
        map_data = MapData{};
        map_data.width = 20;
        map_data.height = 20;
        map_data.type = 2; // an ordinary map
        // The cells must have the size given in map_data, since walking looks up both.
        cell_data.init(20, 20);
        // The map was regenerated and restocked lately: talking starts no
        // regeneration that would wake the sleepers.
        map_data.next_regenerate_date = 1 << 30;
        map_data.next_restock_date = 1 << 30;
        game_data.current_dungeon_level = 1;
        vantor_data = VantorData{};
        running = 0;
        keybd_attacking = 0;
        key_escape = false;
        g_config.anime_scroll = false;
        place(cdata.player(), 5, 5);
    }

    void TearDown() override
    {
        map_data = MapData{};
        cell_data.init(0, 0);
        TurnTest::TearDown();
    }

    // Writes the position on both sides, in the character and in the cell. The cell left behind is
    // not cleared, so a test that moves someone already placed must empty the old one itself.
    static void place(Character& chara, int x, int y)
    {
        chara.position = {x, y};
        cell_setchara(chara, x, y);
    }

    std::optional<TurnResult> act(std::string action)
    {
        return handle_pc_action(action);
    }

    // Searches for the key as a part of each message, so it finds texts that print their key, with
    // or without more around it.
    bool said(const std::string& key) const
    {
        return std::any_of(messages.begin(), messages.end(), [&](const std::string& m) {
            return m.find(key) != std::string::npos;
        });
    }
};

} // namespace

TEST_F(CommandTest, DirectionKeysWalkThePlayer)
{
    EXPECT_EQ(act("east"), TurnResult::turn_end);
    EXPECT_EQ(cdata.player().position, (Position{6, 5}));
    // A cell holds the character's index plus one: the player, index 0, shows as 1, and 0 means
    // that nobody stands there.
    EXPECT_EQ(cell_data.at(6, 5).chara_plus_one, 1);
    EXPECT_EQ(cell_data.at(5, 5).chara_plus_one, 0);
    EXPECT_EQ(game_data.player_direction, 2);
    EXPECT_EQ(act("northwest"), TurnResult::turn_end);
    // From (6, 5) a step northwest takes one from both x and y. It leaves 7 in dirsub but 3 in the
    // character's direction, so the two do not share one numbering.
    EXPECT_EQ(cdata.player().position, (Position{5, 4}));
    EXPECT_EQ(dirsub, 7);
    EXPECT_EQ(cdata.player().direction, 3);
}

TEST_F(CommandTest, ALuaVetoStopsTheStep)
{
    // The counter is a global of the event manager's environment, which is why the later run_in
    // can read it there. It shows that the handler ran once for the step.
    quarn::testing::run_in(lua::lua->get_event_manager().env(), R"(
        moves = 0
        Event.register('core.character_moved', function()
            moves = moves + 1
            return { blocked = true }
        end)
    )");
    // A blocked step still uses up the turn, although the player stays at (5, 5).
    EXPECT_EQ(act("south"), TurnResult::turn_end);
    EXPECT_EQ(quarn::testing::run_in(lua::lua->get_event_manager().env(), "return moves").as<int>(), 1);
    EXPECT_EQ(cdata.player().position, (Position{5, 5}));
}

TEST_F(CommandTest, BumpingDecidesByRelationship)
{
    // One relationship value and the one thing that bumping into such a character should do. At -2
    // and below it is attacked, at 0 it is talked to, and at -1 or 10 the two change places.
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
        // Every case starts from a fresh map, since an earlier one may have moved the player or
        // left a character at (6, 5). The last SetUp is matched by the TearDown that the test
        // framework runs.
        TearDown();
        SetUp();
        auto& other = add_chara(60, 100);
        other.relationship = c.relationship;
        // Asleep, so that talking to it is the one window that says so.
        other.sleep = 10;
        place(other, 6, 5);
        quarn_test::ScreenFixture screen;
        // Closes the chat window in the case that opens one; the other cases leave the key unused.
        screen.push({"cancel"});
        EXPECT_EQ(act("east"), TurnResult::turn_end);
        // The attack wakes the target.
        EXPECT_EQ(other.sleep == 0, c.attacked);
        EXPECT_EQ(!screen.with("draw ie_chat").empty(), c.talked);
        EXPECT_EQ(cdata.player().position == (Position{6, 5}), c.swapped);
        if (c.attacked)
        {
            // The attacked character becomes the player's target, stored by its slot number.
            EXPECT_EQ(cdata.player().enemy_id, 60);
        }
        if (c.swapped)
        {
            EXPECT_EQ(other.position, (Position{5, 5}));
        }
    }
}

// A save that is written and loaded again with the quick keys:
// PlayerKeysTest.QuickSaveThenQuickLoadRestoresTheGame.
TEST_F(CommandTest, QuickSaveSpeaksOnlyAfterASave)
{
    // The user map refuses the save, and updates the screen.
    quarn::testing::prepare_screen_update();
    game_data.current_map = 35;
    EXPECT_EQ(act("quicksave"), std::nullopt);
    EXPECT_FALSE(said("core.action.quicksave")) << "a refused save does not say it saved";
}

TEST_F(CommandTest, UnknownActionsHintOnceAndEmptyOnesDoNothing)
{
    // Another text printed once before, so that the hint counts as new.
    print_message_once("");
    messages.clear();
    // The hint is printed for the first unknown action and held back for the second, so two calls
    // leave one message.
    EXPECT_EQ(act("no_such_action"), std::nullopt);
    EXPECT_EQ(act("no_such_action"), std::nullopt);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(act(""), std::nullopt);
    EXPECT_EQ(act("cancel"), std::nullopt);
    EXPECT_EQ(messages.size(), 1u);
    // Waiting takes a turn without a word: the count stays at the one hint.
    EXPECT_EQ(act("wait"), TurnResult::turn_end);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(CommandTest, MenusAndTheWorldMapRefusal)
{
    // A menu is not run here: the action returns the TurnResult that names it and leaves its mode
    // in a global, menucycle or invctrl.
    EXPECT_EQ(act("chara_info"), TurnResult::menu_character_sheet);
    EXPECT_EQ(menucycle, 1);
    EXPECT_EQ(act("dip"), TurnResult::ctrl_inventory);
    EXPECT_EQ(invctrl(0), 17);
    // Type 1 is the world map, where casting is refused. The single message also shows that the
    // two menu actions before it printed nothing.
    map_data.type = 1;
    EXPECT_EQ(act("cast"), std::nullopt);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(CommandTest, TheMouseSteersByTheAngleFromTheCentre)
{
    // An offset from the centre and the action it steers to. A positive dy points up, so (0, 5) is
    // north, the reverse of screen coordinates.
    struct Case
    {
        int dx;
        int dy;
        const char* action;
    };
    // The angle decides, not the signs alone: (10, 10) is 45 degrees and gives northeast, while
    // (100, 10) is under 6 degrees and still gives east.
    for (const auto c : {Case{100, -10, "east"}, Case{0, 5, "north"}, Case{0, -5, "south"},
             Case{-10, 0, "west"}, Case{10, 10, "northeast"}, Case{-10, -10, "southwest"},
             Case{10, -10, "southeast"}, Case{100, 10, "east"}})
    {
        EXPECT_EQ(mouse_steering_action(c.dx, c.dy), std::string{c.action})
            << c.dx << "," << c.dy;
    }
    // The centre itself has no angle, so there is nothing to steer by.
    EXPECT_EQ(mouse_steering_action(0, 0), std::nullopt);

    // A click right of the centre walks east.
    windoww = 800;
    windowh = 600;
    inf_verh = 0;
    auto& input = snail::Input::instance();
    SDL_MouseMotionEvent motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.x = 500;
    motion.y = 310;
    input._handle_event(motion);
    SDL_MouseButtonEvent click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button = SDL_BUTTON_LEFT;
    click.state = SDL_PRESSED;
    click.x = 500;
    click.y = 310;
    input._handle_event(click);
    // An empty action does nothing by itself; here the held button turns it into a step east.
    EXPECT_EQ(act(""), TurnResult::turn_end);
    // The input object is shared by the whole program, so the button is released again, or later
    // tests would still see it held.
    click.type = SDL_MOUSEBUTTONUP;
    click.state = SDL_RELEASED;
    input._handle_event(click);
    EXPECT_EQ(cdata.player().position, (Position{6, 5}));
}

TEST_F(CommandTest, SteppingOffLevelOneAsksToLeave)
{
    place(cdata.player(), 0, 5);
    // place() fills the new cell but leaves the old one marked, so the player would otherwise
    // stand in two cells.
    cell_data.at(5, 5).chara_plus_one = 0;
    quarn_test::ScreenFixture screen;
    screen.push({"cancel"});
    // Declining keeps the player on the map without using up the turn; the same step answered with
    // Enter leaves it.
    EXPECT_EQ(act("west"), TurnResult::pc_turn_no_advance);
    screen.push({"enter"});
    EXPECT_EQ(act("west"), TurnResult::exit_map);
    // Both keys are used up, so the question was asked each time.
    EXPECT_TRUE(screen.script.empty());
    EXPECT_EQ(levelexitby, 4);
    EXPECT_EQ(game_data.current_dungeon_level, 0);
    // Deeper levels are left by the stairs only.
    game_data.current_dungeon_level = 2;
    // Still 4 from the exit above; cleared so that the check below can tell that this step did not
    // set it.
    levelexitby = 0;
    EXPECT_EQ(act("west"), TurnResult::pc_turn_no_advance);
    EXPECT_EQ(levelexitby, 0);
}

TEST_F(CommandTest, DistanceToTheNearestTown)
{
    // With no town on the map the answer is 1000, a distance and not an error code.
    EXPECT_EQ(dist_town(), 1000);
    // Type 3 is a town and type 2 a dungeon. The features set below point to these entries through
    // their fifth argument, 5 and 6.
    area_data[5].type = 3;
    area_data[6].type = 2;
    cell_featset(8, 9, 0, 15, 5, 0); // town at distance sqrt(9 + 16) = 5
    cell_featset(6, 6, 0, 15, 6, 0); // a closer dungeon
    EXPECT_EQ(dist_town(), 5);
    // The fixture's own TearDown does not reset area_data, so the entries are put back here for
    // the tests that follow.
    area_data[5].type = 0;
    area_data[6].type = 0;
}

TEST_F(CommandTest, AWorldMapStepCanEndInAnEncounter)
{
    map_data.type = 1;
    cdata.player().level = 10;
    // Until the travel is done the player does not step.
    cdata.player().next_position = {6, 5};
    // With traveldone at 0 the call ends the turn and leaves next_position waiting.
    traveldone = 0;
    EXPECT_EQ(proc_movement_event(cdata.player()), TurnResult::turn_end);
    EXPECT_EQ(cdata.player().position, (Position{5, 5}));

    bool met = false;
    // Encounters are random, so seeds are tried in order until one comes up. Setting the seed
    // makes each attempt repeatable, and the limit of 500 keeps the loop from running on if none
    // does.
    for (int seed = 0; seed < 500 && !met; ++seed)
    {
        // The "more" prompt of an encounter takes the Enter of the script.
        ScriptedInput input;
        quarn::testing::answer_more_prompt(input);
        randomize(seed);
        auto& player = cdata.player();
        // Goes back and forth between x = 5 and x = 6, so that many attempts stay on the same two
        // cells.
        player.next_position = {player.position.x == 5 ? 6 : 5, 5};
        traveldone = 1;
        levelexitby = 0;
        const auto result = proc_movement_event(player);
        if (result == TurnResult::exit_map)
        {
            met = true;
            EXPECT_EQ(levelexitby, 4);
            EXPECT_GE(encounter, 1);
            // The queued Enter is used up just for kinds 1 and 3, so a prompt that is missing or
            // one too many fails the check below.
            EXPECT_LE(encounter, 4);
            // An ambush and the assassins are read before the map changes.
            EXPECT_EQ(input.finished(), encounter == 1 || encounter == 3);
        }
        else
        {
            EXPECT_EQ(result, TurnResult::turn_end);
            EXPECT_EQ(encounter, 0);
        }
        // Reset after a plain step and after an encounter alike, so the next step has to travel
        // anew.
        EXPECT_EQ(traveldone, 0);
    }
    // Without this the test would pass even if no seed led to an encounter.
    EXPECT_TRUE(met);
}

TEST_F(CommandTest, ScreenshotsTakeTheNextFreeNameAndReportFailure)
{
    // A profile of the test's own, so that no earlier shot takes a name.
    quarn_test::TempDir profile;
    // Kept so that the player's own profile folder can be set again once the shots are taken.
    const auto kept_profile = filesystem::dirs::current_profile();
    filesystem::dirs::set_current_profile_directory(profile.path());
    const auto dir = filesystem::dirs::screenshot();
    boost::filesystem::create_directories(dir);
    playerid = "tester";
    // A fixed time makes the names predictable. The stamp ends at the minute and is in local time,
    // so the three shots below all want the same name.
    const std::time_t when = 1700000000;
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M", &local);
    const std::string base = std::string{"tester-"} + stamp;

    // The window's picture, written under the first free name.
    quarn_test::fresh_buffer(0, 64, 48);
    for (int i = 0; i < 3; ++i)
        take_screenshot_command(when);
    // The first shot gets the plain name, and the following ones count on from 2.
    for (const auto& name : {base + ".png", base + "-2.png", base + "-3.png"})
    {
        std::ifstream png{(dir / name).string(), std::ios::binary};
        // A PNG file starts with one non-letter byte followed by the letters PNG, hence the start
        // at magic + 1. A missing file leaves the zeros in place and fails the comparison.
        char magic[4]{};
        png.read(magic, 4);
        EXPECT_EQ(std::string(magic + 1, 3), "PNG") << name;
    }
    EXPECT_EQ(std::count(messages.begin(), messages.end(), (dir / (base + "-3.png")).string()), 1);

    // A file where the folder should be: nothing can be written there.
    boost::filesystem::remove_all(dir);
    std::ofstream{dir.string()} << "not a folder";
    messages.clear();
    take_screenshot_command(when);
    // Put back before the ASSERT, which would leave the test at once and skip anything after it.
    filesystem::dirs::set_current_profile_directory(kept_profile);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], i18n::s.get("core.action.take_screenshot_failed"));
}

namespace
{

// The stairs actions on the 20 x 20 test level; the player has 100 of
// stamina.
class StairsTest : public CommandTest
{
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        // The two tile numbers the stairs code compares with and writes: 237 marks locked stairs,
        // and 11 is what they turn into once opened.
        tile_downlocked = 237;
        tile_downstairs = 11;
        game_data.current_map = 12;
        area_data[12] = Area{};
        auto& player = cdata.player();
        player.max_hp = 100;
        player.hp = 100;
        player.sp = player.max_sp = 100;
    }

    void TearDown() override
    {
        g_inv.ground().clear();
        area_data[12] = Area{};
        area_data[7] = Area{};
        CommandTest::TearDown();
    }

    // Puts the feature under the player. The tile is 0 unless a test asks for locked stairs by
    // passing 237.
    static void stairs_here(int feat_id, int tile = 0)
    {
        cell_featset(5, 5, tile, feat_id, 0, 0);
    }

    // Lays one item on the ground, under the player unless told otherwise. It takes a free ground
    // slot for granted, so the ground must not be full.
    static void lay(int id, Position pos = {5, 5})
    {
        const InventorySlot where = *g_inv.ground().get_free_slot();
        auto item = Inventory::create(where);
        item->id = ItemId{id};
        item->pos = pos;
        item->set_number(1);
    }
};

} // namespace

TEST_F(StairsTest, StairsOfTheRightKindLeaveTheMap)
{
    // A null message means that the texts are not checked; otherwise the message must be the only
    // one printed.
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
        // Reset for each case, so an exit has to set its 4 itself and cannot lean on the case
        // before.
        levelexitby = 0;
        map_data.type = c.map_type;
        stairs_here(c.feat_id);
        EXPECT_EQ(act(c.action), c.result);
        if (c.result == TurnResult::exit_map)
        {
            EXPECT_EQ(levelexitby, 4);
        }
        if (c.message)
        {
            EXPECT_EQ(messages, std::vector<std::string>{i18n::s.get(c.message)});
        }
    }
    // Two cases climb real stairs at 15 stamina each, leaving 70. The refused ones and the two
    // entries from the world map cost nothing.
    EXPECT_EQ(cdata.player().sp, 100 - 15 * 2) << "only real stairs are climbed";

    // An entrance to the user map leads nowhere.
    map_data.type = 1;
    cell_featset(5, 5, 0, 15, 35, 0);
    EXPECT_EQ(act("go_down"), TurnResult::pc_turn_no_advance);
}

TEST_F(StairsTest, LockedStairsOpenWithTheStoryAndTakeATurnEitherWay)
{
    game_data.current_dungeon_level = 3;
    stairs_here(11, 237);
    // The story has not got far enough, so the stairs stay shut. The try still takes the turn, and
    // f is left at 0.
    EXPECT_EQ(act("go_down"), TurnResult::turn_end);
    EXPECT_EQ(f, 0);

    game_data.main_quest = 65;
    // Unlocking uses this turn and does not go down; the player has to give the action again to
    // leave.
    EXPECT_EQ(act("go_down"), TurnResult::turn_end);
    EXPECT_EQ(f, 1);
    EXPECT_EQ(messages.back(), i18n::s.get("core.action.use_stairs.unlock.normal"));
    // Reads the cell back into feat(): entry 0 is the tile and entry 1 the feature. Both are 11
    // here, the tile because tile_downstairs is 11.
    cell_featread(5, 5);
    EXPECT_EQ(feat(0), 11);
    EXPECT_EQ(feat(1), 11);
    EXPECT_EQ(act("go_down"), TurnResult::exit_map) << "now open";

    game_data.current_dungeon_level = 44;
    game_data.main_quest = 125;
    // The stairs were opened above, so they are locked again for the deeper level, which has a
    // message of its own.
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
        // Made anew for each fall, so an Enter that one fall did not use cannot answer the next.
        ScriptedInput input;
        quarn::testing::answer_more_prompt(input);
        return act("go_down");
    };
    player.burden_state = 4;
    EXPECT_EQ(fall(), TurnResult::exit_map);
    // The half-full load adds 5 to a base of 10, so 15 * 100 / 100 + 1 = 16 points are lost and 84
    // are left. With no load, as below, it is 10 + 1 = 11.
    EXPECT_EQ(player.hp, 100 - ((5 + 10) * 100 / 100 + 1));

    // Too tired: a fall even with nothing to carry.
    player.hp = 100;
    player.burden_state = 0;
    player.inventory_weight = 0;
    player.sp = -100;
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
    // The barrier stands where the current level equals void_sealed_level, here 5, and stops the
    // way down before the stairs are used.
    game_data.current_map = 42;
    game_data.current_dungeon_level = 5;
    game_data.void_sealed_level = 5;
    area_data[42] = Area{};
    EXPECT_EQ(act("go_down"), TurnResult::pc_turn_no_advance);
    EXPECT_EQ(messages.back(), i18n::s.get("core.action.use_stairs.blocked_by_barrier"));

    // The boss floor asks before giving the quest up.
    game_data.current_map = 12;
    // The current level is still 5, the same as deepest_level, which makes this the boss floor.
    // Cancelling the question keeps the player there.
    area_data[12].id = 8;
    area_data[12].deepest_level = 5;
    quarn_test::ScreenFixture screen;
    screen.push({"cancel"});
    EXPECT_EQ(act("go_down"), TurnResult::pc_turn_no_advance);
    EXPECT_TRUE(screen.script.empty());
    // With the area marked -1 the quest is no longer at stake: no key is queued, and the player
    // leaves at once.
    area_data[12].has_been_conquered = -1;
    EXPECT_EQ(act("go_down"), TurnResult::exit_map);

    // The home's stair items keep within the home's levels.
    stairs_here(0);
    game_data.current_map = 7;
    area_data[7].deepest_level = 3;
    area_data[7].danger_level = 1;
    lay(751);
    lay(750);
    // Level 2 lies between danger_level 1 and deepest_level 3, so both ways are open. On level 3
    // going down is refused, and on level 1 going up.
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
    quarn_test::ScreenFixture screen;
    // Answers the question asked before getting in. The turn is then spent, and the player is
    // blinded for 2.
    screen.push({"enter"});
    EXPECT_EQ(act("go_down"), TurnResult::turn_end);
    EXPECT_TRUE(screen.script.empty());
    EXPECT_EQ(cdata.player().blinded, 2);
    // The next part needs the ground free of the first item, which would otherwise still lie under
    // the player.
    g_inv.ground().clear();

    // A gate anywhere on a town's ground is stepped into; it is spent and
    // the player stays.
    map_data.type = 3;
    // The game is saved first; in the user map the save says it cannot, in
    // the message window, and updates the screen.
    quarn::testing::prepare_screen_update();
    game_data.current_map = 35;
    // Ten cells to the right of the player and seven down, to show that the gate need not be
    // underfoot.
    lay(631, {15, 12});
    EXPECT_EQ(act("go_up"), TurnResult::pc_turn_no_advance);
    EXPECT_TRUE(said("core.misc.save.cannot_save_in_user_map"));
    EXPECT_EQ(messages.back(), i18n::s.get("core.action.exit_map.gate.need_network"));
    // Adds up the numbers instead of counting the items, since a used-up item may still be listed
    // with a number of 0.
    int gates = 0;
    for (const auto& item : g_inv.ground())
        gates += item->number;
    EXPECT_EQ(gates, 0);
}

// The interaction prompt on the real screens: the direction is pressed on
// the screen's scripted keyboard, the choice and the text are answered
// through its scripted queue.
class InteractTest : public CommandTest
{
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        quarn::testing::use_game_input();
        quarn_test::open_test_window();
        // The shortest waits, so that a held direction key is taken after few frames.
        g_config.walk_wait = 1;
        g_config.run_wait = 1;
        g_config.start_run_wait = 2;
        chatteleport = 0;
        allocate_and_clear_vector(inputlog, 1);
    }

    void TearDown() override
    {
        // The screen goes first, while the state set up by the base fixture is still there.
        screen.reset();
        CommandTest::TearDown();
    }

    // The direction prompt is answered by `direction` (none: Escape); the
    // choice prompt and what follows by `actions`, the text entry by `typed`.
    void answer(std::optional<snail::Key> direction, std::initializer_list<std::string> actions = {},
        std::initializer_list<std::string> typed = {})
    {
        // The old fixture must be gone before the new one is made. Assigning alone would build the
        // new one first and destroy the old one after it.
        screen.reset();
        screen = std::make_unique<quarn_test::ScreenFixture>();
        if (direction)
            screen->hold({*direction});
        else
            screen->hold({}).hold({snail::Key::escape});
        screen->push(actions);
        for (const auto& text : typed)
            screen->typing.push_back(text);
        InputContext::for_menu().check_for_command();
        InputContext::instance().check_for_command();
    }

    std::unique_ptr<quarn_test::ScreenFixture> screen;
};

TEST_F(InteractTest, TheChoicesDependOnWhoStandsThere)
{
    // Who stands there, and the choice values expected in the order they are shown. Being confused
    // takes away 0 and 1, an ally gets 4 and 8 in place of 2 unless escorted, and wizard mode adds
    // to the end.
    struct Case
    {
        const char* what;
        int slot; // 0: the player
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
        auto& target = c.slot == 0 ? cdata.player() : add_chara(c.slot, 100);
        target.set_flag(CharaFlag::is_escorted, c.escorted);
        std::vector<int> offered;
        const auto prompt = interact_choices(target, c.confused, c.wizard);
        for (const auto& entry : prompt.entries())
            offered.push_back(entry.value);
        EXPECT_EQ(offered, c.offered);
        // Slots come up in more than one case, so the flag is not left for the next one.
        target.set_flag(CharaFlag::is_escorted, false);
    }

    // The prompt offers them for the character in the chosen direction.
    auto& other = add_chara(60, 100);
    place(other, 6, 5);
    // The right arrow points from (5, 5) to (6, 5), where the other character stands; "cancel"
    // then closes the list of choices.
    answer(snail::Key::right, {"cancel"});
    EXPECT_EQ(do_interact_command(), TurnResult::pc_turn_no_advance);
    EXPECT_TRUE(screen->script.empty());
    EXPECT_TRUE(screen->finished());
}

TEST_F(InteractTest, TalkingAttackingAndNoOneThere)
{
    auto& other = add_chara(60, 100);
    other.sleep = 10;
    place(other, 6, 5);

    // Talking to someone asleep is the one window that says so.
    answer(snail::Key::right, {"enter", "cancel"});
    EXPECT_EQ(do_interact_command(), TurnResult::turn_end);
    EXPECT_FALSE(screen->with("draw ie_chat").empty());
    EXPECT_TRUE(screen->script.empty());

    // A talk that moved the player away (it leaves chatteleport set)
    // leaves the map.
    answer(snail::Key::right, {"enter", "cancel"});
    chatteleport = 1;
    // The flag is used up by the exit, so the next talk ends as usual.
    EXPECT_EQ(do_interact_command(), TurnResult::exit_map);
    EXPECT_EQ(chatteleport, 0);

    // The attack wakes the target.
    answer(snail::Key::right, {"south", "enter"});
    EXPECT_EQ(do_interact_command(), TurnResult::turn_end);
    EXPECT_EQ(other.sleep, 0);

    messages.clear();
    // Nobody stands at (4, 5), so the direction is refused before any choice is offered.
    answer(snail::Key::left);
    EXPECT_EQ(do_interact_command(), TurnResult::pc_turn_no_advance);
    EXPECT_EQ(messages.back(), i18n::s.get("core.ui.invalid_target"));
    const int hp = other.hp;
    // Escape at the direction prompt gives up the whole command; the unchanged hit points show
    // that no blow was struck.
    answer(std::nullopt);
    EXPECT_EQ(do_interact_command(), TurnResult::pc_turn_no_advance);
    EXPECT_EQ(other.hp, hp);
}

TEST_F(InteractTest, GivingFindsTheReceiverAndTheMenuMode)
{
    // Who should receive the gift and what should follow. With slot 0 the player's own cell is
    // chosen, and the receiver is then the mount, if there is one.
    struct Case
    {
        const char* what;
        int slot; // 0: the player's own cell
        int mount;
        bool escorted;
        bool busy;
        bool menu; // the give menu opened
        bool ally_menu;
    };
    for (const auto& c : {
             Case{"a stranger", 60, 0, false, false, true, false},
             Case{"an ally", 3, 0, false, false, true, true},
             Case{"a busy ally", 3, 0, false, true, false, false},
             Case{"an escorted ally", 3, 0, true, false, true, false},
             Case{"the own cell while riding", 0, 3, false, false, true, true},
             Case{"the own cell on foot", 0, 0, false, false, false, false},
         })
    {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // Cleared so that the 10 checked below can come from the give command alone.
        invctrl(0) = 0;
        game_data.mount = c.mount;
        const int receiver = c.slot == 0 ? c.mount : c.slot;
        if (receiver != 0)
        {
            auto& other = add_chara(receiver, 100);
            other.set_flag(CharaFlag::is_escorted, c.escorted);
            other.activity.turns = c.busy ? 4 : 0;
            // The mount is put at (4, 5), not in the chosen cell, so it has to be found through
            // game_data.mount.
            place(other, c.slot == 0 ? 4 : 6, 5);
        }
        answer(c.slot == 0 ? snail::Key::enter : snail::Key::right, {"cancel"});
        // The mode the menu is in when it reads its first key.
        int menu_invally = -1;
        // Steps into the menu's cursor check, notes invally while the menu is open and hands on to
        // the previous check, so the menu still gets its "cancel".
        quarn_test::ListPass watch{[&menu_invally, &watch](int& cursor) {
            menu_invally = invally;
            return watch.previous().cursor_check_ex(cursor);
        }};
        messages.clear();
        do_give_command();
        const bool refused = said("core.action.npc.is_busy_now") || said("core.ui.invalid_target");
        EXPECT_EQ(refused, !c.menu);
        if (c.menu)
        {
            EXPECT_EQ(invctrl(0), 10);
            // An ally or the mount opens the menu in ally mode, 1. An escorted ally is treated
            // like a stranger and gives 0.
            EXPECT_EQ(menu_invally, c.ally_menu ? 1 : 0);
        }
        else
        {
            EXPECT_EQ(menu_invally, -1) << "no menu";
            EXPECT_EQ(messages.back(),
                i18n::s.get(c.busy ? "core.action.npc.is_busy_now" : "core.ui.invalid_target",
                    cdata[receiver]));
        }
    }
    // The riding case sets this global, and the fixture's own TearDown does not touch it.
    game_data.mount = 0;

    answer(std::nullopt);
    messages.clear();
    EXPECT_EQ(do_give_command(), TurnResult::pc_turn_no_advance);
    EXPECT_EQ(messages.back(), i18n::s.get("core.ui.invalid_target"));
}

TEST_F(InteractTest, TeachingWordsAndNaming)
{
    auto& other = add_chara(60, 100);
    place(other, 6, 5);
    // Set beforehand, so that the check below proves that the new words switched the custom talk
    // off.
    other.set_flag(CharaFlag::has_custom_talk);

    // "teach words" is the fourth choice for a stranger, "name" the sixth.
    answer(snail::Key::right, {"south", "south", "south", "enter"}, {"Hello there", "\n"});
    EXPECT_EQ(do_interact_command(), TurnResult::pc_turn_no_advance);
    EXPECT_EQ(other.talk_text, "Hello there");
    EXPECT_FALSE(other.flag(CharaFlag::has_custom_talk));
    // Ending the entry with nothing typed takes the words away again; it does not keep the old
    // ones.
    answer(snail::Key::right, {"south", "south", "south", "enter"}, {"\n"});
    do_interact_command();
    EXPECT_EQ(other.talk_text, "");

    answer(snail::Key::right, {"south", "south", "south", "south", "south", "enter"}, {"Tobble", "\n"});
    EXPECT_EQ(do_interact_command(), TurnResult::pc_turn_no_advance);
    EXPECT_EQ(other.basename, "Tobble");
    // The flag goes with the name: giving one must set both.
    EXPECT_TRUE(other.flag(CharaFlag::has_own_name));
}
