// Keeping a map alive between visits: the arena seed, the regeneration
// (litter cleared, visitors gone, new sites), the restock (plants, shops)
// and the reload of a fixed town's layout from its map file.

#include <algorithm>
#include <stdexcept>
#include <string>

#include "app/filesystem.hpp"
#include "app/log.hpp"
#include "database/character_db.hpp"
#include "app/random.hpp"
#include "database/item_db.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/equipment.hpp"
#include "game/chara/character.hpp"
#include "game/economy/economy.hpp"
#include "game/map/chip_data.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/combat/formulas_skill.hpp"
#include "game/mef/mef.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item.hpp"
#include "game/item/item_create.hpp"
#include "game/item/randomgen.hpp"
#include "game/item/item_functions.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/state/variables.hpp"
#include "game/world/world.hpp"
#include "saves/custom_map.hpp"
#include "text/random_title.hpp"
#include "text/place_titles.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

// Ages the current map by the game clock and rebuilds the layout of fixed maps. On an update the
// hours now are compared with the due dates stored in the area and the map: the arena seed is
// rolled first, then litter and sites are renewed, then plants and characters' stock, and each
// stage stores its next due date. A reload instead reads the map file and puts back the objects
// listed in cmapdata, while the festival town is swept and either filled with its festival or rid
// of it. Creation depends on shared filter state, so flt and the type filters must be set just
// before an item or character is made. Plants and sites likewise pass through the shared feat
// values, which cell_featread fills for one cell at a time.
constexpr int feat_plant = 29;
constexpr int regenerate_hours = 120;
constexpr int restock_hours = 24;

// Creations by legacy id skip a kind the loaded mods do not define.
OptionalItemRef regen_item(int legacy_id, int x, int y)
{
    // An id of 0 skips this test: callers pass it to leave the kind to the filter they have just
    // set.
    if (legacy_id > 0 && !the_item_db[legacy_id])
        return OptionalItemRef{};
    return itemcreate_map_inv(legacy_id, x, y, 0);
}

OptionalItemRef regen_chara_item(Character& c, int legacy_id)
{
    if (legacy_id > 0 && !the_item_db[legacy_id])
        return OptionalItemRef{};
    return itemcreate_chara_inv(c, legacy_id, 0);
}

int hours_now()
{
    return game_data.date.hours();
}

bool is_town_or_guild_type(int type)
{
    return type == 2 || type == 3;
}

bool is_dungeon_type(int type)
{
    return type >= 20 && type <= 23;
}

// A cell whose chip lookup throws counts as having no effects, so the site search does not take it
// for blocked.
int chip_effect_of(int x, int y)
{
    try
    {
        return chip_data.for_cell(x, y).effect;
    }
    catch (const std::out_of_range&)
    {
        return 0;
    }
}

// An item whose id has no database entry gets category 0, which matches none of the categories
// tested here.
int category_of(const Item& item)
{
    if (const auto* d = the_item_db[static_cast<int>(item.id)])
        return d->category;
    return 0;
}

// A random entry of a legacy id set; 0 for an empty set.
int pick_from_set(quarn_vector1<int>& set)
{
    if (set.size() == 0)
        return 0;
    return set(static_cast<std::size_t>(rnd(static_cast<int>(set.size()))));
}

// The cell's occupant entry is cleared together with the state, as the cell would otherwise still
// point at an empty slot. The bounds test covers a character whose position is off the map.
void leave_map(Character& c)
{
    c.set_state(Character::State::empty);
    if (cell_data.contains(c.position.x, c.position.y))
        cell_data.at(c.position.x, c.position.y).chara_plus_one = 0;
}

