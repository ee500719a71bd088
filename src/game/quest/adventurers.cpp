/*
 * Simulates, hour by hour, the off-screen life of the adventurer slots and writes what befalls
 * them into the news buffer. adventurer_update reads the date once, passes it to
 * adventurer_update_one slot by slot, and trims the buffer at the end. That step settles
 * contracts, revival and replacement first; a slot that gets past them goes on to
 * adventurer_live_one_hour, whose dice decide on travel, experience, fame and finds. Creation
 * settings travel in globals such as initlv and flttypemajor, set ahead of the create call.
 * Posting and trimming share one string, newsbuff(0).
 */
#include "game/quest/adventurers.hpp"

#include <algorithm>
#include <string>

#include "app/random.hpp"
#include "database/ability_db.hpp"
#include "database/character_db.hpp"
#include "database/item_db.hpp"
#include "game/chara/character.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/equipment.hpp"
#include "app/enums.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item.hpp"
#include "game/item/item_create.hpp"
#include "game/item/item_name.hpp"
#include "game/item/randomgen.hpp"
#include "game/map/area_data.hpp"
#include "game/map/map_data.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/place_titles.hpp"
#include "text/random_title.hpp"
#include "text/talk_conv.hpp"

namespace quarn
{

namespace
{

// create_adventurer indexes this table with rnd(3), so that bound has to change together with the
// table's length.
constexpr int adventurer_kinds[] = {75, 41, 160};
constexpr int home_area = 7;
constexpr int world_map_area = 4;
constexpr int area_type_town = 3;
constexpr int area_type_temporary = 7;
// State value 5 under a local name: adventurer_update_one puts a new adventurer into such a slot
// once it is off the player's map.
constexpr auto adventurer_to_replace = static_cast<Character::State>(5);

int adventurers_now()
{
    // The date as a count of hours; contract_end_date and revive_date are compared with it and
    // must use the same unit.
    return game_data.date.hours();
}

bool adventurers_one_in(int n)
{
    return rnd(n) == 0;
}

struct NewsKind
{
    const char* mark;
    const char* key;
};

NewsKind news_kind(NewsType kind)
{
    switch (kind)
    {
    case NewsType::discovery: return {"@01", "core.news.discovery"};
    case NewsType::growth: return {"@02", "core.news.growth"};
    case NewsType::recovery: return {"@02", "core.news.recovery"};
    case NewsType::accomplishment: return {"@03", "core.news.accomplishment"};
    case NewsType::retirement: return {"@04", "core.news.retirement"};
    }
    // Reached only by a value outside the enum, which is then filed as growth.
    return {"@02", "core.news.growth"};
}

void add_news_entry(std::string text, bool show_message)
{
    // Printed before talk_conv wraps the text, so the message window gets it without the journal's
    // line breaks.
    if (show_message)
        seams::print_message("[News] " + text, ColorIndex::light_brown);
    talk_conv(text, 38 - 5 * en);
    newsbuff(0) += text + "\n";
}

void add_news_topic(const std::string& mark, const std::string& title)
{
    const auto& d = game_data.date;
    add_news_entry(
        mark + " " + std::to_string(d.year) + "/" + std::to_string(d.month) + "/" +
            std::to_string(d.day) + " h" + std::to_string(d.hour) + " " + title,
        false);
}

// An unused area, the home or a temporary map is no place to stay.
bool adventurer_may_stay(int area)
{
    // Both the index and the id stored in the record are held against home_area, so a record with
    // id 7 is refused at any index.
    const auto& a = area_data[area];
    return a.id != 0 && area != home_area && a.id != home_area && a.type != area_type_temporary;
}

// Draws up to six times and stops at the first town. Three draws in four give areas 0 to 299, the
// rest 450 to 499; an unsuitable one becomes the world map. If no town turns up, the sixth result
// stands, whatever its type.
int adventurer_travel_destination()
{
    int destination = world_map_area;
    for (int draw = 0; draw < 6; ++draw)
    {
        destination = rnd(4) != 0 ? rnd(300) : 450 + rnd(50);
        const auto& a = area_data[destination];
        if (a.id == 0 || destination == 7 || destination == 9 || a.type == area_type_temporary)
            destination = world_map_area;
        if (area_data[destination].type == area_type_town)
            break;
    }
    return destination;
}

void adventurer_live_one_hour(Character& c)
{
    if (adventurers_one_in(60))
    {
        c.current_map = adventurer_travel_destination();
        c.current_dungeon_level = 1;
    }
    // Tested after the travel roll, so an adventurer who has just arrived on the player's map
    // gains nothing more this hour.
    if (c.current_map == game_data.current_map)
        return;
    if (adventurers_one_in(200) && area_data[c.current_map].type != area_type_town)
        adventurer_discover_equipment(c);
    if (adventurers_one_in(10))
        c.experience += c.level * c.level * 2;
    if (adventurers_one_in(20))
    {
        // Fame can fall as well as rise: at level 20 the gain is 0 to 14 and the loss 0 to 12, so
        // the change lies between -12 and +14.
        const int gain = rnd(c.level * c.level / 40 + 5);
        c.fame += gain - rnd(c.level * c.level / 50 + 5);
    }
    if (adventurers_one_in(2000))
    {
        // The clamp keeps the bonus at 100,000,000 at most, which fits a 32-bit int.
        const int l = std::clamp(c.level, 1, 1000);
        c.experience += l * l * 100;
        const int gained = rnd(c.level * c.level / 20 + 10) + 10;
        c.fame += gained;
        adventurer_add_news(NewsType::accomplishment, c, std::to_string(gained));
        adventurer_discover_equipment(c);
    }
    if (c.experience >= c.required_experience)
    {
        r2 = 0;
        gain_level(c);
    }
}

void adventurer_update_one(Character& c, int now)
{
    // A slot not (yet) made an adventurer has no life to live.
    if (c.state() == Character::State::empty)
        return;
    // Zero means no contract. The comparison is strict: a contract ending at hour 100 still holds
    // at hour 100 and lapses at the update of hour 101. This runs before the map checks, so it
    // also reaches adventurers standing beside the player.
    if (c.contract_end_date != 0 && c.contract_end_date < now)
    {
        c.contract_end_date = 0;
        c.set_flag(CharaFlag::is_contracting, false);
        c.relationship = 0;
        seams::print_message(i18n::s.get("core.chara.contract_expired", c));
    }
    if (c.current_map != game_data.current_map)
    {
        if (c.state() == Character::State::adventurer_dead && now >= c.revive_date)
        {
            if (adventurers_one_in(3))
            {
                // Posted first, because create_adventurer overwrites the alias and name that the
                // notice quotes. The state is emptied before creation, so if creation backs out,
                // later updates skip the slot.
                adventurer_add_news(NewsType::retirement, c, "");
                c.set_state(Character::State::empty);
                create_adventurer(c);
            }
            else
            {
                adventurer_add_news(NewsType::recovery, c, "");
                c.set_state(Character::State::adventurer_in_other_map);
            }
            return;
        }
        if (c.state() == adventurer_to_replace)
        {
            create_adventurer(c);
            return;
        }
    }
    else if (map_data.type != map_type_world)
    {
        return;
    }
    adventurer_live_one_hour(c);
}

} // namespace



void adventurer_add_news(NewsType kind, const Character& chara, const std::string& extra)
{
    const auto [mark, key] = news_kind(kind);
    // Held as a std::string because the suffixes below cannot be added to a plain const char*.
    const std::string base = key;
    add_news_topic(mark, i18n::s.get(base + ".title"));
    std::string text;
    switch (kind)
    {
    case NewsType::discovery:
        text = i18n::s.get(base + ".text", chara.alias, chara.basename, extra, mapname(chara.current_map));
        break;
    case NewsType::growth:
        text = i18n::s.get(base + ".text", chara.alias, chara.basename, chara.level);
        break;
    case NewsType::accomplishment:
        text = i18n::s.get(base + ".text", chara.alias, chara.basename, extra);
        break;
    case NewsType::recovery:
    case NewsType::retirement: text = i18n::s.get(base + ".text", chara.alias, chara.basename); break;
    }
    add_news_entry(text, true);
    newsbuff(0) += "\n";
}

void trim_news_buffer()
{
    auto& news = newsbuff(0);
    // Line count as a note buffer counts: a final "\n" opens no line.
    auto lines = static_cast<int>(std::count(news.begin(), news.end(), '\n'));
    if (!news.empty() && news.back() != '\n')
        ++lines;
    // Drops whole lines from the front, each with its newline: 200 lines lose the oldest five.
    // Since this runs once per update, the buffer may exceed the limit between updates.
    while (lines > max_news_lines)
    {
        const auto end = news.find('\n');
        if (end == std::string::npos)
        {
            news.clear();
            break;
        }
        news.erase(0, end + 1);
        --lines;
    }
}

void create_adventurer(Character& chara)
{
    flt(0, static_cast<int>(Quality::miracle));
    // From 1 to the player's level plus 60: a player of level 10 gives 1 to 70.
    initlv = rnd(cdata.player().level + 60) + 1;
    novoidlv = 1;
    const int kind = adventurer_kinds[rnd(3)];
    const int slot = chara.index;
    // Made without a place on the map (no position: the creation reports
    // no placed character), so only a missing kind leaves the slot alone.
    if (!the_character_db[kind])
        return;
    chara_create(slot, kind, -1, -1);
    auto& c = cdata[slot];
    c.relationship = 0;
    c.original_relationship = 0;
    c.set_state(Character::State::adventurer_in_other_map);
    // With sex 0 this gives the odd numbers 1 to 65, with sex 1 the even numbers 2 to 66.
    c.image = rnd(33) * 2 + 1 + c.sex;
    c.basename = random_name();
    c.alias = random_title(RandomTitleType::character);
    c.role = adventurer_role_id;
    int area = rnd(450);
    if (!adventurer_may_stay(area))
        area = world_map_area;
    // The later rolls override the earlier ones and skip adventurer_may_stay. Area 12 comes up in
    // 16 of 96 cases, area 11 in 20, area 5 in 15, and the first draw survives in 45.
    if (adventurers_one_in(4))
        area = 5;
    if (adventurers_one_in(4))
        area = 11;
    if (adventurers_one_in(6))
        area = 12;
    c.current_map = area;
    c.current_dungeon_level = 1;
    const int fame = rnd(c.level * 200 + 100);
    // At level 10: 0 to 2,099, plus 3,000, plus 0 to 499, so 3,000 to 5,598.
    c.fame = fame + c.level * c.level * 30 + rnd(500);
}

void create_all_adventurers()
{
    for (int slot = first_adventurer_slot; slot <= last_adventurer_slot; ++slot)
        create_adventurer(cdata[slot]);
}

void adventurer_update()
{
    const int now = adventurers_now();
    for (int slot = first_adventurer_slot; slot <= last_adventurer_slot; ++slot)
        adventurer_update_one(cdata[slot], now);
    trim_news_buffer();
}

void adventurer_discover_equipment(Character& chara)
{
    auto& inv = g_inv.for_chara(chara);
    bool room = false;
    // Ten random slots are tried. An empty one serves at once; an unworn item is removed to make
    // room; worn items are passed over. If all ten tries fail, nothing is found this time.
    for (int attempt = 0; attempt < 10 && !room; ++attempt)
    {
        auto& held = Inventory::at(inv_get_random_slot(inv));
        if (!held)
        {
            room = true;
            break;
        }
        const auto item = held.unwrap();
        if (item->body_part != 0 || item->number == 0)
            continue;
        // Cleared before the removal, so that ai_item does not go on referring to an item that is
        // gone.
        if (chara.ai_item == item)
            chara.ai_item = OptionalItemRef{};
        item->remove();
        room = true;
    }
    if (!room)
        return;
    flt(chara.level, static_cast<int>(Quality::miracle));
    flttypemajor = rnd(3) == 0 ? choice(fsetwear) : choice(fsetitem);
    auto made = itemcreate_chara_inv(chara, 0, 0);
    if (!made)
        return;
    const auto item = made.unwrap();
    // Gold goes straight into the adventurer's purse: the item is gone,
    // and news of it would name no count ("has found gold piece").
    if (item->number <= 0)
        return;
    item->identify_state = IdentifyState::completely;
    const auto* kind = the_item_db[static_cast<int>(item->id)];
    // Only the news depends on quality and weight; a lesser or heavier find is still kept and
    // offered to the equipment choice below.
    if (item->quality >= Quality::miracle && kind && iorgweight(static_cast<int>(item->id)) <= 50000)
        adventurer_add_news(NewsType::discovery, chara, itemname(item, 0, true));
    wear_most_valuable_equipment(chara, item);
}

int adventurer_favorite_skill(const Character& chara)
{
    // Seeding with the slot index makes the draws below repeat on each call, so the two skills
    // belong to the slot and carry over to whoever fills it next.
    randomize(chara.index);
    std::vector<int> skills;
    // Most ids of the range are skills; the bound only guards an empty
    // ability table.
    for (int draw = 0; draw < 100000 && skills.size() < 2; ++draw)
    {
        const int id = 100 + rnd(300);
        if (the_ability_db[id])
            skills.push_back(id);
    }
    // Ends the fixed seed before choice runs; otherwise the same one of the two skills would come
    // back on each call.
    randomize();
    if (skills.empty())
        return 100;
    return choice(skills);
}

int adventurer_favorite_stat(const Character& chara)
{
    randomize(chara.index);
    const int stat = 10 + rnd(8);
    // Without this, the random draws after the call would follow the slot's fixed seed.
    randomize();
    return stat;
}

} // namespace quarn
