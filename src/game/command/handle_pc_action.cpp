/*
 * Turns the name of a player's action into the command that carries it out. The name passes
 * through a fixed chain of steps, and the first one that matches ends it. Some steps rewrite the
 * name instead: "enter" becomes what suits the cell, the mouse gives a direction, and the quick
 * menu gives its pick, so their place before the later tests matters. A returned TurnResult tells
 * the caller how to go on, while an empty optional means that the action was dealt with here and
 * gives no next step.
 */
#include <algorithm>
#include <cmath>
#include <ctime>
#include <numbers>
#include <string_view>

#include "config/config.hpp"
#include "game/chara/character.hpp"
#include "game/command/command.hpp"
#include "app/wizard.hpp"
#include "game/audio/audio.hpp"
#include "game/autopick/autopick.hpp"
#include "game/combat/attack.hpp"
#include "game/combat/targeting.hpp"
#include "game/draw/draw.hpp"
#include "game/command/map_commands.hpp"
#include "game/gather/gather.hpp"
#include "game/god/god.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/magic/magic.hpp"
#include "game/magic/wish.hpp"
#include "game/menu/game_help.hpp"
#include "game/menu/quick_menu.hpp"
#include "game/menu/voting_box.hpp"
#include "game/seams.hpp"
#include "game/sheet/sheet_menus.hpp"
#include "game/tcg/rules.hpp"
#include "input/input_prompts.hpp"
#include "input/list_input.hpp"
#include "lua_env/console.hpp"
#include "lua_env/lua_env.hpp"
#include "media/hsp_routines.hpp"
#include "saves/ctrl_file.hpp"
#include "saves/save_game.hpp"
#include "text/message.hpp"
#include "ui/screen_update.hpp"
#include "game/state/game_data.hpp"
#include "database/item_db.hpp"
#include "game/map/chip_data.hpp"
#include "game/item/inventory.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/map_data.hpp"
#include "game/turn/hourly_tick.hpp"
#include "game/state/vantor_data.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

constexpr int map_type_world = 1;
constexpr int map_type_town = 3;
constexpr int stick_mouse_left = 256;
constexpr int chip_effect_blocks = 4;
constexpr int chip_kind_water = 3;

// Action ids are compared on every input of the player: by length first.
bool is(const std::string& action, std::string_view id)
{
    return std::string_view{action} == id;
}

// Gives both branches of a conditional one type: std::nullopt and a bare TurnResult have none in
// common, but std::nullopt converts to the optional returned here.
std::optional<TurnResult> step(TurnResult result)
{
    return result;
}

bool on_world_map()
{
    return map_data.type == map_type_world;
}

// An action that the world map does not allow costs nothing there.
bool refused_on_world_map()
{
    // Prints its message as a side effect, so callers ask only after the action has matched. True
    // means that the caller should stop with an empty result.
    if (!on_world_map())
        return false;
    Message::instance().linebreak();
    seams::print_message(i18n::s.get("core.action.cannot_do_in_global"));
    redraw();
    return true;
}

std::optional<TurnResult> open_inventory(int operation)
{
    // ctrl_inventory is not handed the operation, so it has to stand in invctrl(0) before the
    // call.
    invctrl(0) = operation;
    snd("core.inv");
    return ctrl_inventory(nullptr).turn_result;
}

// "enter" becomes the action that fits the player's cell.
std::string resolve_enter()
{
    // Works in two passes. The cell's feature and the map type first choose between stairs and
    // search, then the items lying here may choose an item command through p(0). Stairs win over
    // items, and search is what remains when nothing else fits.
    const auto& player = cdata.player();
    std::string action = "search";
    const int x = player.position.x;
    const int y = player.position.y;
    int feat_id = 0;
    if (x >= 0 && y >= 0 && x < cell_data.width() && y < cell_data.height())
    {
        cell_featread(x, y);
        feat_id = feat(1);
    }
    if (feat_id == 11 || on_world_map())
        action = "go_down";
    if (feat_id == 10)
        action = "go_up";
    if (feat_id >= 24 && feat_id <= 28)
        action = "search";

    // Later tests overwrite earlier ones, within an item and from one item to the next. A usable
    // item that is also readable sets 4, then 5, and gives "read"; an item that fits no test
    // leaves the value as it was.
    p(0) = 0;
    for (const auto& item : g_inv.ground())
    {
        if (item->number <= 0 || item->pos != player.position)
            continue;
        const int id = static_cast<int>(item->id);
        if (const auto* kind = the_item_db[id])
        {
            if (kind->category == 72000)
                p(0) = 1;
            if (kind->subcategory == 60001)
                p(0) = 2;
            if (kind->category == 60002)
                p(0) = 3;
            if (item->function != 0 || kind->is_usable)
                p(0) = 4;
            if (kind->is_readable)
                p(0) = 5;
        }
        if (id == 631 || id == 753 || (id == 751 && game_data.current_map == 7))
            action = "go_down";
        if (id == 750 && game_data.current_map == 7)
            action = "go_up";
    }
    // No case matches -1, so the switch falls to its default and returns the stairs action even
    // when a readable item lies on the same cell.
    if (action == "go_down" || action == "go_up")
        p(0) = -1;
    switch (p(0))
    {
    case 1: return "open";
    case 2: return "dip";
    // Without a god there is nobody to offer to, so the same item leads to prayer instead.
    case 3: return player.god.empty() ? "pray" : "offer";
    case 4: return "use";
    case 5: return "read";
    default: return action;
    }
}

