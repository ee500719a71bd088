/*
 * Implements the shared item operations, working through game-wide state: the global character
 * data, the inventories, the map data and the message window. Dropping moves pieces into a ground
 * slot, applies the special cases for shelters, altars and campfires, merges the result with what
 * lies there and then refreshes burden, map cell and screen. The artifact check searches the party
 * and the ground for a second copy and rerolls the item until an ordinary one comes out. Several
 * functions hand back an item reference that may differ from the one passed in, so callers must go
 * on with the returned one.
 */
#include "game/economy/economy.hpp"
#include "game/building/building.hpp"
#include "game/audio/audio.hpp"
#include "game/item/item_ops.hpp"

#include <algorithm>
#include <array>

#include "app/log.hpp"
#include "app/random.hpp"
#include "database/item_db.hpp"
#include "game/chara/character.hpp"
#include "game/draw/draw_seams.hpp"
#include "app/enums.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item_create.hpp"
#include "game/item/item_name.hpp"
#include "game/item/item.hpp"
#include "game/item/randomgen.hpp"
#include "game/item/item_functions.hpp"
#include "game/map/area_data.hpp"
#include "game/map/map_data.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/message.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

namespace
{

constexpr int holy_water = 516;
constexpr int campfire = 255;
constexpr int altar_category = 60002;
constexpr int museum_area_id = 101;
// How many generations an artifact's replacement may take before the
// original is kept.
constexpr int artifact_regeneration_tries = 100;

// The saved count of shelters built so far; it numbers the next shelter.
int& shelter_count()
{
    return game_data.item_state_827;
}

void play(const std::string& id)
{
    snd(id);
}

void say(const std::string& text, ColorIndex color = ColorIndex::none, bool no_repeat = false)
{
    item_message(text, color, no_repeat);
}

const ItemData& kind_of(const ItemRef& item)
{
    return the_item_db.ensure(static_cast<int>(item->id));
}

// Tells whether `inv` has another live stack of the same kind. The item itself is skipped, so its
// own inventory can be searched too, and slots whose number is 0 do not count.
bool holds_duplicate(Inventory& inv, const ItemRef& item)
{
    for (const auto& other : inv)
    {
        if (other != item && other->id == item->id && other->number > 0)
        {
            return true;
        }
    }
    return false;
}

} // namespace



std::string god_id_of_altar(int param1)
{
    static const std::array<const char*, 7> gods{
        "core.mezoro",
        "core.vozev",
        "core.dazirov",
        "core.rovodez",
        "core.didori",
        "core.zevada",
        "core.vavazera"};
    // The check must come before the lookup, since the array index is not checked: 1 gives index 0
    // (`core.mezoro`) and 7 gives index 6 (`core.vavazera`).
    if (param1 < 1 || param1 > 7)
    {
        return {};
    }
    return gods[static_cast<std::size_t>(param1 - 1)];
}

void item_message(const std::string& text, ColorIndex color, bool no_repeat)
{
    auto& window = Message::instance();
    if (color != ColorIndex::none)
        window.txtef(color);
    // The flag is only ever raised here; passing false leaves a flag that is already set as it is.
    // Colour and flag both have to be in place before the text is printed.
    if (no_repeat)
        window.no_repeat = true;
    txt(text);
}



