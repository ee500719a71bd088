// The player's "get" on the own cell, and the connection of the inventory
// menu to the player's commands and the turn loop.

#include "database/map_chip.hpp"
#include "game/chara/character.hpp"
#include "game/map/chip_data.hpp"
#include "game/building/building.hpp"
#include "game/combat/pools.hpp"
#include "game/economy/economy.hpp"
#include "game/draw/draw.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/inventory_menu_internal.hpp"
#include "game/item/item_create.hpp"
#include "game/item/pick_up.hpp"
#include "game/item/randomgen.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/map/map_properties.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "saves/save_game.hpp"
#include "ui/prompt.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

namespace
{

using namespace inventory_menu;

constexpr int get_feat_plant = 29;
constexpr int get_feat_area = 15;

// Works from the stage in feat(0), which do_get_command has just read for this cell. Anything
// below tile_plant + 2 counts as young and tile_plant + 3 as dead. Both are cleared away with
// nothing gained and cost the turn, while the remaining stages go on to the harvest.
TurnResult get_plant(int x, int y)
{
    if (feat(0) < tile_plant + 2)
    {
        say(i18n::s.get("core.action.get.plant.young"));
        cell_featclear(x, y);
        return TurnResult::turn_end;
    }
    if (feat(0) == tile_plant + 3)
    {
        say(i18n::s.get("core.action.get.plant.dead"));
        cell_featclear(x, y);
        return TurnResult::turn_end;
    }
    // Checked only once a harvest is due, so a full inventory does not stop the player from
    // clearing a young or dead plant. The plant stays on the cell and no turn passes.
    if (!g_inv.pc().has_free_slot())
    {
        say(i18n::s.get("core.ui.inv.common.inventory_is_full"));
        update_screen();
        return TurnResult::pc_turn_no_advance;
    }
    create_harvested_item();
    harvest_plant(chip_data.for_cell(x, y).kind == 2 ? 1 : 0);
    if (feat(2) == 40)
        save_set_autosave();
    refresh_burden_state();
    return TurnResult::turn_end;
}

// Any answer other than 1 leaves the building standing and costs no turn.
TurnResult get_building(int x, int y)
{
    say(i18n::s.get("core.action.get.building.prompt"));
    if (yes_no() != 1)
    {
        update_screen();
        return TurnResult::pc_turn_no_advance;
    }
    // The building number is split over two feature values, the hundreds in feat(3): feat(2) = 12
    // and feat(3) = 3 give 312. It is worked out before cell_featclear wipes the feature from the
    // cell.
    const int building = feat(2) + feat(3) * 100;
    cell_featclear(x, y);
    remove_building(building);
    play("core.build1");
    say(i18n::s.get("core.action.get.building.remove"));
    return TurnResult::turn_end;
}

} // namespace



// Tries the cell's contents in a fixed order: a feature when no item lies there, a single item,
// the pick-up menu for several stacks, snow, and at last the message about grabbing air. Each
// branch returns its own result, which decides whether the turn is used up.
TurnResult do_get_command()
{
    auto& player = cdata.player();
    const int x = player.position.x;
    const int y = player.position.y;
    const int stacks = cell_count_exact_item_stacks(player.position);
    // Fills the shared feat values that the tests below, get_plant and get_building rely on, so it
    // has to run before them.
    cell_featread(x, y);

    if (stacks == 0 && feat(1) != 0 && game_data.current_map != 35)
    {
        if (feat(1) == get_feat_plant)
            return get_plant(x, y);
        if (map_data.type == 1 && feat(1) == get_feat_area)
        {
            const int building = feat(2) + feat(3) * 100;
            // Both ends are included. A number outside 300 to 449 falls through, and since no item
            // lies here the command ends at the snow or air case.
            if (building >= 300 && building <= 449)
                return get_building(x, y);
        }
    }

    if (stacks == 1)
    {
        if (const auto lying = cell_get_item_if_only_one(player.position))
        {
            const auto& item = lying.unwrap();
            // These three states refuse the item without using the turn; state 2 has a message of
            // its own, and 1 and 5 share the other.
            if (item->own_state == 1 || item->own_state == 2 || item->own_state == 5)
            {
                play("core.fail1");
                say(i18n::s.get(
                        item->own_state == 2 ? "core.action.get.cannot_carry" : "core.action.get.not_owned"),
                    0,
                    true);
                update_screen();
                return TurnResult::pc_turn_no_advance;
            }
            in = item->number;
            const auto [status, picked] = pick_up_item(g_inv.pc(), item, nullptr, true);
            // Both of these results use up the turn; any other gives control back to the player
            // with no time passed.
            if (status == 1 || status == -1)
                return TurnResult::turn_end;
            update_screen();
            return TurnResult::pc_turn_no_advance;
        }
    }

    if (stacks > 1)
    {
        // The operation has to be set before ctrl_inventory runs, since that is how the menu is
        // told to open for picking up.
        invctrl(0) = static_cast<int>(InventoryOperation::pick_up);
        play("core.inv");
        return ctrl_inventory(nullptr).turn_result;
    }

    if (map_is_town_or_guild() && chip_data.for_cell(x, y).kind == 4)
    {
        play("core.foot2a");
        say(i18n::s.get("core.action.get.snow"));
        // The attempt costs 10 stamina. Being too exhausted yields no snowball but still ends the
        // turn.
        if (action_sp(cdata.player(), 10))
        {
            flt(0, 0);
            if (const auto made = itemcreate_player_inv(587, 0))
            {
                const auto& snowball = made.unwrap();
                // Curse and identify state are fixed before stacking, so that inv_stack compares
                // the snowball in its final state with those already carried.
                snowball->curse_state = CurseState::none;
                snowball->identify_state = IdentifyState::completely;
                inv_stack(g_inv.pc(), snowball, true);
            }
        }
        else
        {
            say(i18n::s.get("core.magic.common.too_exhausted"));
        }
        return TurnResult::turn_end;
    }
    say(i18n::s.get("core.action.get.air"), 0, true);
    update_screen();
    return TurnResult::pc_turn_no_advance;
}


} // namespace quarn
