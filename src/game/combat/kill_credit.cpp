// The kill credit of the player's side and what a dead character drops.

#include "game/combat/kill_credit.hpp"

#include "app/random.hpp"
#include "database/item_db.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/chara/equipment.hpp"
#include "game/item/item_name.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/combat/combat_internal.hpp"
#include "game/screen/animation.hpp"
#include "game/chara/conditions.hpp"
#include "game/draw/draw.hpp"
#include "game/item/item_create.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/enchantment.hpp"
#include "game/item/randomgen.hpp"
#include "game/item/item_functions.hpp"
#include "game/map/map_data.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "lua_env/export_manager.hpp"
#include "lua_env/handle_manager.hpp"
#include "lua_env/lua_env.hpp"

namespace quarn
{

namespace
{

void reset_filter(int level, int quality)
{
    flt(level, quality);
}

// Passing id 0, as the loot helpers do, leaves the choice of item to the filter set just before.
// The result may be empty, so callers test it before unwrapping.
OptionalItemRef create(int legacy_id, const Position& at, int count = 0)
{
    return itemcreate_map_inv(legacy_id, at, count);
}

bool is_cargo(const Item& item)
{
    const auto* kind = the_item_db[static_cast<int>(item.id)];
    return kind && kind->is_cargo;
}

// An id with no database entry gives 0, which lies under the 50000 bound that black_cat_licks
// tests.
int category_of(const Item& item)
{
    const auto* kind = the_item_db[static_cast<int>(item.id)];
    return kind ? kind->category : 0;
}

// Clears both sides of the link: the owner's slot and the item's body_part. A worn item holds its
// slot index plus 100, so body_part 103 empties slot 3, and 0 means not worn.
void unwear(Character& owner, const ItemRef& item)
{
    if (item->body_part == 0)
    {
        return;
    }
    const int slot = item->body_part - 100;
    // A body part outside the slot range touches no slot, yet the item is still marked as not worn
    // below.
    if (slot >= 0 && slot < static_cast<int>(Character::equipment_slot_count))
    {
        owner.equipment_slots[static_cast<std::size_t>(slot)].equipment = nullptr;
    }
    item->body_part = 0;
}

// Onto an equal stack of the ground, or the whole stack into a free slot.
void move_to_ground(const ItemRef& item, const Position& at, bool mark_lost)
{
    item->set_pos(at);
    auto& ground = g_inv.ground();
    // After a merge there is nothing left to move, and the stack on the ground keeps its own_state
    // even when mark_lost is set.
    if (inv_stack(ground, item).first)
    {
        return;
    }
    if (const auto slot = inv_make_free_slot_force(ground))
    {
        const auto moved = item_separate(item, *slot, item->number);
        if (mark_lost)
        {
            // The mark goes on the item that item_separate returns, since that is the one now
            // lying on the ground.
            moved->own_state = -2;
        }
    }
}

// Puts each carried item through a chain of rolls in which every continue before the destruction
// roll means the player keeps it. A death in an immediate quest costs no items.
void player_drops_items(Character& player)
{
    if (game_data.executing_immediate_quest_type != 0)
    {
        return;
    }
    // The loop below removes and moves items, so it walks a copy of the references instead of the
    // inventory it is changing.
    std::vector<ItemRef> items;
    for (const auto& item : g_inv.for_chara(player))
    {
        items.push_back(item);
    }
    for (const auto& item : items)
    {
        if (item->number <= 0)
        {
            continue;
        }
        const bool worn = item->body_part != 0;
        const bool precious = item->has_flag(ItemFlag::is_precious);
        // On a map that is not persistent, worn and precious items stay and the rest go on with a
        // chance of 1 in 3. On a persistent map anything goes on with 1 in 5, worn or not.
        if (map_data.is_persistent == 0)
        {
            if (worn || precious || rnd(3) != 0)
            {
                continue;
            }
        }
        else if (rnd(5) != 0)
        {
            continue;
        }
        if (is_cargo(*item))
        {
            // Cargo can be lost only on map types 1 to 6, and then half the time: 1/5 times 1/2
            // makes 1 in 10 on a persistent map.
            const int type = map_data.type;
            if (!(type >= 1 && type <= 6) || rnd(2) != 0)
            {
                continue;
            }
        }
        if (!worn)
        {
            // Full identification protects an unworn item three times in four, so on a persistent
            // map it goes on with 1/5 times 1/4, or 1 in 20.
            if (item->identify_state == IdentifyState::completely && rnd(4) != 0)
            {
                continue;
            }
        }
        else
        {
            // Here f at 1 means the item stays on the body. A plain worn item comes off 1 time in
            // 10, a blessed one 1 in 20. A cursed one stays with 9/10 times 1/2, so it comes off
            // 55 times in 100.
            int f = rnd(10) != 0 ? 1 : 0;
            if (item->curse_state == CurseState::blessed && rnd(2) == 1)
            {
                f = 1;
            }
            if (item->curse_state <= CurseState::cursed && rnd(2) == 1)
            {
                f = 0;
            }
            if (item->curse_state == CurseState::doomed && rnd(2) == 1)
            {
                f = 0;
            }
            if (f == 1)
            {
                continue;
            }
            // Taken off before it is destroyed or moved, so that no equipment slot still refers to
            // an item the player has lost.
            unwear(player, item);
        }
        if (!precious)
        {
            // The flag now has the opposite sense: 1 destroys the item. That is 1 in 4 for a plain
            // item, 1/4 times 2/3 or 1 in 6 for a blessed one, and 1/4 plus 3/4 times 1/3 or 1 in
            // 2 for a cursed one. Precious items skip the roll and reach the ground.
            int f = rnd(4) == 0 ? 1 : 0;
            if (item->curse_state == CurseState::blessed && rnd(3) == 0)
            {
                f = 0;
            }
            if (item->curse_state <= CurseState::cursed && rnd(3) == 0)
            {
                f = 1;
            }
            if (item->curse_state == CurseState::doomed && rnd(3) == 0)
            {
                f = 1;
            }
            if (f == 1)
            {
                // What the death takes is told: the item by its name.
                combat_detail::say(i18n::s.get("core.misc.death.item_lost", item), ColorIndex::purple);
                item->remove();
                continue;
            }
        }
        combat_detail::say(i18n::s.get("core.misc.death.item_dropped", item), ColorIndex::purple);
        move_to_ground(item, player.position, true);
    }
    // Done once after the loop, when the cell has its new items and the worn ones are off.
    cell_refresh(player.position.x, player.position.y);
    create_pcpic(player, true);
}

// Later rules overrule earlier ones, so the order counts. A plain item drops 1 time in 30; if the
// victim's quality is above great, that becomes 1/30 plus 29/30 times 1/2, about 52 in 100.
bool item_drops(const Character& victim, const Item& item)
{
    bool f = item.quality > Quality::miracle || static_cast<int>(item.id) == 55;
    if (rnd(30) == 0)
    {
        f = true;
    }
    if (victim.quality > Quality::great && rnd(2) == 0)
    {
        f = true;
    }
    // This and the next rule take back a drop already granted: role 13 loses it 4 times in 5, map
    // 6 3 times in 4.
    if (victim.role == 13 && rnd(5) != 0)
    {
        f = false;
    }
    if (game_data.current_map == 6 && rnd(4) != 0)
    {
        f = false;
    }
    // Placed after the two suppressing rules, so special items and quest targets drop in spite of
    // them.
    if (item.quality == Quality::special)
    {
        f = true;
    }
    return f || item.has_flag(ItemFlag::is_quest_target);
}

// Adds one enchantment to an item about to drop, provided catitem names a character. Items below
// great quality or with a category above 50000 are passed over, and a third of the remaining ones
// fail the roll. The flag set here keeps an item from being chosen twice.
void black_cat_licks(Character& victim, const ItemRef& item)
{
    if (catitem == 0 || item->has_flag(ItemFlag::is_blessed_by_rovodez)
        || category_of(*item) > 50000 || item->quality < Quality::great || rnd(3) == 0)
    {
        return;
    }
    combat_detail::say(
        i18n::s.get("core.misc.black_cat_licks", cdata[catitem], item), ColorIndex::cyan);
    item->set_flag(ItemFlag::is_blessed_by_rovodez);
    reftype = category_of(*item);
    enchantment_add(item, enchantment_generate(enchantment_gen_level(rnd(4))),
                    enchantment_gen_p(100));
    animeload(8, victim);
}

// A random item of the category; the category may be drawn from a set,
// which happens after the filter's own draws.
template <typename Category>
void loot(const Character& victim, Category&& category)
{
    reset_filter(calcobjlv(victim.level), calcfixlv(Quality::bad));
    flttypemajor = category();
    create(0, victim.position);
}

// Wraps a fixed category as a callable, so that both forms share one path and one order of steps.
void loot(const Character& victim, int category)
{
    loot(victim, [category] { return category; });
}

// Does the same as loot for category 62000, but needs the created item in hand so that remain_make
// can tie it to the victim.
void loot_corpse(const Character& victim)
{
    reset_filter(calcobjlv(victim.level), calcfixlv(Quality::bad));
    flttypemajor = 62000;
    if (const auto item = create(0, victim.position))
    {
        remain_make(item.unwrap(), victim);
    }
}

// An empty set gives 0 without a roll; otherwise the index runs from 0 to size minus 1.
int random_of(quarn_vector1<int>& set)
{
    return set.size() == 0 ? 0 : set(static_cast<std::size_t>(rnd(static_cast<int>(set.size()))));
}

void loot_by_class(const Character& victim)
{
    switch (class_get_item_type(victim.class_))
    {
    case 1:
    case 3:
    case 4:
    case 7:
        if (rnd(20) == 0)
            loot(victim, 52000);
        break;
    case 2:
        // The two rolls are independent, so a victim of this class type can leave both items, one
        // or neither.
        if (rnd(20) == 0)
            loot(victim, 53000);
        if (rnd(40) == 0)
            loot(victim, 54000);
        break;
    case 5:
        if (rnd(50) == 0)
            loot(victim, 54000);
        break;
    default: break;
    }
}

void loot_by_kind(const Character& victim)
{
    // Negative markers cannot clash with the positive category numbers of the tables. The callable
    // below replaces them by a draw from fsetwear or fsetweapon.
    constexpr int wear = -1;
    constexpr int weapon = -2;
    struct Line
    {
        // The line succeeds once in this many rolls.
        int chance;
        int category;
    };
    // Each line rolls for itself in list order, so one victim may leave several items or none.
    const auto draw = [&victim](std::initializer_list<Line> lines) {
        for (const auto& line : lines)
        {
            if (rnd(line.chance) != 0)
            {
                continue;
            }
            if (line.category == 62000)
            {
                loot_corpse(victim);
                continue;
            }
            loot(victim, [&line] {
                return line.category == wear ? random_of(fsetwear)
                    : line.category == weapon ? random_of(fsetweapon)
                                              : line.category;
            });
        }
    };
    switch (chara_db_get_item_type(victim.legacy_id))
    {
    case 1:
    case 2: draw({{20, 62000}}); break;
    case 3: draw({{40, 52000}, {40, 53000}, {40, wear}, {40, weapon}, {20, 68000}}); break;
    case 4: draw({{5, wear}, {5, weapon}, {20, 72000}, {4, 68000}}); break;
    case 5:
        draw({{5, wear}, {5, weapon}, {15, 54000}, {5, 52000}, {5, 53000}, {10, 72000},
              {4, 68000}, {4, 77000}});
        break;
    case 6:
        draw({{10, 32000}, {10, 34000}, {20, 54000}, {10, 52000}, {10, 53000}, {20, 72000},
              {10, 68000}, {10, 77000}});
        break;
    default: break;
    }
}

// The 1 in 175 roll comes first for every quality. A miracle victim therefore succeeds with 1/175
// plus 174/175 times 1/2, a little over half the time.
bool rare_drop(const Character& victim)
{
    if (rnd(175) == 0)
        return true;
    switch (victim.quality)
    {
    case Quality::miracle: return rnd(2) == 0;
    case Quality::godly: return rnd(3) == 0;
    case Quality::special: return true;
    default: return false;
    }
}

void drop_card_or_figure(const Character& victim, int legacy_id)
{
    reset_filter(0, 0);
    if (const auto item = create(legacy_id, victim.position))
    {
        // The item keeps the victim's image and character id, which tell whom it shows.
        item.unwrap()->param1 = victim.image;
        item.unwrap()->subname = victim.legacy_id;
    }
}

// Does nothing when Lua is not running or the victim has no handle.
void call_drop_export(Character& victim)
{
    if (!lua::lua)
    {
        return;
    }
    auto& env = *lua::lua;
    if (const auto handle = env.get_handle_manager().get_handle(victim))
    {
        env.get_export_manager().call("core.Impl.chara_drop.drop_from_chara", *handle);
    }
}

} // namespace



// On maps 6, 35 and 40, or without a killer, a kill changes nothing. Otherwise the karma is
// gathered first and charged once at the end, to the player even when an ally struck the blow.
void check_kill(Character* killer, Character& victim)
{
    const int area = game_data.current_map;
    if (area == 6 || area == 35 || area == 40 || !killer)
    {
        return;
    }
    int karma = 0;
    if ((killer->is_player() || killer->relationship >= 10) && !victim.is_player_or_ally())
    {
        game_data.kill_count += 1;
        if (victim.legacy_id == game_data.fighters_guild_target
            && game_data.fighters_guild_quota > 0)
        {
            game_data.fighters_guild_quota -= 1;
        }
        // The first match wins, so a role from 1000 to 1999 costs 10 karma even if the victim
        // began hostile. The test on original_relationship means a neutral character who was
        // provoked into hostility still costs 2.
        if (victim.role == 2003 || (victim.role >= 1000 && victim.role <= 1999))
            karma = -10;
        else if (victim.legacy_id == 185)
            karma = -5;
        else if (victim.legacy_id == 184)
            karma = -10;
        else if (victim.legacy_id == 183)
            karma = -15;
        else if (victim.original_relationship < 0)
            karma = 0;
        else
            karma = -2;
        if (victim.role == 13)
        {
            chara_modify_impression(victim, -25);
        }
    }
    // Independent of who the victim was. An ally warms to the player after half its kills, but
    // only after 1 in 10 once its impression reaches 200.
    if (killer->relationship >= 10 && !killer->is_player())
    {
        const bool pleased = killer->impression >= 200 ? rnd(10) == 0 : rnd(2) == 1;
        if (pleased)
        {
            chara_modify_impression(*killer, 1);
            killer->emotion_icon = 317;
        }
    }
    if (karma != 0)
    {
        modify_karma(cdata.player(), karma);
    }
}



// The player takes a separate path. For others the steps run from carried items to Lua, and an
// early return skips all that follow, Lua's drops included.
void character_drops_item(Character& victim)
{
    if (victim.is_player())
    {
        player_drops_items(victim);
        return;
    }

    // Who leaves nothing at all.
    if (victim.is_ally() && victim.flag(CharaFlag::has_own_sprite))
    {
        create_pcpic(victim, true);
    }
    if (victim.relationship == 10
        || (game_data.current_map == 33 && (victim.legacy_id == 185 || victim.legacy_id == 204))
        || victim.flag(CharaFlag::is_contracting))
    {
        return;
    }
    // A splitting character goes on to the drops only once in six deaths.
    if ((victim.flag(CharaFlag::splits) || victim.flag(CharaFlag::splits2)) && rnd(6) != 0)
    {
        return;
    }

    // The inventory, by chance and rule.
    if (victim.role != 20)
    {
        std::vector<ItemRef> items;
        for (const auto& item : g_inv.for_chara(victim))
        {
            items.push_back(item);
        }
        for (const auto& item : items)
        {
            if (!item_drops(victim, *item))
            {
                continue;
            }
            // The enchantment is added while the item is still on its own, before move_to_ground
            // may merge it into a stack.
            black_cat_licks(victim, item);
            unwear(victim, item);
            item->set_pos(victim.position);
            itemturn(item);
            move_to_ground(item, victim.position, false);
        }
    }

    // Gold.
    if ((victim.quality >= Quality::miracle || rnd(20) == 0 || victim.flag(CharaFlag::drops_gold)
         || victim.is_ally())
        && victim.gold > 0)
    {
        // Without the flag a quarter falls, rounded down: 103 gold drops 25 and leaves 78, while 3
        // gold drops none.
        const int g = victim.flag(CharaFlag::drops_gold) ? victim.gold : victim.gold / 4;
        // A quarter of a few coins is nothing; a count of 0 would ask
        // creation for its default amount of gold instead.
        if (g > 0)
        {
            reset_filter(0, 0);
            create(54, victim.position, g);
            victim.gold -= g;
        }
    }

    loot_by_class(victim);
    loot_by_kind(victim);
    if (rnd(40) == 0)
    {
        loot_corpse(victim);
    }

    // Map 6 skips only items 504 and 503. Map 35 ends here, with no deed, corpse or Lua drops, and
    // so has to refresh the cell itself.
    if (game_data.current_map != 6)
    {
        if (game_data.current_map == 35)
        {
            cell_refresh(victim.position.x, victim.position.y);
            return;
        }
        if (victim.role != 20)
        {
            // Each of the two items has its own roll, so both can fall.
            if (rare_drop(victim))
            {
                drop_card_or_figure(victim, 504);
            }
            if (rare_drop(victim))
            {
                drop_card_or_figure(victim, 503);
            }
        }
    }
    if (victim.role == 1010)
    {
        reset_filter(0, 0);
        if (const auto deed = create(361, victim.position))
        {
            // Ties the deed to the shop that the dead character kept.
            deed.unwrap()->param1 = victim.shop_store_id;
            deed.unwrap()->own_state = 2;
        }
    }
    if (rollanatomy == 1 || victim.quality >= Quality::miracle
        || victim.flag(CharaFlag::is_livestock))
    {
        reset_filter(0, 0);
        if (const auto corpse = create(204, victim.position))
        {
            remain_make(corpse.unwrap(), victim);
            const int anatomy = cdata.player().skills.level(161);
            // For livestock the count is adjusted by the player's skill 161: at skill 15 a victim
            // of level 10 passes 0 or 1, one of level 15 passes 0.
            if (victim.flag(CharaFlag::is_livestock) && anatomy != 0)
            {
                corpse.unwrap()->modify_number(victim.level < anatomy ? rnd(2) : 0);
            }
        }
    }
    // Scripts run after the built-in drops and before the refresh, so the cell also shows what
    // they add.
    call_drop_export(victim);
    cell_refresh(victim.position.x, victim.position.y);
    if (victim.role == 13)
    {
        // Comes last, so that the new equipment is not among the items dropped above.
        supply_new_equipment(victim);
    }
}

} // namespace quarn