ItemRef item_drop(const ItemRef& item, int n, bool building_shelter)
{
    auto& ground = g_inv.ground();
    const auto slot = inv_make_free_slot_force(ground);
    ItemRef dropped = item_separate(item, *slot, n);
    dropped->set_pos(cdata.player().position);
    itemturn(dropped);

    if (building_shelter)
    {
        // The number comes from the saved count before it is raised: with a count of 4 this
        // shelter gets 104 and the next one 105. The counter is a reference into the game data, so
        // the increment is kept with it. A shelter skips the drop sound and message.
        dropped->own_state = 3;
        dropped->count = shelter_count() + 100;
        ++shelter_count();
    }
    else
    {
        play("core.drop1");
        say(i18n::s.get("core.action.drop.execute", itemname(dropped, 0, true)));
    }

    if (static_cast<int>(dropped->id) == holy_water)
    {
        const auto altar = item_find(
            ItemCategory{altar_category},
            ItemFindLocation::player_inventory_and_ground);
        // The water is blessed only beside an altar, on the ground or carried, whose god is the
        // player's own. This is done before the stacking below; afterwards `dropped` may be a
        // merged stack, and the change would reach pieces that were already lying there.
        if (altar &&
            god_id_of_altar(altar.unwrap()->param1) == cdata.player().god &&
            dropped->curse_state != CurseState::blessed)
        {
            play("core.pray1");
            dropped->curse_state = CurseState::blessed;
            say(i18n::s.get("core.action.drop.water_is_blessed"), ColorIndex::green);
        }
    }

    // Stacking may merge the pieces into another slot, so `dropped` is replaced by the surviving
    // stack, and everything from here on, the return value included, must use that one.
    dropped = inv_stack(ground, dropped, false).second;

    refresh_burden_state();
    cell_refresh(dropped->pos.x, dropped->pos.y);
    screenupdate = -1;
    update_screen();

    if (mode == 0)
    {
        if (area_data[game_data.current_map].id == museum_area_id)
        {
            update_museum();
        }
        if (game_data.current_map == home_area)
        {
            building_update_home_rank();
        }
    }

    if (static_cast<int>(dropped->id) == campfire)
    {
        map_data.play_campfire_sound = 1;
        play_music();
    }
    return dropped;
}



ItemRef item_build_shelter(const ItemRef& item)
{
    return item_drop(item, 1, true);
}



bool cargocheck(const ItemRef& item)
{
    if (!kind_of(item).is_cargo)
    {
        return true;
    }
    if (map_data.type >= 1 && map_data.type <= 6)
    {
        return true;
    }
    // The text is guarded against repetition, but the sound is played at each refusal.
    say(i18n::s.get("core.ui.inv.cannot_use_cargo_items"), ColorIndex::none, true);
    play("core.fail1");
    return false;
}



int iequiploc(const Item& item)
{
    // This lookup yields a pointer that is tested for null, so an unknown kind counts as not
    // wearable and gives 0.
    const auto* kind = the_item_db[static_cast<int>(item.id)];
    return kind ? seams::equipment_location_of_category(kind->category) : 0;
}

int iequiploc(const ItemRef& item)
{
    return iequiploc(*item);
}



void equip_melee_weapon(Character& chara)
{
    // The count lives in a global and is rebuilt from zero at each call. Slots of another type,
    // empty slots and weapons without dice are passed over before the increment, so they never
    // take a number.
    attacknum = 0;
    for (std::size_t k = 0; k < chara.equipment_slots.size(); ++k)
    {
        body = 100 + static_cast<int>(k);
        auto& slot = chara.equipment_slots[k];
        if (slot.type != 5 || !slot.equipment)
        {
            continue;
        }
        const auto weapon = slot.equipment.unwrap();
        if (weapon->dice_x == 0)
        {
            continue;
        }
        ++attacknum;
        if (chara.combat_style & 2)
        {
            say(i18n::s.get(
                weapon->weight < 4000 ? "core.action.equip.two_handed.too_light"
                                      : "core.action.equip.two_handed.fits_well",
                itemname(weapon)));
        }
        if (chara.combat_style & 4)
        {
            // The slot order decides which weapon counts as the first. The first is too heavy from
            // 4000 on, each later one already above 1500: a pair weighing 3900 and 1600 draws a
            // message for the second weapon only.
            if (attacknum == 1 && weapon->weight >= 4000)
            {
                say(i18n::s.get("core.action.equip.two_handed.too_heavy", itemname(weapon)));
            }
            else if (attacknum > 1 && weapon->weight > 1500)
            {
                say(i18n::s.get(
                    "core.action.equip.two_handed.too_heavy_other_hand",
                    itemname(weapon)));
            }
        }
        if (chara.is_player() && game_data.mount != 0 && weapon->weight >= 4000)
        {
            say(i18n::s.get(
                "core.action.equip.two_handed.too_heavy_when_riding",
                itemname(weapon)));
        }
    }
}



