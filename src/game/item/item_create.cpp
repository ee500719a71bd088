/*
 * Makes items and puts them into inventories. The wrappers store the wanted stack size in initnum
 * and turn id 0 into a random request; do_create_item then finds a slot, a ground cell if needed,
 * and a kind, fills the item in stages and tries to merge it into an equal stack. The stages share
 * globals as well as the item: the filter values, fixlv, objlv, mode, reftype and initnum steer
 * them, and some are changed on the way. Their order matters, since later stages read or overwrite
 * what earlier ones set.
 */
#include "game/item/item_create.hpp"

#include "app/log.hpp"

#include <algorithm>
#include <cstdlib>

#include "app/random.hpp"
#include "database/item_db.hpp"
#include "game/chara/character.hpp"
#include "game/chara/chara.hpp"
#include "game/map/chip_data.hpp"
#include "game/combat/calc_economy.hpp"
#include "game/combat/calc_skill.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item_db.hpp"
#include "game/item/item_material.hpp"
#include "game/item/randomgen.hpp"
#include "game/item/set_item_info.hpp"
#include "game/item/item_functions.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/map_data.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/place_titles.hpp"
#include "text/text_convert.hpp"

namespace quarn
{

namespace
{

// The stack size asked for by the wrapper of the creation under way; 0
// leaves it at one piece.
int initnum = 0;

constexpr int gold = 54;
constexpr int adventurer_role = 13;
constexpr int placement_tries = 100;
// A bit mask tested against a chip's effect value, not a number to compare with.
constexpr int movement_blocking = 4;

bool cell_has_items(int x, int y)
{
    const Position where{x, y};
    for (const auto& item : g_inv.ground())
    {
        if (item->pos == where)
        {
            return true;
        }
    }
    return false;
}

// Stairs and the two other feats that take no item lying on them.
bool feat_refuses_items(int x, int y)
{
    // A cell off the map refuses nothing here; find_ground_cell rejects such cells itself.
    if (!cell_data.contains(x, y))
    {
        return false;
    }
    const int word = cell_data.at(x, y).feat_word;
    if (word == 0)
    {
        return false;
    }
    const int feat = decode_feat(word).id;
    return feat == 20 || feat == 21 || feat == 22;
}

bool chip_blocks(int x, int y)
{
    try
    {
        return (chip_data.for_cell(x, y).effect & movement_blocking) != 0;
    }
    catch (const std::out_of_range&)
    {
        // A cell without a chip record (no tileset loaded) blocks nothing.
        return false;
    }
}

// A cell for a ground item near (x, y), or at random for x = -1; none
// after the bounded number of tries.
std::optional<Position> find_ground_cell(int x, int y)
{
    // Either draws cells over the whole map (x = -1, y ignored) or starts at the given cell and
    // widens the search with each try. A rejected cell uses up a try.
    const int width = map_data.width;
    const int height = map_data.height;
    for (int i = 0; i < placement_tries; ++i)
    {
        int cx;
        int cy;
        if (x == -1)
        {
            // With a width of 50 this gives columns 2 to 49, so the first two columns and rows are
            // not drawn.
            cx = rnd(width - 2) + 2;
            cy = rnd(height - 2) + 2;
            // Only random placement avoids cells that already hold items; near a given cell, items
            // may share one.
            if (cell_has_items(cx, cy))
            {
                sx(0) = cx;
                sy(0) = cy;
                continue;
            }
        }
        else if (i == 0)
        {
            cx = x;
            cy = y;
        }
        else
        {
            // The difference of two draws favours cells close to the start: try 1 reaches at most
            // 1 cell away, try 10 at most 10.
            cx = x + rnd(i + 1) - rnd(i + 1);
            cy = y + rnd(i + 1) - rnd(i + 1);
        }
        // sx and sy hold the last cell tried, even when it is then rejected.
        sx(0) = cx;
        sy(0) = cy;
        if (cx < 0 || cy < 0 || cx >= width || cy >= height)
        {
            continue;
        }
        // The cell asked for is taken as it is, without the feat and chip tests; it only has to
        // lie on the map.
        if (x != -1 && i == 0)
        {
            return Position{cx, cy};
        }
        if (!feat_refuses_items(cx, cy) && !chip_blocks(cx, cy))
        {
            return Position{cx, cy};
        }
    }
    return std::nullopt;
}

// Three nested draws over the entries of a table: small ranks are likelier.
int nested_rank(std::size_t entries)
{
    // For 10 entries the first draw may give 7, the second then picks from 0 to 7, say 4, and the
    // last from 0 to 4.
    const int n = static_cast<int>(entries);
    return rnd(rnd(rnd(n) + 1) + 1);
}

void record_for_oracle(const ItemRef& item, Inventory& inv, int id)
{
    const auto owner = inv_get_owner(inv);
    const auto& date = game_data.date;
    const auto& known_name = iknownnameref(static_cast<std::size_t>(id));
    // An adventurer's item is recorded with its holder and the holder's map. Other items,
    // including those of other characters, are recorded with the name from mdatan(0).
    if (owner.kind == InventoryOwnerKind::character &&
        owner.character->role == adventurer_role)
    {
        artifactlocation.push_back(i18n::s.get(
            "core.magic.oracle.was_held_by",
            cnven(known_name),
            owner.character->basename,
            mapname(owner.character->current_map),
            date.day,
            date.month,
            date.year));
    }
    else
    {
        artifactlocation.push_back(i18n::s.get(
            "core.magic.oracle.was_created_at",
            known_name,
            mdatan(0),
            date.day,
            date.month,
            date.year));
    }
    (void)item;
}

// Money and kinds whose worth is drawn. Gold for a character becomes its
// money: the result is then the removed item.
bool apply_money_and_value(const ItemRef& item, Inventory& inv, int id)
{
    // Returns true only for gold turned into a character's money; the caller must then stop
    // working on the item.
    switch (id)
    {
    case gold: {
        const auto owner = inv_get_owner(inv);
        const bool carried = owner.kind == InventoryOwnerKind::character;
        int amount = calcinitgold(carried ? owner.character->index : -1);
        // Relies on the quality having been set already: an amount of 100 becomes 200 at great and
        // 400 from miracle upwards.
        if (item->quality == Quality::great)
        {
            amount *= 2;
        }
        else if (item->quality >= Quality::miracle)
        {
            amount *= 4;
        }
        item->set_number(amount);
        if (carried)
        {
            // The money is paid out before the removal, which sets the count to 0.
            earn_gold(*owner.character, item->number);
            item->remove();
            return true;
        }
        break;
    }
    case 344: {
        // Drawn in each mode, though outside mode 6 the result is dropped and k is 2. For k = 2
        // the value is (4 * 4500 + 20000) * 2 + 5000 = 81000.
        const int drawn = rnd(5) + 1;
        const int k = mode == 6 ? drawn : 2;
        item->param1 = item->subname = k;
        item->value = (k * k * 4500 + 20000) * k + 5000;
        if (k == 5)
        {
            item->value *= 2;
        }
        break;
    }
    case 617: {
        // One draw fixes number, picture and value together: r = 0 gives image 385 and value 200,
        // r = 5 gives image 390 and value 12700.
        const int r = rnd(6);
        item->param1 = r;
        item->image = 385 + r;
        item->value = r * r * 500 + 200;
        break;
    }
    case 578: {
        const int c = nested_rank(moneybox.size());
        item->param2 = c;
        // Grows with the cube of the rank: rank 0 is worth 1000, rank 3 is worth 28000.
        item->value = c * c * c * 1000 + 1000;
        break;
    }
    case 685:
        // param2 is at least 1; a param2 of 10 gives 110 * 10 + 2000 = 3100.
        item->param2 = rnd_capped(objlv + 1) + 1;
        item->value = (item->param2 + 100) * item->param2 + 2000;
        break;
    case 630:
        determine_item_material(item);
        apply_item_material(item);
        break;
    case 729: {
        const int c = nested_rank(giftvalue.size());
        item->param4 = c;
        item->value = c * 2500 + 500;
        break;
    }
    default: break;
    }
    return false;
}

void apply_counts_and_flags(const ItemRef& item, int id)
{
    switch (id)
    {
    case 510: item->count = 3; break;
    case 547: item->count = 4; break;
    case 561: item->count = 5; break;
    case 579: item->count = 6; break;
    case 641:
        // Raised before it is copied, so the item gets the number after the last one handed out.
        ++game_data.store_counter;
        item->count = game_data.store_counter;
        break;
    case 667: item->set_flag(ItemFlag::is_handmade); break;
    case 687: {
        // objlv 40 gives 20, clamped to 15, so param1 falls in 0 to 14 with low numbers likelier.
        // The lower bound of 1 keeps the draw valid at small objlv.
        const int p = std::clamp(objlv / 2, 1, 15);
        item->param1 = rnd(rnd(p) + 1);
        break;
    }
    default: break;
    }
}

void apply_category_rules(const ItemRef& item, int id, int category)
{
    if (category == 57000 && item->param1 != 0)
    {
        if (mode == 6)
        {
            // Half of these items get 0, the others 3 to 5.
            if (rnd(2) == 0)
            {
                item->param2 = 0;
            }
            else
            {
                item->param2 = rnd(3) + 3;
            }
        }
        // Must follow the redraw above, as the picture depends on the final param2. With 0 the
        // image already set is kept; a param1 of 3012 selects index 3.
        if (item->param2 != 0)
        {
            item->image = picfood(
                static_cast<std::size_t>(item->param2),
                static_cast<std::size_t>(item->param1 / 1000));
        }
        if (item->material == 35)
        {
            // Shifts param3 by the current date in hours, so the same kind made later gets a
            // larger number.
            item->param3 += game_data.date.hours();
        }
    }
    if (category == 72000)
    {
        const bool in_area_30 = game_data.current_map == 30;
        // General settings for the category come first; the id checks below then replace them for
        // single kinds.
        item->param1 =
            in_area_30 ? 5 : game_data.current_dungeon_level + 5;
        const int player_level = cdata.player().level;
        if (id == 283)
        {
            // At player level 25 the factor is 25 / 10 + 1 = 3, so param1 is a multiple of 3 from
            // 3 to 30.
            item->param1 = (rnd(10) + 1) * (player_level / 10 + 1);
        }
        if (id == 415 || id == 416)
        {
            item->param1 = player_level;
        }
        // The absolute value keeps the range positive for negative dungeon levels.
        item->param2 = rnd_capped(
            in_area_30 ? 1 : std::abs(game_data.current_dungeon_level) + 1);
        if (id == 283 || id == 284)
        {
            item->param2 = rnd(15);
        }
        item->param3 = rnd(22500);
        if (id == 734)
        {
            // From 1 to 100 with low numbers likelier, which puts the value between 175 and 2650.
            item->param2 = rnd(rnd(100) + 1) + 1;
            item->value = item->param2 * 25 + 150;
            // Replaces the stack size the caller asked for. It takes effect because do_create_item
            // applies initnum only after this step; a draw of 0 leaves the count as it is.
            initnum = rnd(8);
        }
    }
}

void apply_identification(const ItemRef& item, int id, int category)
{
    if (mode == 6)
    {
        item->identify_state = IdentifyState::completely;
    }
    if (category == 68000 || category == 69000 || id == 615 || id == 622 ||
        id == 724 || id == 730)
    {
        item->curse_state = CurseState::none;
        item->identify_state = IdentifyState::completely;
    }
    if (category == 62000 || category == 64000 || category == 77000)
    {
        item->curse_state = CurseState::none;
    }
    if (category == 92000)
    {
        item->identify_state = IdentifyState::completely;
        item->curse_state = CurseState::none;
        // Written per kind, not per piece, so it outlasts this item.
        itemmemory(0, static_cast<std::size_t>(id)) = 1;
    }
    // reftype is the category stored by item_db_get_charge_level for this kind.
    if (mode != 6 && reftype <= 49999)
    {
        // The draw stays below level + 1, so a level under 6 can never reach the 6 needed here.
        const int r = rnd_capped(cdata.player().skills.level(162) + 1);
        if (r >= 6)
        {
            item->identify_state = IdentifyState::almost;
        }
    }
}

OptionalItemRef wrapper(int id, Inventory& inv, int x, int y, int number)
{
    // A minor type filter overrides a major one.
    if (flttypeminor != 0)
    {
        flttypemajor = 0;
    }
    // Must be stored before the call: do_create_item reads initnum near its end and never resets
    // it.
    initnum = number;
    return do_create_item(id == 0 ? -1 : id, inv, x, y);
}

} // namespace



bool upgrade_item_quality(Inventory& inv)
{
    const auto owner = inv_get_owner(inv);
    if (owner.kind == InventoryOwnerKind::character &&
        !owner.character->is_player())
    {
        return false;
    }
    // A level of 50 succeeds in 50 of 5000 draws, or 1 percent. The ground and the player's own
    // inventory both use the player's level.
    return rnd(5000) < cdata.player().skills.level(19);
}



OptionalItemRef do_create_item(int id, Inventory& inv, int x, int y)
{
    // A kind that no loaded mod defines is not made.
    if (id > 0 && !the_item_db[id])
    {
        log::warn("item") << "No item kind of legacy id " << id << "; nothing is made";
        return {};
    }
    // Comes before the kind is drawn, so a raised fixlv also influences the random choice below.
    // The raised value stays in the global.
    if (fixlv <= static_cast<int>(Quality::miracle) && upgrade_item_quality(inv))
    {
        ++fixlv;
    }

    // Only finds the slot; nothing is put in it until Inventory::create, so giving up for want of
    // a cell leaves no new item behind.
    const auto slot = inv_make_free_slot(inv);
    if (!slot)
    {
        return {};
    }

    const bool on_ground =
        inv_get_owner(inv).kind == InventoryOwnerKind::ground;
    std::optional<Position> cell;
    if (on_ground)
    {
        cell = find_ground_cell(x, y);
        if (!cell)
        {
            return {};
        }
    }

    if (id == -1)
    {
        if (fltselect == 0 && mode != 6)
        {
            // The chance of a special selection is 1 in 100 at fixlv 4 and 1 in 1000 at fixlv 3.
            if (fixlv == 4 && rnd(100) == 0)
            {
                fltselect = 2;
            }
            else if (fixlv == 3 && rnd(1000) == 0)
            {
                fltselect = 2;
            }
        }
        id = get_random_item_id();
        // Nothing fitted the filter, so one more draw is made with objlv 10 higher and no special
        // selection. A second fallback result is accepted.
        if (id == fallback_item_id)
        {
            // Has to be tested before fltselect is cleared: a failed special selection lowers the
            // quality to miracle.
            if (fltselect == 2)
            {
                fixlv = static_cast<int>(Quality::miracle);
            }
            objlv += 10;
            fltselect = 0;
            id = get_random_item_id();
        }
    }

    ItemRef item = Inventory::create(*slot);
    if (cell)
    {
        item->set_pos(*cell);
    }

    if (id == fallback_item_id && flttypemajor == 60002)
    {
        id = 501;
    }

    item_db_set_full_stats(item, id);
    // Sets reftype, which apply_identification reads later.
    item_db_get_charge_level(item, id);
    const auto& data = the_item_db.ensure(id);
    const int category = data.category;

    item->color = generate_color(data.color, id);

    // A param1 already supplied by the kind's stats is kept; only 0 is replaced by a draw.
    if (id == 24 && item->param1 == 0)
    {
        item->param1 = choice(isetbook);
    }
    if (id == 563 && item->param1 == 0)
    {
        item->param1 = randskill();
    }
    if (id == 783)
    {
        item->subname = choice(rpsourcelist);
        item->param1 = 1;
    }

    // Counts creations per kind, including gold that turns into money and items that end up
    // merged.
    itemmemory(1, static_cast<std::size_t>(id)) += 1;
    // Needed before the next two steps, which read the quality.
    item->quality = static_cast<Quality>(fixlv);

    if (item->quality == Quality::special && mode != 6 && nooracle == 0)
    {
        record_for_oracle(item, inv, id);
    }

    // The gold has already been removed, so the remaining stages must not touch it. The returned
    // item has a count of 0.
    if (apply_money_and_value(item, inv, id))
    {
        return item;
    }
    apply_counts_and_flags(item, id);
    apply_category_rules(item, id, category);

    init_item_quality_curse_state_material_and_equipments(item);

    if (category == 60000)
    {
        item->subname = 0;
        // One item in three gets a draw from 0 to 11, low numbers likelier; since 0 means no
        // subname, fewer than a third end up with one.
        if (rnd(3) == 0)
        {
            item->subname = rnd(rnd(12) + 1);
        }
    }

    apply_identification(item, id, category);

    if (category == 60000 && item->subname != 0)
    {
        calc_furniture_value(item);
    }

    itemturn(item);

    if (initnum != 0)
    {
        item->set_number(initnum);
    }

    // Works for one creation: it is reset here, so the next item stacks again.
    if (nostack == 1)
    {
        nostack = 0;
    }
    else
    {
        const auto [stacked, target] = inv_stack(inv, item, false);
        if (stacked)
        {
            // The caller receives the existing stack, so the result may hold more pieces than were
            // asked for.
            return target;
        }
    }

    if (on_ground)
    {
        cell_refresh(item->pos.x, item->pos.y);
    }
    return item;
}



OptionalItemRef itemcreate(Inventory& inv, int id, int x, int y, int number)
{
    return wrapper(id, inv, x, y, number);
}

OptionalItemRef
itemcreate(Inventory& inv, int id, const Position& pos, int number)
{
    return wrapper(id, inv, pos.x, pos.y, number);
}

OptionalItemRef itemcreate_player_inv(int id, int number)
{
    // The coordinates are unused here, since only a ground inventory searches for a cell.
    return wrapper(id, g_inv.pc(), -1, -1, number);
}

void create_player_item(int id, int number)
{
    flt();
    // Created with 0 and counted afterwards, so `number` wins over a stack size drawn for the
    // kind.
    if (auto item = itemcreate_player_inv(id, 0))
    {
        item.unwrap()->set_number(number);
    }
}

OptionalItemRef itemcreate_chara_inv(Character& chara, int id, int number)
{
    return wrapper(id, g_inv.for_chara(chara), -1, -1, number);
}

OptionalItemRef itemcreate_map_inv(int id, int x, int y, int number)
{
    return wrapper(id, g_inv.ground(), x, y, number);
}

OptionalItemRef itemcreate_map_inv(int id, const Position& pos, int number)
{
    return wrapper(id, g_inv.ground(), pos.x, pos.y, number);
}

OptionalItemRef itemcreate_tmp_inv(int id, int number)
{
    return wrapper(id, g_inv.tmp(), -1, -1, number);
}

} // namespace quarn