// One step of the player: the action name, the change of cell with y growing southwards, and the
// facing that is stored. Diagonals have no facing of their own: the northern two share 3 with
// north and the southern two share 0 with south.
struct Direction
{
    std::string_view id;
    int dx;
    int dy;
    int facing;
};

// The order counts, because the index of an entry is stored in dirsub. The loop that searches the
// table runs to a fixed 8, so it has to change along with the number of entries.
constexpr Direction directions[] = {
    {"north", 0, -1, 3},
    {"northeast", 1, -1, 3},
    {"east", 1, 0, 2},
    {"southeast", 1, 1, 0},
    {"south", 0, 1, 0},
    {"southwest", -1, 1, 0},
    {"west", -1, 0, 1},
    {"northwest", -1, -1, 3},
};

// Sets the target cell and the facing first, since do_movement_command takes no arguments. With
// autodig on, a blocking cell other than water is dug instead of entered; the world map is left
// out, and a cell without a chip goes on to the normal movement.
std::optional<TurnResult> walk(const Direction& direction, int index)
{
    auto& player = cdata.player();
    p(0) = 1;
    player.next_position = {
        player.position.x + direction.dx, player.position.y + direction.dy};
    game_data.player_direction = direction.facing;
    dirsub = index;
    player.direction = game_data.player_direction;

    const auto& to = player.next_position;
    if (vantor_data.is_autodig_enabled && !on_world_map())
    {
        const auto* chip = cell_chip_or_null(to.x, to.y);
        if (chip && (chip->effect & chip_effect_blocks) != 0 &&
            chip->kind != chip_kind_water)
        {
            refx = tlocx = to.x;
            refy = tlocy = to.y;
            screenupdate = -1;
            update_screen();
            return do_dig_after_sp_check(player);
        }
    }
    return do_movement_command();
}

} // namespace






void print_message_once(const std::string& text)
{
    // Kept for the whole run and compared only with texts that came through here. The same text
    // prints again once a different one has passed through.
    static std::string last;
    if (text == last)
        return;
    last = text;
    seams::print_message(text);
}



// Takes dy as positive upwards, the opposite of screen coordinates, and gives nothing when the
// mouse is exactly on the centre.
std::optional<std::string> mouse_steering_action(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return std::nullopt;
    constexpr double pi = std::numbers::pi;
    double a = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
    if (a < 0)
        a += 2 * pi;
    // Eight sectors of pi/4 centred on east, northeast, ... southeast.
    static const char* const sectors[] = {
        "east", "northeast", "north", "northwest",
        "west", "southwest", "south", "southeast"};
    // Half a sector is added so that each direction lies in the middle of its range. (100, 100) is
    // pi/4, which gives 1.5 and so 1, northeast. (100, -10) is about 6.18, which gives 8.37 and so
    // 8, and the remainder brings it back to 0, east.
    const int sector = static_cast<int>(std::floor((a + pi / 8) / (pi / 4))) % 8;
    return std::string{sectors[sector]};
}



