/*
 * Puts items on characters and takes them off, and makes the equipment they start with or gain
 * later. `supply_initial_equipments` gathers requests by class, quality and kind, then walks the
 * body parts in order and turns each request into a worn item; `supply_new_equipment` fills gaps
 * one at a time. Both make items under the global generation filter, so `flt` must come before a
 * type is set. The rule that ties it together is that an item's `body_part` and the slot's
 * reference change as a pair, which `equip_item` and `unequip_item` see to.
 */
#include "game/quest/adventurers.hpp"
#include "game/chara/equipment.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "app/random.hpp"
#include "database/item_db.hpp"
#include "game/chara/character.hpp"
#include "game/chara/chara.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item_create.hpp"
#include "game/item/item_name.hpp"
#include "game/item/item_ops.hpp"
#include "game/item/item.hpp"
#include "game/item/randomgen.hpp"
#include "game/item/item_functions.hpp"
#include "game/state/variables.hpp"

namespace quarn
{

namespace
{

constexpr int adventurer_role = 13;
// The light rule refuses weights from this value up, so 1500 still passes.
constexpr int light_weight_limit = 1501;
// The two-handed rule refuses weights up to and including this value, so 4000 is the lightest that
// passes.
constexpr int heavy_weight_limit = 3999;
constexpr int weapon_rerolls = 14;

// An equipment request: an item kind (value below 10000), a subcategory
// of random items (10000 or more), or nothing (0); with the quality offset
// of random items.
struct Request
{
    int value = 0;
    int quality = 0;
};

// The requests that live only during one supply; the four shared ones are
// the globals `eqweapon1`, `eqrange`, `eqammo` and `eqring1`.
struct Requests
{
    Request type1, neck1, neck2, type3, type4, weapon2, shield, ring2, type7,
        type8, type9;
};

Request read_global(quarn_vector1<int>& request)
{
    return {request(0), request(1)};
}

void write_global(quarn_vector1<int>& request, Request r)
{
    request(0) = r.value;
    request(1) = r.quality;
}

void clear_global(quarn_vector1<int>& request)
{
    write_global(request, {});
}

// Each draw is made only if the one before failed: 10001 comes up 1 time in 3, 10010 in 2 of 9,
// 10008 in 4 of 27 and 10005 in the remaining 8 of 27.
int eqweaponheavy()
{
    if (rnd(3) == 0)
        return 10001;
    if (rnd(3) == 0)
        return 10010;
    if (rnd(3) == 0)
        return 10008;
    return 10005;
}

int eqweaponlight()
{
    // Half the time 10003; the other two share the rest with a quarter each.
    if (rnd(2) == 0)
        return 10003;
    return rnd(2) == 0 ? 10009 : 10004;
}

void eqrandweaponmage()
{
    write_global(eqweapon1, {rnd(2) == 0 ? 10006 : 10003, 2});
}

OptionalItemRef make(Character& c, Request r, int quality_bonus)
{
    // A value below 10000 names one exact kind, so neither the request's quality nor the bonus has
    // any effect on it.
    if (r.value < 10000)
    {
        flt(0, 0);
        return itemcreate_chara_inv(c, r.value, 0);
    }
    flt(calcobjlv(c.level), calcfixlv(static_cast<Quality>(r.quality + quality_bonus)));
    // Has to follow `flt`, which clears this field.
    flttypeminor = r.value;
    return itemcreate_chara_inv(c, 0, 0);
}

bool alive(const OptionalItemRef& item)
{
    return item && item.unwrap()->number > 0;
}

// Makes a weapon again while its weight breaks a rule, at most fourteen
// more times; the last one made is kept.
OptionalItemRef make_weapon(
    Character& c,
    Request r,
    int quality_bonus,
    bool two_handed,
    bool light)
{
    auto item = make(c, r, quality_bonus);
    for (int again = 0; again < weapon_rerolls && alive(item); ++again)
    {
        const int weight = item.unwrap()->weight;
        // Only random two-handed weapons can be too light; an exact kind is kept whatever it
        // weighs. The light rule in the next line has no such exception.
        const bool too_light = two_handed && r.value >= 10000 && weight <= heavy_weight_limit;
        const bool too_heavy = light && weight >= light_weight_limit;
        if (!too_light && !too_heavy)
        {
            break;
        }
        item.unwrap()->remove();
        item = make(c, r, quality_bonus);
    }
    return item;
}

void wear(Character& c, std::size_t slot, const OptionalItemRef& item)
{
    // When no item was made the slot just stays empty.
    if (alive(item))
    {
        equip_item(c, slot, item.unwrap());
    }
}

// Makes the first request of the list that is set, wears it in the slot
// and clears it.
void make_first(Character& c, std::size_t slot, std::initializer_list<Request*> list, int bonus)
{
    // A request is used up even if no item came of it, so a second slot of the same type goes on
    // to the next request in the list.
    for (auto* request : list)
    {
        if (request->value != 0)
        {
            wear(c, slot, make(c, *request, bonus));
            *request = {};
            return;
        }
    }
}

void make_first_global(
    Character& c,
    std::size_t slot,
    quarn_vector1<int>& global,
    Request* local,
    int bonus)
{
    // The shared request goes first and the local one waits for the next slot of the type: with
    // two ring slots, the first gets `eqring1` and the second `ring2`.
    auto request = read_global(global);
    if (request.value != 0)
    {
        wear(c, slot, make(c, request, bonus));
        clear_global(global);
        return;
    }
    if (local && local->value != 0)
    {
        wear(c, slot, make(c, *local, bonus));
        *local = {};
    }
}

} // namespace



void equip_item(Character& c, std::size_t slot, const ItemRef& item)
{
    if (slot >= c.equipment_slots.size())
    {
        throw std::out_of_range{"equip_item(): no such equipment slot"};
    }
    auto& entry = c.equipment_slots[slot];
    // An occupied slot or an item already worn is left alone without an error, so a caller who
    // wants to replace something must take it off first.
    if (entry.equipment || item->body_part != 0)
    {
        return;
    }
    item_separate(item);
    if (c.is_player())
    {
        item_identify(item, IdentifyState::almost);
    }
    // Worn items carry their slot plus 100, so slot 3 gives 103, and 0 is free to mean "not worn",
    // even for slot 0.
    item->body_part = 100 + static_cast<int>(slot);
    entry.equipment = item;
}



void unequip_item(Character& c, std::size_t slot)
{
    if (slot >= c.equipment_slots.size())
    {
        throw std::out_of_range{"unequip_item(): no such equipment slot"};
    }
    auto& entry = c.equipment_slots[slot];
    if (!entry.equipment)
    {
        return;
    }
    const auto item = entry.equipment.unwrap();
    // The mark is cleared before `inv_stack` runs, so the item enters stacking as one that is no
    // longer worn.
    item->body_part = 0;
    entry.equipment.reset();
    inv_stack(g_inv.for_chara(c), item, false);
}



// Finds the slots of the item's type and takes the first empty one it meets; otherwise the item
// may replace a worn piece that is worth no more than itself. If no slot qualifies, the item stays
// in the inventory.
void wear_most_valuable_equipment(Character& c, const ItemRef& item)
{
    const int type = iequiploc(item);
    if (type == 0)
    {
        return;
    }
    std::vector<std::size_t> slots;
    for (std::size_t k = 0; k < c.equipment_slots.size(); ++k)
    {
        if (c.equipment_slots[k].type == type)
        {
            slots.push_back(k);
        }
    }
    for (std::size_t n = 0; n < slots.size(); ++n)
    {
        const auto b = slots[n];
        body = 100 + static_cast<int>(b);
        auto& worn = c.equipment_slots[b].equipment;
        if (!worn)
        {
            equip_item(c, b, item);
            return;
        }
        const int worn_value = worn.unwrap()->value;
        const bool last = n + 1 == slots.size();
        const auto& next = last ? worn : c.equipment_slots[slots[n + 1]].equipment;
        // Passes over a piece unless the next one is worth more, so the cheaper of two neighbours
        // gives way. With 300 and 500 worn, an item worth 400 replaces the 300; with 500 and 300
        // it fails at the first and replaces the second, as the last slot needs no dearer
        // neighbour. An empty next slot counts as not dearer, so the loop moves on and fills it.
        const bool next_dearer = !last && next && worn_value < next.unwrap()->value;
        if (item->value >= worn_value && (last || next_dearer))
        {
            unequip_item(c, b);
            equip_item(c, b, item);
            return;
        }
    }
}



void wear_most_valuable_equipment_for_all_body_parts(Character& c)
{
    // Collected beforehand, because wearing one item can put another back into the inventory and
    // stack it while the loop runs.
    std::vector<ItemRef> carried;
    for (const auto& item : g_inv.for_chara(c))
    {
        if (item->body_part == 0)
        {
            carried.push_back(item);
        }
    }
    for (const auto& item : carried)
    {
        // Checked again, since an earlier round may have merged this item into a stack.
        if (item->number > 0 && item->body_part == 0)
        {
            wear_most_valuable_equipment(c, item);
        }
    }
}



// Each pass makes room in the inventory, looks for the first body part that lacks a piece, makes
// one item for it and lets `wear_most_valuable_equipment` decide where it goes. It ends when no
// gap is left, no room is found or no item can be made.
void supply_new_equipment(Character& c)
{
    auto& inv = g_inv.for_chara(c);
    for (int pass = 0; pass < 100; ++pass)
    {
        bool room = false;
        for (int attempt = 0; attempt < 4 && !room; ++attempt)
        {
            // Tries up to four random inventory slots. An empty one is enough; otherwise the item
            // found there is destroyed, unless it is worn or a quest target. When all four tries
            // fail, the supply ends.
            const auto slot = inv_get_random_slot(inv);
            auto& held = Inventory::at(slot);
            if (!held)
            {
                room = true;
                break;
            }
            const auto item = held.unwrap();
            if (item->body_part == 0 && !item->has_flag(ItemFlag::is_quest_target) &&
                item->number > 0)
            {
                item->remove();
                room = true;
            }
        }
        if (!room)
        {
            return;
        }

        const bool adventurer = c.role == adventurer_role;
        // The filter is reset in each pass, so the type chosen in the last pass does not narrow
        // this one.
        flt(c.level, adventurer ? static_cast<int>(Quality::great) : calcfixlv(Quality::bad));

        bool weapon_seen = false;
        bool has_weapon = false;
        bool found = false;
        for (const auto& slot : c.equipment_slots)
        {
            if (slot.type == 0)
            {
                // Type 0 marks the end of the body parts. Reaching it means no gap was found, so
                // the whole supply is done.
                return;
            }
            if (slot.equipment)
            {
                // Only an item of category 10000 counts as a weapon. Once an earlier hand holds
                // one, later empty hands match no branch below and are skipped, so this supply
                // gives no second weapon and no shield.
                if (slot.type == 5 && !weapon_seen)
                {
                    const auto* kind = the_item_db[static_cast<int>(slot.equipment.unwrap()->id)];
                    if (kind && kind->category == 10000)
                    {
                        weapon_seen = true;
                        has_weapon = true;
                    }
                }
                continue;
            }
            if (slot.type == 5 && !has_weapon)
                flttypemajor = 10000;
            else if (slot.type == 1)
                flttypemajor = 12000;
            else if (slot.type == 4)
                flttypemajor = 16000;
            else if (slot.type == 10)
                flttypeminor = 24001;
            else if (slot.type == 11)
                flttypeminor = 25001;
            else
                continue;
            found = true;
            break;
        }
        if (!found)
        {
            return;
        }

        auto made = itemcreate_chara_inv(c, 0, 0);
        if (!alive(made))
        {
            return;
        }
        const auto item = made.unwrap();
        item->identify_state = IdentifyState::completely;
        // Only adventurers make the news, and only with an item of miracle quality or better whose
        // category is at most 50000.
        if (adventurer && item->quality >= Quality::miracle)
        {
            const auto* kind = the_item_db[static_cast<int>(item->id)];
            if (kind && kind->category <= 50000)
            {
                adventurer_add_news(NewsType::discovery, c, itemname(item, 0, true));
            }
        }
        wear_most_valuable_equipment(c, item);
        // Other characters go on to another pass one time in three; an adventurer carries on until
        // a return above or the limit of 100 passes.
        if (!adventurer && rnd(3) != 0)
        {
            return;
        }
    }
}



void supply_initial_equipments(Character& c)
{
    if (c.race == data::InstanceId{"core.mutant"} && c.level >= 3)
    {
        // One extra body part for every three levels, at most twelve: level 10 gives 3, level 36
        // and above 12. They are added before the requests are handed out, so they can be equipped
        // as well.
        for (int k = 0; k < std::min(12, c.level / 3); ++k)
        {
            gain_new_body_part(c);
        }
    }

    Requests r;
    clear_global(eqweapon1);
    clear_global(eqrange);
    clear_global(eqammo);
    clear_global(eqring1);

    // Chance in ten for each optional piece. At 10 the test cannot fail, so in mode 1 and for
    // qualities above miracle every optional piece is requested.
    int chance = 10;
    int bonus = 0;
    if (mode != 1)
    {
        if (c.quality < Quality::great)
            chance = 3;
        else if (c.quality == Quality::great)
            chance = 6;
        else if (c.quality == Quality::miracle)
            chance = 8;
        else
            chance = 10;
        bonus = c.quality >= Quality::miracle ? 1 : 0;
    }
    const auto optional = [&] { return rnd(10) < chance; };
    bool light_rule = false;

    // The class settles which pieces are asked for. Nothing is made yet, so the steps below can
    // still improve, replace or drop a request.
    switch (class_get_equipment_type(c.class_))
    {
    case 1:
        generatemoney(c);
        write_global(eqweapon1, {eqweaponheavy(), 2});
        r.shield = {14003, 1};
        if (optional()) r.type4 = {16001, 1};
        if (optional()) r.type1 = {12001, 1};
        if (optional()) r.type9 = {18001, 1};
        if (optional()) r.type8 = {19001, 1};
        write_global(eqrange, {24030, 1});
        break;
    case 2:
    case 5:
    {
        // The two classes differ only in the type of their body armour.
        const int armour = class_get_equipment_type(c.class_) == 2 ? 16003 : 16001;
        generatemoney(c);
        eqrandweaponmage();
        r.neck1 = {34001, 1};
        write_global(eqring1, {32001, 2});
        r.ring2 = {32001, 1};
        if (optional()) r.type4 = {armour, 1};
        if (optional()) r.type3 = {20001, 1};
        break;
    }
    case 3:
        generatemoney(c);
        write_global(eqweapon1, {10002, 1});
        write_global(eqrange, {24001, 1});
        write_global(eqammo, {25001, 1});
        r.type3 = {20001, 1};
        if (optional()) r.type4 = {16001, 1};
        if (optional()) r.type7 = {22001, 1};
        if (optional()) r.type9 = {18001, 1};
        break;
    case 4:
        generatemoney(c);
        write_global(eqweapon1, {10002, 1});
        if (rnd(4) == 0)
        {
            write_global(eqrange, {24021, 2});
            write_global(eqammo, {25030, 1});
        }
        else
        {
            write_global(eqrange, {24020, 2});
            write_global(eqammo, {25020, 1});
        }
        r.type3 = {20001, 1};
        if (optional()) r.type4 = {16001, 1};
        if (optional()) r.type7 = {22001, 1};
        if (optional()) r.type9 = {18001, 1};
        break;
    case 6:
        generatemoney(c);
        write_global(eqweapon1, {10004, 1});
        if (optional()) r.shield = {14003, 1};
        if (optional()) r.type4 = {16001, 1};
        if (optional()) r.type1 = {12001, 1};
        if (optional()) r.type9 = {18001, 1};
        break;
    case 7:
        generatemoney(c);
        write_global(eqweapon1, {eqweaponlight(), 2});
        r.weapon2 = {eqweaponlight(), 2};
        if (optional()) r.type4 = {16001, 1};
        if (optional()) r.type1 = {12001, 1};
        if (optional()) r.type9 = {18001, 1};
        if (optional()) r.type8 = {19001, 1};
        write_global(eqrange, {24030, 1});
        // Holds for both weapons of this class: each is made again while it weighs 1501 or more.
        light_rule = true;
        break;
    case 8:
        generatemoney(c);
        // Being below 10000, this asks for exactly item 232; the quality of 3 changes nothing.
        write_global(eqweapon1, {232, 3});
        if (optional()) r.type9 = {18001, 1};
        if (optional()) r.type8 = {19001, 1};
        if (optional()) r.type3 = {20001, 2};
        write_global(eqrange, {24030, 1});
        eqtwohand = 1;
        break;
    default: break;
    }

    if (c.quality >= Quality::miracle)
    {
        // The upgrade order of the requests.
        const auto raise = [&](int k) {
            // Sets the quality alone. A request whose value is 0 stays unset, so an upgrade can be
            // spent on a piece that was never asked for.
            const auto to_great = [](Request& q) { q.quality = 3; };
            switch (k)
            {
            case 0: to_great(r.type1); break;
            case 1: eqweapon1(1) = 3; break;
            case 2: to_great(r.shield); break;
            case 3: eqrange(1) = 3; break;
            case 4: eqammo(1) = 3; break;
            case 5: to_great(r.weapon2); break;
            case 6: to_great(r.type4); break;
            case 7: to_great(r.type7); break;
            case 8: to_great(r.type9); break;
            case 9: to_great(r.type3); break;
            case 10: to_great(r.type8); break;
            case 11: eqring1(1) = 3; break;
            case 12: to_great(r.ring2); break;
            case 13: to_great(r.neck1); break;
            case 14: to_great(r.neck2); break;
            default: break;
            }
        };
        // Two stops end the loop, which takes four rounds on average. Half of the rounds draw an
        // upgrade, and only 15 of its 20 results name a request, so a character gets about one and
        // a half, and some of those fall on unset requests.
        int stops = 0;
        // Each round ends with a draw that stops it one time in two.
        for (int round = 0; round < 1000 && stops < 2; ++round)
        {
            if (rnd(2) == 0)
            {
                const int k = rnd(20);
                if (k < 15)
                    raise(k);
            }
            if (rnd(2) == 1)
                ++stops;
        }
    }

    if (cspecialeq)
    {
        chara_db_get_special_equipments(c.legacy_id);
    }
    // The shield is dropped after the class has asked for it, so a two-handed fighter does not
    // hold one in the other hand.
    if (eqtwohand)
    {
        r.shield = {};
    }

    // Rare fixed items for certain kinds, put in place of whatever was requested for that piece.
    // Where only the value changes, the old quality stays but has no effect, as the new values are
    // below 10000.
    switch (c.legacy_id)
    {
    case 9: if (rnd(120) == 0) r.neck1 = {705, 0}; break;
    case 274: if (rnd(100) == 0) eqrange(0) = 718; break;
    case 163: if (rnd(200) == 0) eqrange(0) = 716; break;
    case 186:
    case 187:
    case 188: if (rnd(800) == 0) r.type8 = {728, 0}; break;
    case 317: if (rnd(150) == 0) eqweapon1(0) = 719; break;
    case 309:
    case 310:
    case 311: if (rnd(600) == 0) r.neck1 = {723, 0}; break;
    case 304: if (rnd(250) == 0) r.neck1 = {722, 0}; break;
    default: break;
    }

    // Each slot uses up at most one request, so the order of the body parts decides which of
    // several equal slots gets the better piece. Type 0 ends the list.
    for (std::size_t slot = 0; slot < c.equipment_slots.size(); ++slot)
    {
        const int type = c.equipment_slots[slot].type;
        if (type == 0)
        {
            break;
        }
        switch (type)
        {
        case 1: make_first(c, slot, {&r.type1}, bonus); break;
        case 2: make_first(c, slot, {&r.neck1, &r.neck2}, bonus); break;
        case 3: make_first(c, slot, {&r.type3}, bonus); break;
        case 4: make_first(c, slot, {&r.type4}, bonus); break;
        case 5:
            // This setting is not cleared inside the loop, so every hand gets a weapon of this
            // kind, made again up to fourteen times while it weighs 1501 or more. The ordinary
            // main weapon request is discarded.
            if (eqmultiweapon != 0)
            {
                flt(calcobjlv(c.level), calcfixlv(static_cast<Quality>(bonus + 2)));
                auto weapon = itemcreate_chara_inv(c, eqmultiweapon, 0);
                for (int again = 0; again < weapon_rerolls && alive(weapon) &&
                     weapon.unwrap()->weight >= light_weight_limit;
                     ++again)
                {
                    weapon.unwrap()->remove();
                    flt(calcobjlv(c.level), calcfixlv(static_cast<Quality>(bonus + 2)));
                    weapon = itemcreate_chara_inv(c, eqmultiweapon, 0);
                }
                wear(c, slot, weapon);
                clear_global(eqweapon1);
            }
            else if (eqweapon1(0) != 0)
            {
                // Hands are filled in the order main weapon, second weapon, shield, one request
                // per hand. A character with one hand therefore never gets the other two.
                wear(c, slot,
                     make_weapon(c, read_global(eqweapon1), bonus, eqtwohand != 0, light_rule));
                clear_global(eqweapon1);
            }
            else if (r.weapon2.value != 0)
            {
                // The two-handed weight rule applies to the main weapon only, hence the false
                // here.
                wear(c, slot, make_weapon(c, r.weapon2, bonus, false, light_rule));
                r.weapon2 = {};
            }
            else if (r.shield.value != 0)
            {
                wear(c, slot, make(c, r.shield, bonus));
                r.shield = {};
            }
            break;
        case 6: make_first_global(c, slot, eqring1, &r.ring2, bonus); break;
        case 7: make_first(c, slot, {&r.type7}, bonus); break;
        case 8: make_first(c, slot, {&r.type8}, bonus); break;
        case 9: make_first(c, slot, {&r.type9}, bonus); break;
        case 10: make_first_global(c, slot, eqrange, nullptr, bonus); break;
        case 11: make_first_global(c, slot, eqammo, nullptr, bonus); break;
        default: break;
        }
    }

    // These extra items go into the inventory without being worn: item 707 one time in 150,
    // otherwise a random one of type 60005.
    if (c.legacy_id == 326)
    {
        if (rnd(150) == 0)
        {
            flt(0, 0);
            itemcreate_chara_inv(c, 707, 0);
        }
        else
        {
            flt(calcobjlv(c.level), calcfixlv(Quality::none));
            flttypeminor = 60005;
            itemcreate_chara_inv(c, 0, 0);
        }
    }
    if (c.legacy_id == 351 || c.legacy_id == 352)
    {
        for (int k = 0; k < 6; ++k)
        {
            flt(0, 0);
            // Set before each of the six creations, after the filter is cleared.
            nostack = 1;
            if (auto made = itemcreate_chara_inv(c, 772, 0); alive(made))
            {
                const auto item = made.unwrap();
                // Adds 0 to 3 to the number; then half of them at random get the other `param3`
                // and image.
                item->modify_number(rnd(4));
                if (rnd(2) == 0)
                {
                    item->param3 = -1;
                    item->image = 336;
                }
            }
        }
    }

    // These two are cleared at the end, not at the start, because `set_special_equipment` fills
    // them before this function runs. Left set, they would carry over to a character of kind 343,
    // for which `chara_create` skips that step.
    eqtwohand = 0;
    eqmultiweapon = 0;
}

} // namespace quarn