void clear_spots_and_litter()
{
    for (int y = 0; y < map_data.height; ++y)
    {
        for (int x = 0; x < map_data.width; ++x)
        {
            if (cell_data.at(x, y).feat_word == 0)
                continue;
            cell_featread(x, y);
            // Feats 24 to 28 are the ones place_dungeon_site sets, so old sites go before new ones
            // are rolled. Other feats, such as plants with 29, stay.
            if (feat(1) >= 24 && feat(1) <= 28)
                cell_featclear(x, y);
        }
    }
    const bool town = is_town_or_guild_type(map_data.type);
    for (const auto& item : g_inv.ground())
    {
        if (item->number <= 0)
            continue;
        // param1 of this item grows by one per regeneration and stops at 10, since a value of 10
        // no longer passes the test.
        if (static_cast<int>(item->id) == 526 && item->param1 <= 9)
        {
            ++item->param1;
            item->image = 591;
        }
        if (!town)
            continue;
        // In towns and guilds a negative own_state is a countdown to removal: an item at -2
        // becomes -1 and stays, and the next regeneration brings it to 0 and removes it. Items
        // already at 0 go at once, while positive values are kept.
        if (item->own_state < 0)
            ++item->own_state;
        if (item->own_state == 0)
            item->remove();
    }
}

// With `always` set, all living temporary characters leave and no status effects are touched.
// Without it, the characters in use first lose their status effects, then each living temporary
// one leaves on one roll in two.
void visitors_leave(bool always)
{
    for (int i = CData::first_map_local; i < CData::max_chara; ++i)
    {
        auto& c = cdata[i];
        if (!always && c.state() != Character::State::empty)
            chara_clear_status_effects_b(c);
        if (c.state() != Character::State::alive || !c.flag(CharaFlag::is_temporary))
            continue;
        if (always || rnd(2) == 1)
            leave_map(c);
    }
}

// The rolls are chained, so each chance counts only when the earlier ones failed: item 55 comes up
// in 2/3 * 1/15, or 2 of 45 cases. About 52 in 100 sites fall through to the last branch.
void place_town_site_item(int x, int y)
{
    int id = 0;
    if (rnd(3) == 0)
    {
        flt(0, 0);
        id = 631;
    }
    else if (rnd(15) == 0)
    {
        flt(0, 0);
        id = 55;
    }
    else if (rnd(20) == 0)
    {
        flt(0, 0);
        id = 284;
    }
    else if (rnd(15) == 0)
    {
        flt(0, 0);
        id = 283;
    }
    else if (rnd(18) == 0)
    {
        const int level = cdata.player().level;
        // The id stays 0 here, so the level, quality and major type set in this branch decide what
        // is made. The level roll is bounded by the player's level plus 10, and by 32768 at most.
        flt(calcobjlv(rnd(std::min(level + 10, 32768))), calcfixlv(Quality::good));
        flttypemajor = pick_from_set(fsetwear);
    }
    else
    {
        flt(10, 0);
        flttypeminor = 64100;
    }
    regen_item(id, x, y);
}

void place_dungeon_site(int x, int y, bool first_time)
{
    // Items 173 and 172 can appear only on a map's first regeneration. Both branches return even
    // when the item could not be made, so such a site gets no feat either.
    if (first_time)
    {
        if (rnd(25) == 0)
        {
            flt(0, 0);
            if (auto item = regen_item(173, x, y))
                item.unwrap()->own_state = 1;
            return;
        }
        if (rnd(100) == 0)
        {
            flt(0, 0);
            if (auto item = regen_item(172, x, y))
            {
                item.unwrap()->own_state = 1;
                item.unwrap()->param1 = pick_from_set(isetgod);
            }
            return;
        }
    }
    // Chained rolls again: feats 27, 25, 26 and 28 are tried in turn, and the common result is
    // feat 24 with one of three tiles.
    if (rnd(14) == 0)
        cell_featset(x, y, 243, 27, 0, 0);
    else if (rnd(13) == 0)
        cell_featset(x, y, 244, 25, 0, 0);
    else if (rnd(12) == 0)
        cell_featset(x, y, 245, 26, 0, 0);
    else if (rnd(11) == 0)
        cell_featset(x, y, 246, 28, 0, 0);
    else
        cell_featset(x, y, tile_re + rnd(3), 24, 0, 0);
}