// The name is taken by reference and may be rewritten, so the caller can find another action in it
// afterwards.
std::optional<TurnResult> handle_pc_action(std::string& action)
{
    auto& player = cdata.player();

    // 1. Automatic targeting.
    if (g_config.auto_target)
        find_enemy_target(cdata.player(), true);

    // 2. Debug actions.
    if (debug_is_wizard())
    {
        if (is(action, "wizard_mewmewmew"))
        {
            efid = 657;
            magic(cdata.player(), cdata.player());
            return step(TurnResult::turn_end);
        }
        if (is(action, "wizard_wish"))
        {
            what_do_you_wish_for(cdata.player(), std::nullopt);
            return step(TurnResult::turn_end);
        }
        if (is(action, "wizard_advance_time"))
        {
            // The flag is raised just around weather_changes and must be lowered again, or it
            // would stay set for later turns.
            dbg_skipevent = 1;
            ++game_data.date.hour;
            weather_changes();
            dbg_skipevent = 0;
            mode = 0;
            return step(TurnResult::turn_end);
        }
        if (is(action, "wizard_delete_map") && map_data.type != map_type_town)
        {
            dbg_revealmap = 1;
            ++game_data.current_dungeon_level;
            seams::print_message("lv:" + std::to_string(game_data.current_dungeon_level));
            ctrl_file(FileOperation::map_delete);
            mode = 2;
            levelexitby = 4;
            return step(TurnResult::initialize_map);
        }
    }

    // 3. System actions.
    if (is(action, "quicksave"))
    {
        // The message only follows a save that happened.
        if (quicksave())
            seams::print_message(i18n::s.get("core.action.quicksave"));
        return std::nullopt;
    }
    if (is(action, "quickload"))
    {
        // The map is not entered here: initialize_map leaves that to the caller, with firstturn
        // and mode set for it.
        firstturn = 1;
        quickload();
        mode = 3;
        return step(TurnResult::initialize_map);
    }
    if (is(action, "tcg"))
    {
        tcgmain();
        // The card pictures took the map atlas's buffer, and the table
        // covered the HUD.
        draw_prepare_map_chips();
        update_entire_screen();
        update_screen();
        return step(TurnResult::turn_end);
    }
    if (is(action, "update_screen"))
    {
        show_map_without_hud();
        snd("core.ok1");
        return std::nullopt;
    }
    if (is(action, "dump_player_info"))
    {
        dump_player_info();
        await(500);
        return std::nullopt;
    }
    if (is(action, "reload_autopick"))
    {
        Autopick::instance().load(playerid);
        seams::print_message(i18n::s.get("core.action.autopick.reloaded_autopick_file"));
        return std::nullopt;
    }

    // 4. "enter" takes the action that fits the player's cell.
    if (is(action, "enter"))
        action = resolve_enter();

    // 5. Mouse steering.
    if ((stick(0) & stick_mouse_left) != 0)
    {
        // Measures from the middle of the map view, which leaves out inf_verh at the bottom. In a
        // window of 800 by 600 with inf_verh at 80 the centre is (400, 260), so a mouse at (500,
        // 160) gives (100, 100) and steers northeast. A direction found here replaces whatever
        // action was typed.
        const int dy = (windowh - inf_verh) / 2 - mousey;
        const int dx = mousex - windoww / 2;
        if (auto direction = mouse_steering_action(dx, dy))
        {
            action = *direction;
            await(100);
        }
    }

    // 6. Key sequences.
    if (!key(0).empty())
    {
        if (const auto result = check_angband())
            return result;
    }

    // 7. The quick menu.
    if (is(action, "quick_menu"))
    {
        // The pick takes the place of "quick_menu" and is matched by the steps below, shortcuts
        // included.
        action = show_quick_menu();
        update_screen();
    }

    // 8. Shortcuts.
    if (const auto slot = get_shortcut(action))
        return do_short_cut_command(*slot);

    // 9. Inventory and menus.
    menucycle = 1;
    // Ties an action name to the operation number that open_inventory stores. The flag marks the
    // actions that the world map turns down.
    struct InventoryAction
    {
        std::string_view id;
        int operation;
        bool refused_on_world_map;
    };
    static constexpr InventoryAction inventory_actions[] = {
        {"throw", 26, true}, {"inventory", 1, false}, {"drop", 2, true},
        {"eat", 5, false}, {"read", 7, false}, {"drink", 8, false},
        {"zap", 9, true}, {"use", 14, false}, {"open", 15, true}};
    struct MenuAction
    {
        std::string_view id;
        TurnResult result;
        bool refused_on_world_map;
    };
    static constexpr MenuAction menu_actions[] = {
        {"chara_info", TurnResult::menu_character_sheet, false},
        {"material", TurnResult::menu_materials, false},
        {"trait", TurnResult::menu_feats, false},
        {"wear", TurnResult::menu_equipment, false},
        {"cast", TurnResult::show_spell_list, true},
        {"skill", TurnResult::show_skill_list, true},
        {"message_log", TurnResult::show_message_log, false},
        {"journal", TurnResult::show_journal, false}};
    // Opens the menu again with the operation held in lastctrl, without the world map test that
    // the table entries may go through.
    if (is(action, "quick_inventory"))
        return open_inventory(lastctrl);
    for (const auto& entry : inventory_actions)
    {
        if (!is(action, entry.id))
            continue;
        // The flag is tested first, so that an action allowed on the world map does not print the
        // refusal.
        if (entry.refused_on_world_map && refused_on_world_map())
            return std::nullopt;
        return open_inventory(entry.operation);
    }
    if (is(action, "dip"))
    {
        if (refused_on_world_map())
            return std::nullopt;
        // Unlike the table entries, dip does not open the menu here but returns a step that asks
        // the caller for it.
        invctrl(0) = 17;
        snd("core.inv");
        return step(TurnResult::ctrl_inventory);
    }
    for (const auto& entry : menu_actions)
    {
        if (!is(action, entry.id))
            continue;
        if (entry.refused_on_world_map && refused_on_world_map())
            return std::nullopt;
        return step(entry.result);
    }

    // 10. Commands on the map.
    menucycle = 0;
    // Opens the inventory as well, but stands here because menucycle has to be 0 for it, not 1 as
    // for the menus above.
    if (is(action, "offer"))
    {
        if (refused_on_world_map())
            return std::nullopt;
        return open_inventory(19);
    }
    if (is(action, "help"))
    {
        show_game_help();
        update_screen();
        return std::nullopt;
    }
    if (is(action, "rest"))
        return do_rest_command();
    if (is(action, "interact"))
        return refused_on_world_map() ? std::nullopt : step(do_interact_command());
    if (is(action, "target"))
    {
        // Forgets the current target before a new one is picked. findlocmode is 1 for this one
        // call and is put back so that later calls, such as the one under "look", run without it.
        player.enemy_id = 0;
        findlocmode = 1;
        target_position(false);
        findlocmode = 0;
        return std::nullopt;
    }
    if (is(action, "fire"))
        return refused_on_world_map() ? std::nullopt : step(do_fire_command());
    if (is(action, "give"))
        return refused_on_world_map() ? std::nullopt : step(do_give_command());
    if (is(action, "get"))
        return do_get_command();
    if (is(action, "look"))
    {
        player.enemy_id = 0;
        if (on_world_map())
        {
            target_position(false);
            return std::nullopt;
        }
        return do_look_command();
    }
    // The escape key counts as "save" whatever the action is called, provided that no step above
    // has taken it.
    if (is(action, "save") || key_escape)
        return do_exit_command();
    if (is(action, "dig"))
        return do_dig_command();
    if (is(action, "autodig"))
    {
        // Flips the switch that walk reads on the next step; nothing is dug now and no turn is
        // spent.
        vantor_data.is_autodig_enabled = !vantor_data.is_autodig_enabled;
        seams::print_message(i18n::s.get(
                vantor_data.is_autodig_enabled ? "core.ui.autodig.enabled"
                                               : "core.ui.autodig.disabled"));
        return std::nullopt;
    }
    if (is(action, "bash"))
        return refused_on_world_map() ? std::nullopt : step(do_bash_command());
    if (is(action, "search"))
        return do_search_command();
    if (is(action, "close"))
        return refused_on_world_map() ? std::nullopt : step(do_close_command());
    if (is(action, "pray"))
        return refused_on_world_map() ? std::nullopt : step(do_pray_command());
    if (is(action, "ammo"))
        return do_change_ammo_command();
    if (is(action, "chat_box"))
    {
        menu_chat_dialog();
        update_screen();
        return std::nullopt;
    }

    // 11. Directions.
    p(0) = 0;
    for (int i = 0; i < 8; ++i)
    {
        if (is(action, directions[i].id))
            return walk(directions[i], i);
    }

    // 12. The rest.
    if (is(action, "go_down"))
        return do_use_stairs_command(1);
    if (is(action, "go_up"))
        return do_use_stairs_command(2);
    if (is(action, "wait"))
        return step(TurnResult::turn_end);
    // A typed "enter" was already replaced in step 4. One that comes from the quick menu arrives
    // after that step and just redraws the screen.
    if (is(action, "enter"))
    {
        update_screen();
        return std::nullopt;
    }
    if (is(action, "screenshot"))
    {
        take_screenshot_command(std::time(nullptr));
        return std::nullopt;
    }
    if (is(action, "open_console"))
    {
        // The Lua environment may not be there, in which case the key does nothing.
        if (lua::lua)
            lua::lua->get_console().grab_input();
        return std::nullopt;
    }
    // No input and a cancel are normal, so they end quietly and do not bring up the hint below.
    if (action.empty() || is(action, "cancel"))
        return std::nullopt;

    // Reached by an unknown name. The hint is not printed twice in a row, so repeated wrong keys
    // do not fill the message window.
    print_message_once(i18n::s.get("core.action.hit_key_for_help"));
    update_screen();
    return std::nullopt;
}

} // namespace quarn
