// Carrying out the autopick rules on the items under the player.

#include "game/autopick/proc_autopick.hpp"

#include <vector>

#include "config/config.hpp"
#include "game/audio/audio.hpp"
#include "game/autopick/autopick.hpp"
#include "game/chara/character.hpp"
#include "game/command/map_commands.hpp"
#include "game/item/inventory.hpp"
#include "game/item/pick_up.hpp"
#include "game/item/item_functions.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "ui/input_prompts.hpp"
#include "media/input.hpp"
#include "saves/save_game.hpp"
#include "ui/prompt.hpp"

namespace quarn
{

namespace
{

constexpr int autopick_pick_up_mask = 1 | 2 | 4;
// The bits 2 and 4 are additions to a pick-up and may be combined, as in 6. The values 8 and 16
// stand alone and are compared for equality.
constexpr int autopick_autosave_bit = 2;
constexpr int autopick_no_drop_bit = 4;
constexpr int autopick_destroy = 8;
constexpr int autopick_open = 16;
constexpr int area_type_player_owned = 5;

void autopick_say(const std::string& text)
{
    seams::print_message(text);
}

// The question of a rule that asks first; true when the player agrees.
bool autopick_agreed(const Autopick::Operation& operation, const char* question, const ItemRef& item)
{
    if (!operation.confirm)
        return true;
    autopick_say(i18n::s.get(question, item));
    // Only an answer of 1 counts as agreement; any other result leaves the item untouched.
    return yes_no() == 1;
}

// Carries out one rule on one item; false when the player declined.
bool autopick_act(const Autopick::Operation& operation, const ItemRef& item)
{
    // A rule's own sound replaces the usual one: the default is suppressed here, and proc_autopick
    // plays the rule's sound after the action.
    const bool own_sound = operation.sound.has_value();
    const int op = operation.op;
    if (op == 1 || op == 2 || op == 4 || op == 6)
    {
        if (!autopick_agreed(operation, "core.ui.autopick.do_you_really_pick_up", item))
            return false;
        in = item->number;
        const auto [status, picked] = pick_up_item(g_inv.pc(), item, nullptr, !own_sound);
        // Only status 1 leads to marking and autosave. Other statuses still return true, because
        // false is reserved for a player who declined.
        if (status == 1)
        {
            // Coins become money and leave no item to mark.
            if ((op & autopick_no_drop_bit) != 0 && picked)
            {
                picked.unwrap()->set_flag(ItemFlag::is_marked_as_no_drop, true);
                autopick_say(i18n::s.get("core.ui.inv.examine.no_drop.set", picked.unwrap()));
            }
            // Set in op 2 and op 6; op 4 marks the item without asking for a save.
            if ((op & autopick_autosave_bit) != 0)
                save_set_autosave();
        }
        return true;
    }
    if (op == autopick_destroy)
    {
        if (!autopick_agreed(operation, "core.ui.autopick.do_you_really_destroy", item))
            return false;
        if (!own_sound)
            snd("core.crush1");
        autopick_say(i18n::s.get("core.ui.autopick.destroyed", item));
        // The message and the position are both taken from the item before it is removed. The
        // bounds check below then keeps an item without a place on the map from indexing the cell
        // data.
        const auto at = item->pos;
        item->remove();
        if (at.x >= 0 && at.y >= 0 && at.x < cell_data.width() && at.y < cell_data.height())
        {
            auto& cell = cell_data.at(at.x, at.y);
            cell.remembered_items = cell.shown_items;
        }
        return true;
    }
    if (op == autopick_open)
    {
        if (!autopick_agreed(operation, "core.ui.autopick.do_you_really_open", item))
            return false;
        do_open_command(item, !own_sound);
        return true;
    }
    return true;
}

} // namespace



// Works in two passes: collect the items on the player's cell, then look up and carry out a rule
// for each. An item whose rule answers 0 or is declined is passed over without a sound.
void proc_autopick()
{
    if (!g_config.autopick)
        return;
    if (is_modifier_pressed(snail::ModKey::ctrl))
        return;
    const auto& area = area_data.current();
    // Areas of this type are left alone, except for the ids 30 and 31.
    if (area.type == area_type_player_owned && area.id != 30 && area.id != 31)
        return;
    const auto at = cdata.player().position;
    // The rules may move or remove items, so the candidates are taken
    // first, in inventory order.
    std::vector<ItemRef> here;
    for (const auto& item : g_inv.ground())
    {
        if (item->number > 0 && item->pos == at && item->own_state <= 0)
            here.push_back(item);
    }
    for (const auto& item : here)
    {
        // Acting on an earlier item may have emptied this one since the list was made.
        if (item->number <= 0)
            continue;
        // Done before the lookup, because the modifier words depend on how far the item is
        // identified.
        item_checkknown(item);
        const auto operation = Autopick::instance().get_operation(item);
        if (operation.op == 0)
            continue;
        if (!autopick_act(operation, item))
            continue;
        if (operation.sound)
            snd(*operation.sound);
    }
}

} // namespace quarn