// Tries up to twenty random cells and takes the first free one; if all are blocked or occupied,
// the site is dropped. On a map that is neither dungeon, town nor guild, the first free cell ends
// the search with nothing placed.
void place_one_site(bool first_time)
{
    for (int n = 0; n < 20; ++n)
    {
        // Keeps sites off the map's edge: with a width of 50, x runs from 2 to 46.
        const int x = rnd(map_data.width - 5) + 2;
        const int y = rnd(map_data.height - 5) + 2;
        if (!cell_data.contains(x, y))
            continue;
        const auto& cell = cell_data.at(x, y);
        if ((chip_effect_of(x, y) & 4) != 0 || cell.feat_word != 0 || cell.shown_items != 0)
            continue;
        const int type = map_data.type;
        if (is_dungeon_type(type))
            place_dungeon_site(x, y, first_time);
        else if (is_town_or_guild_type(type))
            place_town_site_item(x, y);
        return;
    }
}

void regenerate()
{
    if (map_data.regeneration_disabled == 0)
    {
        // A date of 0 means the map has not been regenerated yet, so there is nothing old to clear
        // and the first-time items may appear.
        const bool first_time = map_data.next_regenerate_date == 0;
        if (!first_time)
            clear_spots_and_litter();
        visitors_leave(false);
        p(0) = map_random_site_amount();
        // The local copy keeps the loop's count independent of the shared p while sites are being
        // placed.
        const int sites = p(0);
        for (int n = 0; n < sites; ++n)
            place_one_site(first_time);
    }
    // Set even when regeneration is disabled, so that the check rests for another 120 hours
    // instead of coming up on each call.
    map_data.next_regenerate_date = hours_now() + regenerate_hours;
}

void grow_plants()
{
    for (int y = 0; y < map_data.height; ++y)
    {
        for (int x = 0; x < map_data.width; ++x)
        {
            if (cell_data.at(x, y).feat_word == 0)
                continue;
            cell_featread(x, y);
            if (feat(1) != feat_plant)
                continue;
            int kind = 0;
            // A cell with an unknown chip keeps kind 0 and so grows as ordinary ground.
            try
            {
                kind = chip_data.for_cell(x, y).kind;
            }
            catch (const std::out_of_range&)
            {
            }
            // One growth step for each restock that is due, stopping early once feat(0) reaches
            // tile_plant + 2. The result stays in feat until cell_featset writes it back to the
            // cell.
            for (int n = 0; n < renewmulti && feat(0) < tile_plant + 2; ++n)
            {
                grow_plant(kind == 2 ? 1 : 0);
            }
            cell_featset(x, y, feat(0), feat(1), feat(2), feat(3));
        }
    }
}

// Runs for the living map-local characters without testing for a shop role, so whatever is added
// here reaches ordinary residents too.
void restock_shopkeeper(Character& c)
{
    generatemoney(c);
    // This character is given a new item only while its inventory holds no 60005: item 707 once in
    // 150 times, otherwise something drawn by the filter for that type.
    if (c.legacy_id == 326 && !itemfind(g_inv.for_chara(c), 60005))
    {
        if (rnd(150) == 0)
        {
            flt(0, 0);
            regen_chara_item(c, 707);
        }
        else
        {
            flt(calcobjlv(c.level), calcfixlv(Quality::none));
            flttypeminor = 60005;
            regen_chara_item(c, 0);
        }
    }
    if (rnd(5) == 0)
        supply_new_equipment(c);
    // Goods are added only while the character holds at most seven, which keeps repeated restocks
    // from filling the inventory.
    if (rnd(2) == 0 && inv_count(g_inv.for_chara(c)) <= 7)
    {
        flt(calcobjlv(c.level), calcfixlv(Quality::bad));
        if (auto item = regen_chara_item(c, 0))
        {
            // The weight is known only after the item exists, so an unsuitable one is removed
            // again; weights from 1 to 3999 are kept.
            const int weight = item.unwrap()->weight;
            if (weight <= 0 || weight >= 4000)
                item.unwrap()->remove();
        }
    }
}

void restock()
{
    const int now = hours_now();
    // The number of restocks owed, which must be set before grow_plants reads it. Due at hour 100
    // and reached at hour 150, it is 50 / 24 + 1 = 3; a map without a date gets 1.
    renewmulti = map_data.next_restock_date != 0
        ? (now - map_data.next_restock_date) / restock_hours + 1
        : 1;
    const int area_id = area_data.current().id;
    if (area_id == 31)
        update_ranch();
    // This area loses all its living temporary characters at each restock, without the even roll
    // that regeneration uses.
    if (area_id == 7)
        visitors_leave(true);
    if (map_data.regeneration_disabled == 0)
    {
        grow_plants();
        if (is_town_or_guild_type(map_data.type) || game_data.current_map == 7)
        {
            for (int i = CData::first_map_local; i < CData::max_chara; ++i)
                if (cdata[i].state() == Character::State::alive)
                    restock_shopkeeper(cdata[i]);
        }
    }
    // Counted from now and not from the missed date, as the time missed has already gone into
    // renewmulti.
    map_data.next_restock_date = now + restock_hours;
}

} // namespace



