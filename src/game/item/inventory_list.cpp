// The rows of the inventory menu: which inventories an operation reads,
// which of their items it accepts, the order of the rows, the prompt, and
// the cases in which nothing can be chosen and the menu stays shut.

#include "database/item_db.hpp"
#include "game/chara/character.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/god/god.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/inventory_menu_internal.hpp"
#include "game/item/item_name.hpp"
#include "game/item/item_ops.hpp"
#include "game/item/item_functions.hpp"
#include "game/map/map_data.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "ui/platform.hpp"
#include "ui/list_draw.hpp"

namespace quarn::inventory_menu
{

// Looks the item up in the_item_db by its legacy id. An id with no record gives 0, so the category
// tests below fail for it instead of reading through a null pointer.
int category_of(const ItemRef& item)
{
    const auto* data = the_item_db[legacy_id(item)];
    return data ? data->category : 0;
}



int legacy_id(const ItemRef& item)
{
    return static_cast<int>(item->id);
}



namespace
{

using O = InventoryOperation;

bool inv_list_is_one_of(O op, std::initializer_list<O> ops)
{
    for (const auto o : ops)
    {
        if (o == op)
            return true;
    }
    return false;
}

enum class InvPass
{
    // With none, the first pass is skipped and the rows come from the owner's inventory alone.
    none,
    ground,
    tmp,
    owner,
};

InvPass inv_first_pass(O op)
{
    if (inv_list_is_one_of(
            op,
            {O::drop, O::equip, O::give, O::sell, O::select_food, O::trade, O::trade_offer,
             O::select_for_effect, O::put, O::take_from_ally}))
        return InvPass::none;
    if (inv_list_is_one_of(op, {O::buy, O::take, O::trade_medals}))
        return InvPass::tmp;
    // An operation named in neither list reads the ground first, so a new one does too unless it
    // is added above.
    return InvPass::ground;
}

bool inv_reads_owner(O op)
{
    // These four stop after the first pass; pick_up, for instance, lists the ground alone. Eat is
    // not among them, so it lists the ground and then the player's inventory.
    return !inv_list_is_one_of(op, {O::buy, O::take, O::trade_medals, O::pick_up});
}

// The character standing on steal's target cell, other than the player.
Character* inv_steal_victim()
{
    for (auto& chara : cdata)
    {
        // The first living character found on the cell decides the answer. If that is the player,
        // the result is null, just as for an empty cell.
        if (chara.state() == Character::State::alive && chara.position == Position{tlocx, tlocy})
            return chara.is_player() ? nullptr : &chara;
    }
    return nullptr;
}

Inventory* inv_owner_inventory(O op, Character* target)
{
    // Without a target the result is null, and build_list then skips the owner pass.
    if (op == O::trade || op == O::take_from_ally)
        return target ? &g_inv.for_chara(*target) : nullptr;
    if (op == O::steal)
    {
        // The victim is found again from tlocx and tlocy; the target passed in plays no part for
        // steal.
        auto* victim = inv_steal_victim();
        return victim ? &g_inv.for_chara(*victim) : nullptr;
    }
    return &g_inv.pc();
}

bool inv_is_cargo(const ItemRef& item)
{
    return category_of(item) == 92000 && item->weight < 0;
}

// The filters of step 9: false drops the item.
bool inv_passes_filter(O op, const ItemRef& item, const MenuState& state)
{
    const auto* data = the_item_db[legacy_id(item)];
    const int category = data ? data->category : 0;
    const int id = legacy_id(item);
    const bool equipped = item->body_part != 0;
    switch (op)
    {
    case O::equip: {
        // The global body holds the slot number plus 100, so 103 means slot 3. The range check
        // must come before the index into equipment_slots.
        const int slot = body - 100;
        const auto& slots = cdata.player().equipment_slots;
        if (slot < 0 || slot >= static_cast<int>(slots.size()))
            return false;
        return iequiploc(item) == slots[static_cast<std::size_t>(slot)].type;
    }
    case O::eat: return category == 57000 || category == 91000 || item->material == 35;
    case O::read: return data && data->is_readable;
    case O::drink: return data && data->is_drinkable;
    case O::zap: return data && data->is_zappable;
    case O::buy:
        // These two ids are barred from buying only. The remaining shop rules are shared with sell
        // through the fallthrough.
        if (id == 54 || id == 55)
            return false;
        [[fallthrough]];
    case O::sell:
        // With shoptrade set only cargo passes, and without it only goods that are not cargo.
        if ((shoptrade != 0) != inv_is_cargo(item))
            return false;
        return !(item->value < 2 || item->has_flag(ItemFlag::is_precious) || item->param3 < 0 ||
                 item->quality == Quality::special);
    case O::identify: return item->identify_state != IdentifyState::completely;
    case O::use:
        return item->function != 0 || (data && (data->is_usable || data->on_use_callback)) ||
            item->has_flag(ItemFlag::is_alive);
    case O::open: return category == 72000;
    case O::select_food: return category == 57000 && item->param2 == 0;
    case O::dip: return category == 52000 || id == 617;
    case O::offer:
        return god_is_offerable(item, cdata.player());
    case O::dip_into: {
        // dip_source must be set before this operation builds its list, because it is unwrapped
        // here without a test.
        const auto& source = state.dip_source.unwrap();
        if (item == source || id == 516)
            return false;
        // A source with id 617 goes only into id 342. Other sources go into anything that got past
        // the line above.
        return legacy_id(source) != 617 || id == 342;
    }
    case O::trade_offer: {
        const auto& wanted = state.trade_wanted.unwrap();
        if (item->has_flag(ItemFlag::is_stolen))
            return false;
        // The whole offered stack must be worth at least one and a half times the wanted stack: if
        // the wanted one is worth 100, the offer needs 150. The wanted value is halved before it
        // is multiplied by three.
        return calcitemvalue(item, 0) * item->number >=
            calcitemvalue(wanted, 0) * wanted->number / 2 * 3;
    }
    case O::trade: return id != 54 && id != 55;
    case O::select_for_effect:
        // The second control value picks the kind of item the effect accepts; a value without a
        // case accepts everything.
        switch (invctrl(1))
        {
        case 0: return category < 50000 || category == 60000;
        case 1: return category == 10000 || category == 24000;
        case 2: return (category >= 12000 && category <= 23999) || (category >= 30000 && category <= 49999);
        case 3: return item->has_flag(ItemFlag::has_charge);
        // Worn items get past the equipment check in inv_consider for this operation, so a mode
        // that must not touch them has to refuse them here.
        case 4: return !equipped;
        case 5: return category == 56000;
        case 6: return item->weight >= 1 && id != 641;
        case 7: return category <= 49999 && static_cast<int>(item->quality) <= 3;
        default: return true;
        }
    case O::put:
        // Mode 0 takes only marked goods: on map 36 id 687 with a nonzero param2, elsewhere items
        // whose own_state is 4. The other modes refuse own_state 4; mode 2 also demands id 615,
        // and mode 3 demands category 57000 at the end.
        if (invctrl(1) == 0)
        {
            if (game_data.current_map == 36)
            {
                if (id != 687 || item->param2 == 0)
                    return false;
            }
            else if (item->own_state != 4)
            {
                return false;
            }
        }
        else
        {
            if (item->own_state == 4)
                return false;
            if (invctrl(1) == 2 && id != 615)
                return false;
        }
        if (category == 72000)
            return false;
        return invctrl(1) != 3 || category == 57000;
    default: return true;
    }
}

void inv_add_row(O op, const ItemRef& item, bool ground_pass)
{
    // The sort key groups rows by category and then by id: category 57000 with id 200 gives
    // 57000200.
    int key = legacy_id(item) + category_of(item) * 1000;
    // Items of this id get param1 added, so that they are ordered among themselves by it.
    if (legacy_id(item) == 544)
        key += item->param1 + 900;
    // The subtraction takes worn items below zero, apart from the carried ones: category 10000
    // with id 1 gives 10000001 - 99999000 = -89998999.
    if ((op == O::examine || op == O::identify) && item->body_part != 0)
        key -= 99999000;
    // First-pass items are shifted further than worn ones, so the two groups do not mix: category
    // 57000 with id 200 becomes -142997800.
    if (ground_pass)
        key -= 199998000;
    // This replaces the whole key, shifts included, so medal goods are ordered by their medal
    // value alone.
    if (op == O::trade_medals)
        key = calcmedalvalue(item);
    // Column 0 holds the global index by which the menu finds the item again, column 1 the sort
    // key. listmax is both the row count and the place of the next write.
    list(0, listmax) = item->global_index();
    list(1, listmax) = key;
    ++listmax;
}

// Runs one item through the checks and adds a row if it passes them all. It also changes state on
// the way, even for items that end up without a row: it may remove a broken item or record the
// main hand.
void inv_consider(O op, const ItemRef& item, MenuState& state, bool ground_pass)
{
    const int id = legacy_id(item);
    // Must be set before the filters run, since the use filter accepts any nonzero function.
    if (id == 488)
        item->function = 9;
    // Valid ids run from 0 to maxitemid - 1. An item outside that range is reported and removed
    // before its id is used for a lookup.
    if (id < 0 || id >= maxitemid)
    {
        say(i18n::s.get("core.ui.inv.common.invalid", id));
        item->remove();
        item->id = ItemId{0};
        return;
    }
    if (map_data.type == 1 && op == O::read)
    {
        const auto* data = the_item_db[id];
        if (!(data && data->subcategory == 53100) && id != 621)
            return;
    }
    // Goods read from the temporary inventory are listed wherever their position says. Ground
    // items must lie on the player's cell, or on the target cell when stealing.
    if (ground_pass && !inv_list_is_one_of(op, {O::buy, O::take, O::trade_medals}))
    {
        const Position at = op == O::steal ? Position{tlocx, tlocy} : cdata.player().position;
        if (item->pos != at)
            return;
    }
    item_checkknown(item);
    reftype = category_of(item);
    // Items with own_state 5 can be examined, and used only if they are flagged for the showroom;
    // other operations skip them.
    if (item->own_state == 5)
    {
        if (!(item->has_flag(ItemFlag::is_showroom_only) && op == O::use) && op != O::examine)
            return;
    }
    const bool equipped = item->body_part != 0;
    // Worn equipment is never offered as food: a raw helm first in the eat
    // menu was eaten, and the armour gone, at the menu's first key. It can
    // be taken off and eaten then.
    if (equipped &&
        !inv_list_is_one_of(
            op,
            {O::examine, O::identify, O::use, O::dip_into, O::trade, O::select_for_effect,
             O::take_from_ally, O::steal}))
        return;
    // Keeps the worn item of category 10000 with the lowest body_part: of parts 105 and 106, 105
    // wins in whichever order they come. This stands before the filter so that a weapon the
    // operation refuses is still recorded.
    if (equipped && category_of(item) == 10000 &&
        (!state.main_hand || item->body_part < state.main_hand.unwrap()->body_part))
    {
        state.main_hand = item;
    }
    if (!inv_passes_filter(op, item, state))
        return;
    // Put is exempt because its own filter has already judged own_state 4.
    if (op != O::put && item->own_state == 4 &&
        !inv_list_is_one_of(op, {O::examine, O::drop, O::pick_up, O::eat}))
        return;
    if (op == O::throw_)
    {
        const bool throwable = category_of(item) == 52000 || id == 578 || id == 685 ||
            id == 699 || id == 772;
        if (!throwable || (id == 685 && item->subname != 0))
            return;
    }
    // Only the ground pass asks for own_state 1; what the victim carries is not held to it.
    if (op == O::steal && ground_pass && item->own_state != 1)
        return;
    inv_add_row(op, item, ground_pass);
}

int inv_player_medals()
{
    const auto medals = item_find(ItemId{622}, ItemFindLocation::player_inventory);
    return medals ? medals.unwrap()->number : 0;
}

// The refusals of an empty or forbidden list; true when the menu stays shut.
bool inv_refuses(O op, const MenuState& state)
{
    if (listmax == 0 && op == O::trade_offer)
    {
        say(i18n::s.get("core.ui.inv.trade.too_low_value", state.trade_wanted.unwrap()));
        return true;
    }
    if (listmax == 0 && op == O::steal)
    {
        // The wording depends on whether a target was passed in, not on the victim found on the
        // cell.
        say(state.target ? i18n::s.get("core.ui.inv.steal.has_nothing", *state.target)
                         : i18n::s.get("core.ui.inv.steal.there_is_nothing"));
        return true;
    }
    // The altar is required even when the list has rows. It may be carried or lie on the ground.
    if (op == O::offer &&
        !item_find(ItemCategory{60002}, ItemFindLocation::player_inventory_and_ground))
    {
        say(i18n::s.get("core.ui.inv.offer.no_altar"), 0, true);
        return true;
    }
    // Tested after the empty list, so an ally with nothing to steal gets the message above
    // instead.
    if (op == O::steal && state.target && state.target->relationship == 10)
    {
        say(i18n::s.get("core.ui.inv.steal.do_not_rob_ally"));
        return true;
    }
    if (op == O::put && invctrl(1) == 0 && game_data.current_map == 36 &&
        game_data.mages_guild_quota < 1)
    {
        say(i18n::s.get("core.ui.inv.put.guild.have_no_quota"));
        return true;
    }
    return false;
}

} // namespace



// Fills the global list for the current operation. The caller must set listmax to 0 first, because
// rows are appended. False means the menu stays shut and the reason has been told.
bool build_list(MenuState& state)
{
    const auto op = operation();
    // Cleared on each build: inv_consider replaces it only with a lower body part, so an old
    // weapon would otherwise stay recorded.
    state.main_hand = {};

    switch (inv_first_pass(op))
    {
    case InvPass::ground:
        for (const auto& item : g_inv.ground())
            inv_consider(op, item, state, true);
        break;
    case InvPass::tmp:
        for (const auto& item : g_inv.tmp())
            inv_consider(op, item, state, true);
        break;
    default: break;
    }
    if (inv_reads_owner(op))
    {
        if (auto* inv = inv_owner_inventory(op, state.target))
        {
            for (const auto& item : *inv)
                inv_consider(op, item, state, false);
        }
    }

    if (inv_refuses(op, state))
        return false;
    sort_list_by_column1();
    // An empty pick_up list is no refusal. It returns before the prompt, and run ends the turn
    // when it sees listmax at 0.
    if (op == O::pick_up && listmax == 0)
        return true;

    // A nonzero returnfromidentify skips the prompt and the window shadow for one build; it is
    // cleared below.
    if (returnfromidentify == 0)
    {
        std::string name;
        if (op == O::dip_into)
            name = itemname(state.dip_source.unwrap(), 1, true);
        else if (op == O::trade_offer)
            name = itemname(state.trade_wanted.unwrap(), 0, true);
        const auto prompt = i18n::s.get_enum_optional("core.ui.inv.title", invctrl(0), name);
        if (prompt && !prompt->empty())
        {
            newline();
            // While a shortcut is pending the menu may never be shown, so its question is left
            // out.
            if (invsc == 0)
                say(*prompt);
        }
    }
    // Identify is not refused when empty: the message is told and the menu still opens.
    if (op == O::identify && listmax == 0)
        say(i18n::s.get("core.ui.inv.identify.nothing_to_identify"));
    if (op == O::trade_medals)
        say(i18n::s.get("core.ui.inv.trade_medals.medals", inv_player_medals()));
    if (op == O::put && invctrl(1) == 0 && game_data.current_map == 36)
        say(i18n::s.get("core.ui.inv.put.guild.remaining", game_data.mages_guild_quota));

    ui::platform().asset_load("deco_inv");
    ui::platform().gsel(0);
    if (returnfromidentify == 0)
        windowshadow(0) = 1;
    returnfromidentify = 0;
    return true;
}

} // namespace quarn::inventory_menu