ItemRef item_convert_artifact(const ItemRef& item, bool skip_ground)
{
    const auto& kind = kind_of(item);
    // Only special items below the category limit that are not being worn can be replaced; all
    // others come back untouched before any search is made.
    if (kind.category > 50000 || item->quality != Quality::special ||
        item->body_part != 0)
    {
        return item;
    }

    bool duplicated = false;
    // The search covers the player and the allies up to `last_ally`, including the inventory the
    // item lies in, and stops at the first hit. Those who are not alive are left out.
    for (int c = 0; c <= CData::last_ally && !duplicated; ++c)
    {
        if (cdata[c].state() != Character::State::alive)
        {
            continue;
        }
        duplicated = holds_duplicate(g_inv.for_chara(cdata[c]), item);
    }
    if (!duplicated && !skip_ground)
    {
        duplicated = holds_duplicate(g_inv.ground(), item);
    }
    if (!duplicated)
    {
        return item;
    }

    // Name, position and inventory are read now because the exchange and removal below change what
    // `item` refers to, while the message and the placement still need the old values.
    const auto old_name = itemname(item, 0, true);
    const Position position = item->pos;
    Inventory& inv = *item->inventory;

    for (int attempt = 0; attempt < artifact_regeneration_tries; ++attempt)
    {
        // The filters are set again for each try, with the minor type after `flt`, so that every
        // roll asks for the same level, quality and subcategory.
        flt(kind.level, static_cast<int>(Quality::miracle));
        flttypeminor = kind.subcategory;
        // The original keeps its place until a replacement exists; with no
        // free slot the replacement is made aside and then changes places
        // with it.
        Inventory& target = inv.has_free_slot() ? inv : g_inv.tmp();
        auto made = itemcreate(target, 0, position, 0);
        if (!made || made.unwrap()->number == 0)
        {
            continue;
        }
        auto replacement = made.unwrap();
        // A miracle roll can still come out special. Such a result is removed before the next try,
        // so that it neither stays in the inventory nor replaces one artifact with another.
        if (replacement->quality == Quality::special)
        {
            replacement->remove();
            continue;
        }
        // True when the replacement was made in the temporary inventory. After the exchange it
        // sits in the original's place and the original lies in the temporary one, from where it
        // is removed below. The removal comes last, so a failed try never costs the player the
        // item.
        if (replacement->inventory != &inv)
        {
            Inventory::exchange(item, replacement);
        }
        replacement->set_pos(position);
        item->remove();
        say(i18n::s.get(
            "core.misc.artifact_regeneration", old_name, itemname(replacement)));
        return replacement;
    }
    log::warn("item") << "No ordinary replacement for the duplicated artifact "
                      << static_cast<int>(item->id) << " after "
                      << artifact_regeneration_tries << " tries; it stays.";
    return item;
}



std::vector<int> item_get_inheritance(const ItemRef& item)
{
    // Seeding from the item's turn makes the draws repeatable. The list depends on the order and
    // number of `rnd` calls, so adding or moving one changes what existing items pass on.
    randomize(static_cast<std::int64_t>(item->turn) + 1);
    std::vector<int> result;
    for (int draw = 0; draw < 10; ++draw)
    {
        const int k = rnd(15);
        const auto& slot = item->enchantments[static_cast<std::size_t>(k)];
        if (k == 0 || slot.id == 0 ||
            std::find(result.begin(), result.end(), k) != result.end())
        {
            continue;
        }
        // Negative powers are always taken. Others get harder to add as the list grows, as
        // `rnd(4)` gives 0 to 3: the chance is 3 in 4 for an empty list, 2 in 4 after one entry, 1
        // in 4 after two and none after three. Only negative ones can therefore push the list past
        // three.
        if (slot.power < 0)
        {
            result.push_back(k);
        }
        else if (rnd(4) > static_cast<int>(result.size()))
        {
            result.push_back(k);
        }
    }
    // Ends the fixed seed, so that later random draws in the game do not follow from this item's
    // turn.
    quarn::randomize();
    return result;
}

} // namespace quarn