// The size of the map sets the first roll: 100 by 80 cells give rnd(23). Type 1 replaces it with
// rnd(40), and type 3 with nested rolls that favour small counts and reach 11 at most. Type 2
// rolls again up to the first result, so that one must be drawn first.
int map_random_site_amount()
{
    int n = rnd(map_data.width * map_data.height / 400 + 3);
    if (map_data.type == 1)
        n = rnd(40);
    if (map_data.type == 3)
        n = rnd(rnd(rnd(12) + 1) + 1);
    if (map_data.type == 2)
        n = rnd(n + 1);
    return n;
}



void map_proc_regen_and_update()
{
    const int now = hours_now();
    auto& a = area_data.current();
    // The seed is kept for 24 hours, so calls within that time leave the arena's seed as it was.
    if (now >= a.time_of_next_update_of_arena_random_seed)
    {
        a.arena_random_seed = rnd(10000);
        a.time_of_next_update_of_arena_random_seed = now + 24;
    }
    // A new map with both dates at 0 is due at once for both stages. Regeneration runs first, so
    // characters who leave in it are not restocked.
    if (now >= map_data.next_regenerate_date)
        regenerate();
    if (now >= map_data.next_restock_date)
        restock();
}



void map_reload(const std::string& name)
{
    fmapfile = lib::filesystem::to_u8string(filesystem::dirs::map() / name);
    try
    {
        custom_map_reload(fmapfile);
    }
    catch (const std::runtime_error& e)
    {
        // Returning here leaves the items, mefs and cell marks below untouched when the file
        // cannot be read.
        log::error("world") << "The map " << name << " is not reloaded: " << e.what();
        return;
    }
    for (int y = 0; y < map_data.height; ++y)
    {
        for (int x = 0; x < map_data.width; ++x)
        {
            auto& cell = cell_data.at(x, y);
            cell.remembered_chip = cell.chip;
            // The cells' links are dropped along with the mefs cleared below, so that no cell
            // refers to one that is gone.
            cell.mef_plus_one = 0;
            cell.light = 0;
        }
    }
    mef_clear_all();
    // Only items of category 57000 with own_state 1 are taken away, to be laid out afresh from the
    // file; other things on the ground stay.
    for (const auto& item : g_inv.ground())
        if (item->number > 0 && item->own_state == 1 && category_of(*item) == 57000)
            item->remove();
    // A row of cmapdata holds the object's id, x, y and own_state, then a fifth value that must be
    // 0 for the row to count as an item here. Rows with id 0 are empty and are passed over, not
    // taken as the end of the list.
    for (std::size_t row = 0; row < 400; ++row)
    {
        const int id = cmapdata(0, row);
        if (id == 0 || cmapdata(4, row) != 0)
            continue;
        const int x = cmapdata(1, row);
        const int y = cmapdata(2, row);
        if (!cell_data.contains(x, y))
        {
            log::warn("world") << "The map " << name << " places object " << id
                               << " off the map at " << x << "," << y << "; it is skipped";
            continue;
        }
        // A cell that still shows items is left alone, so a reload does not stack a second copy on
        // an object that stayed.
        if (cell_data.at(x, y).shown_items != 0)
            continue;
        flt(0, 0);
        if (auto item = regen_item(id, x, y))
            item.unwrap()->own_state = cmapdata(3, row);
    }
}



