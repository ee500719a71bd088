/*
 * Moves pieces of an item into an inventory and settles what the change of hands brings. The cases
 * that end early come first: coins, an item the mount is using, a harvest, a declined removal, a
 * full destination. Trait effects and the clearing of marks then work on the source item, before
 * it joins an equal stack or is split off into a free slot. Messages, payment and food times come
 * last, chosen by the globals `mode` and `invctrl`, which must be set beforehand. The global `in`
 * carries the piece count in and out.
 */
#include "game/magic/item_effects.hpp"
#include "ui/prompt.hpp"
#include "saves/save_game.hpp"
#include "game/economy/economy.hpp"
#include "game/building/building.hpp"
#include "game/audio/audio.hpp"
#include "game/activity/activity.hpp"
#include "game/combat/pools.hpp"
#include "game/item/pick_up.hpp"

#include <algorithm>

#include "app/random.hpp"
#include "database/item_db.hpp"
#include "game/chara/character.hpp"
#include "game/chara/chara.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item_name.hpp"
#include "game/item/item_ops.hpp"
#include "game/item/item.hpp"
#include "game/item/item_functions.hpp"
#include "game/map/area_data.hpp"
#include "game/map/map_data.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/text_convert.hpp"

namespace quarn
{

namespace
{

constexpr int gold_coins = 54;
constexpr int platinum_coins = 55;
constexpr int campfire = 255;
constexpr int shelter = 555;
constexpr int poisoned_potion = 262;
constexpr int poison_exempt_potion = 559;

void play(bool on, const std::string& id)
{
    if (on)
        snd(id);
}

void say(const std::string& text)
{
    item_message(text);
}

int category_of(const ItemRef& item)
{
    return the_item_db.ensure(static_cast<int>(item->id)).category;
}

std::string owner_name(const Character& owner)
{
    // "You", or the name as the player sees it ("the putit", "something").
    return owner.is_player() ? i18n::s.get("core.action.pick_up.you") : name(owner.index);
}

// Whether the pieces find a place: an equal stack or a free slot.
bool has_room_for(Inventory& inv, const ItemRef& item)
{
    // A free slot settles it at once; the search for an equal stack matters just for a full
    // inventory.
    if (inv.has_free_slot())
        return true;
    const bool on_ground = inv.owner() == Inventory::ground_owner;
    for (const auto& other : inv)
    {
        // The item may already lie in this inventory, and must not count as a stack that it could
        // join itself.
        if (other != item && other->id == item->id &&
            other->almost_equals(*item, !on_ground))
            return true;
    }
    return false;
}

bool another_campfire_lies_on_the_ground()
{
    for (const auto& item : g_inv.ground())
    {
        if (static_cast<int>(item->id) == campfire)
            return true;
    }
    return false;
}

} // namespace



PickUpResult pick_up_item(
    Inventory& inventory,
    const ItemRef& item,
    Character* shopkeeper,
    bool play_sound)
{
    const auto owner = inv_get_owner(inventory);
    // Stays null when the inventory belongs to no character, so each later test of `receiver` also
    // tells a character from the ground or a container.
    Character* const receiver =
        owner.kind == InventoryOwnerKind::character ? owner.character : nullptr;
    const bool player_receives = receiver && receiver->is_player();
    const int id = static_cast<int>(item->id);

    // Coins become money and never take a slot, so this comes before the room check. The whole
    // pile is taken, whatever `in` asked for, and the number is read before the item is removed.
    if (receiver && (id == gold_coins || id == platinum_coins))
    {
        play(play_sound, "core.getgold1");
        say(i18n::s.get("core.action.pick_up.execute", owner_name(*receiver), itemname(item, 0, true)));
        if (id == gold_coins)
            earn_gold(*receiver, item->number);
        else
            earn_platinum(*receiver, item->number);
        in = item->number;
        item->remove();
        return {1, {}};
    }

    if (player_receives)
    {
        if (game_data.mount != 0)
        {
            const auto& mount = cdata[game_data.mount];
            if (mount.activity.type != 0 && mount.activity.item == item)
            {
                // The mount is busy with it: nothing moves.
                say(i18n::s.get("core.action.pick_up.used_by_mount", mount));
                return {0, {}};
            }
        }
        // Food in own_state 4 that is not yet harvested starts an activity instead of moving. The
        // test for an idle player lets a call made during an activity go past this branch to the
        // normal move.
        if (category_of(item) == 57000 && item->own_state == 4 &&
            !item->has_flag(ItemFlag::is_harvested) && receiver->activity.type == 0)
        {
            if (!g_inv.pc().has_free_slot())
            {
                say(i18n::s.get("core.ui.inv.common.inventory_is_full"));
                return {0, {}};
            }
            game_data.activity_about_to_start = 103;
            activity_others(cdata.player(), OptionalItemRef{item});
            return {-1, {}};
        }
        // An item in own_state 3 is taken down only after the player agrees; any answer other than
        // 1 leaves it as it was.
        if (item->own_state == 3)
        {
            say(i18n::s.get("core.action.pick_up.do_you_want_to_remove", itemname(item, 0, true)));
            if (yes_no() != 1)
                return {0, {}};
            play(play_sound, "core.build1");
            // The file prefix comes from `count`, so the files go before `count` is zeroed: a
            // count of 4 deletes those of "30_104".
            if (id == shelter)
                delete_map_files("30_" + std::to_string(item->count + 100));
            item->count = 0;
            item->own_state = 0;
        }
    }

    // A full destination refuses before anything on the item changes.
    if (!has_room_for(inventory, item))
    {
        say(i18n::s.get(
            !player_receives && invctrl(0) == 12
                ? "core.action.pick_up.shopkeepers_inventory_is_full"
                : "core.action.pick_up.your_inventory_is_full"));
        return {0, {}};
    }

    // The stack shows just the moved pieces while the traits below work out energy and names. The
    // full number comes back before the move, which needs it to split the stack.
    const int whole = item->number;
    in = std::clamp(in, 0, whole);
    item->number = in;
    if (player_receives)
    {
        if (trait(215) != 0 && category_of(item) == 56000 && item->count > 0)
        {
            // Reset so that a stale effect id cannot be credited: if the zap call leaves it at 0,
            // the energy goes to mana. Ids 400 to 466 map to spell elements 0 to 66.
            efid = 0;
            item_db_on_zap(item, static_cast<int>(item->id));
            say(i18n::s.get("core.action.pick_up.you_absorb_magic", itemname(item, 0, true)));
            // Counts the moved pieces only: 2 pieces with 3 charges each give 3 * 2 * 5 = 30.
            const int energy = item->count * item->number * 5;
            if (efid - 400 >= 0 && efid - 400 <= 66)
                spell(static_cast<std::size_t>(efid - 400)) += energy;
            else
                heal_mp(cdata.player(), energy);
            item->count = 0;
        }
        // One potion pickup in five turns the item into the poisoned kind. `id` keeps the old
        // kind, so later tests read `picked->id`.
        if (trait(216) != 0 && category_of(item) == 52000 && id != poisoned_potion &&
            id != poison_exempt_potion && rnd(5) == 0)
        {
            say(i18n::s.get("core.action.pick_up.poison_drips"));
            item->id = ItemId{poisoned_potion};
        }
    }
    if (item->own_state < 0)
        item->own_state = 0;
    item->set_flag(ItemFlag::is_quest_target, false);
    item_checkknown(item);
    item->number = whole;

    // Saved before the move, because the cell to redraw is the one the item left.
    const Position old_position = item->pos;
    const auto [stacked, target] = inv_stack(inventory, item, false, in);
    ItemRef picked = target;
    if (!stacked)
    {
        const auto slot = inv_get_free_slot(inventory);
        picked = item_separate(item, *slot, in);
    }

    if (mode != 6)
    {
        cell_refresh(old_position.x, old_position.y);
        sound_pick_up();
        say(i18n::s.get(
            "core.action.pick_up.execute",
            receiver ? owner_name(*receiver) : std::string{},
            itemname(picked, in, true)));
    }
    else
    {
        const int now = game_data.date.hours();
        int price = 0;
        if (category_of(picked) == 57000)
        {
            // `param3` of food is the hour it spoils, but in storage it holds the hours left.
            // Putting in (24, 3) subtracts the current hour and taking out (22, 3) adds it: food
            // due at hour 1048, stored at 1000, keeps 48 and is due at 5048 when taken out at
            // 5000.
            if (invctrl(0) == 22 && invctrl(1) == 3)
            {
                if (picked->param3 > 0)
                    picked->param3 += now;
            }
            else if (invctrl(0) == 11 || invctrl(0) == 22)
            {
                if (picked->param3 != 0 && picked->material == 35)
                {
                    // The shelf life starts anew at this moment, with 72 hours more when `param2`
                    // is set.
                    picked->param3 = now +
                        the_item_db.ensure(static_cast<int>(picked->id)).expiration_date +
                        (picked->param2 != 0 ? 72 : 0);
                }
            }
            if (invctrl(0) == 24 && invctrl(1) == 3 && picked->param3 > 0)
                picked->param3 -= now;
        }
        if (invctrl(0) == 11)
        {
            say(i18n::s.get("core.action.pick_up.you_buy", itemname(picked, in, true)));
            price = in * calcitemvalue(picked, 0);
            play(play_sound, "core.paygold1");
            cdata.player().gold -= price;
            if (shopkeeper)
                earn_gold(*shopkeeper, price);
            // Keeps the price of a single piece, not the total paid.
            if (category_of(picked) == 92000)
                picked->param2 = calcitemvalue(picked, 0);
        }
        if (invctrl(0) == 12)
        {
            price = in * calcitemvalue(item, 1);
            if (picked->has_flag(ItemFlag::is_stolen))
            {
                picked->set_flag(ItemFlag::is_stolen, false);
                say(i18n::s.get("core.action.pick_up.you_sell_stolen", itemname(picked, in, true)));
                // The quota falls by the sale price and stops at zero: 500 left and a sale of 700
                // give 0.
                if (game_data.thieves_guild_quota >= 1)
                {
                    game_data.thieves_guild_quota =
                        std::max(game_data.thieves_guild_quota - price, 0);
                    say(i18n::s.get(
                        "core.action.pick_up.thieves_guild_quota",
                        game_data.thieves_guild_quota));
                }
            }
            else
            {
                say(i18n::s.get("core.action.pick_up.you_sell", itemname(picked, in, true)));
            }
            play(play_sound, "core.getgold1");
            earn_gold(cdata.player(), price);
            // The player is paid in full even when the shopkeeper has less; the shopkeeper's gold
            // just stops at zero.
            if (shopkeeper)
                shopkeeper->gold = std::max(shopkeeper->gold - price, 0);
            picked->identify_state = IdentifyState::completely;
        }
        if (invctrl(0) == 22 || invctrl(0) == 24)
        {
            sound_pick_up();
            say(invctrl(0) == 22
                    ? i18n::s.get(
                          "core.action.pick_up.execute",
                          receiver ? owner_name(*receiver) : std::string{},
                          itemname(picked, in, true))
                    : i18n::s.get(
                          "core.action.pick_up.put_in_container", itemname(picked, in, true)));
        }
        else
        {
            // `price` is still 0 unless this was a purchase or a sale, so other transfers pass 0
            // here.
            chara_gain_exp_negotiation(cdata.player(), price);
        }
    }

    // Pieces put on the ground or into a container may have left the player's load. When the
    // player receives, the refresh waits until the artifact conversion below.
    if (!receiver)
    {
        refresh_burden_state();
    }
    if (player_receives)
    {
        // Checked after the move, so the pieces just taken no longer count as lying on the ground.
        if (static_cast<int>(picked->id) == campfire && map_data.play_campfire_sound == 1 &&
            !another_campfire_lies_on_the_ground())
        {
            map_data.play_campfire_sound = 0;
            play_music();
        }
        // The conversion's result replaces `picked`, so the caller gets the item as it is
        // afterwards.
        picked = item_convert_artifact(picked, false);
        if (mode == 0)
        {
            if (area_data[game_data.current_map].id == 101)
                update_museum();
            if (game_data.current_map == 7)
                building_update_home_rank();
        }
        refresh_burden_state();
    }
    return {1, picked};
}

} // namespace quarn