namespace
{

// One festival character: the filter reset, any free slot, and the
// festival's mark unless `festive` is false. Null when no slot was free.
Character* festival_chara(int legacy_id, int x, int y, bool festive = true)
{
    flt(0, 0);
    auto* c = chara_create(-1, legacy_id, x, y);
    // This mark is how map_reload_zorav finds these characters again and removes them once the
    // festival is over.
    if (c && festive)
        c->set_flag(CharaFlag::only_christmas);
    return c;
}

// A vendor of the festival: calm, neutral, keeping a shop of `role` and
// `rank`, named by the job `key` around a random name.
void festival_vendor(int legacy_id, int x, int y, int role, const char* key)
{
    // Without a free slot the vendor is left out and the rest of the festival goes on.
    auto* c = festival_chara(legacy_id, x, y);
    if (!c)
        return;
    c->ai_calm = 3;
    c->relationship = 0;
    c->original_relationship = 0;
    c->role = role;
    c->shop_rank = 30;
    c->basename = i18n::s.get(key, random_name());
}

// The December festival of the festival town: its stalls' goods, its
// keepers and vendors, and its crowd.
void set_up_festival()
{
    // A param1 of -1 means the item keeps the value it was created with. The filter is reset for
    // each item, so no earlier setting carries over.
    const auto stall_item = [](int id, int x, int y, int own_state, int param1 = -1) {
        flt(0, 0);
        if (auto item = itemcreate_map_inv(id, x, y, 0))
        {
            if (param1 >= 0)
                item.unwrap()->param1 = param1;
            item.unwrap()->own_state = own_state;
        }
    };
    stall_item(763, 29, 16, 1);
    stall_item(686, 29, 16, 1);
    stall_item(171, 29, 17, 1, 6);
    stall_item(756, 29, 17, 5);

    if (auto* c = festival_chara(345, 48, 19))
        c->role = 3;
    if (auto* c = festival_chara(348, 30, 17))
        c->role = 3;
    if (auto* c = festival_chara(174, 38, 19))
    {
        c->set_flag(CharaFlag::is_hung_on_sand_bag);
        c->basename = i18n::s.get("core.chara.job.fanatic");
    }
    // Five characters placed around the one hung at 38, 19.
    for (const auto& at : {Position{35, 19}, Position{37, 18}, Position{37, 21}, Position{39, 20}, Position{38, 21}})
        festival_chara(347, at.x, at.y);
    if (auto* c = festival_chara(70, 17, 8))
    {
        c->ai_calm = 3;
        c->role = 1002;
        c->shop_rank = 10;
        c->basename = snfood(c->basename);
    }
    festival_vendor(239, 25, 8, 1018, "core.chara.job.souvenir_vendor");
    festival_vendor(271, 24, 22, 1018, "core.chara.job.souvenir_vendor");
    if (auto* c = festival_chara(1, 38, 12))
    {
        c->ai_calm = 3;
        c->role = 1007;
        c->shop_rank = 10;
        c->basename = snblack(c->basename);
    }
    festival_vendor(271, 28, 9, 1022, "core.chara.job.street_vendor");
    festival_vendor(271, 29, 24, 1022, "core.chara.job.street_vendor2");

    // The calls below ask for 40, 15, 28 and 6 characters, 89 in all. Fewer appear when the slots
    // run out, so the named keepers and vendors are made first.
    const auto crowd = [](std::initializer_list<int> group, int times) {
        for (int n = 0; n < times; ++n)
        {
            for (const int id : group)
                festival_chara(id, -3, 0);
        }
    };
    crowd({349, 350}, 20);
    crowd({326}, 15);
    crowd({335, 185, 274, 174}, 7);
    crowd({332, 185}, 3);
}

} // namespace



void map_reload_zorav()
{
    // The sweep must come before set_up_festival, or it would remove the goods just laid on the
    // stalls. Items 555 and 600 are spared.
    for (const auto& item : g_inv.ground())
    {
        const int id = static_cast<int>(item->id);
        if (item->number > 0 && id != 555 && id != 600)
            item->remove();
    }
    if (!area_data.current().christmas_festival)
    {
        // Outside the festival the marked characters are removed whether alive or not, as long as
        // their slot is in use; the other residents stay.
        for (int i = CData::first_map_local; i < CData::max_chara; ++i)
        {
            auto& c = cdata[i];
            if (c.state() != Character::State::empty && c.flag(CharaFlag::only_christmas))
                chara_vanquish(c);
        }
        return;
    }
    set_up_festival();
}

} // namespace quarn
