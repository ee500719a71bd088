/*
 * Turns a card id into its values and its help text. The table is built on first use from the race
 * lists, the rarity lists and the individually written rows. get_card_info copies a row into a
 * CardInfo and finds the name; card_ref clears the CardInfo, calls it, fills in defaults and
 * composes the text with the frame colour. domname_at_tcg and cdrefn_at_tcg must hold their texts
 * before card_ref runs, and s_at_tcg[0] is scratch space shared with the action prompt.
 */
#include "game/tcg/card_info.hpp"

#include <array>
#include <charconv>
#include <string_view>

#include "database/character_db.hpp"
#include "i18n/i18n.hpp"
#include "text/talk_conv.hpp"

namespace quarn
{

std::vector<std::string> domname_at_tcg(10);
std::vector<std::string> cdrefn_at_tcg(4);
std::vector<std::string> s_at_tcg(1);

namespace
{

constexpr int card_creature = 10;
constexpr int card_spell = 20;
constexpr int card_land = 30;
constexpr int card_last_character = 353;
// Valid ids are 0 to 509: the characters first, then lands from 500 and the two spells at 508 and
// 509.
constexpr int card_table_size = 510;

// An id that no list or written row mentions keeps `present` false, and get_card_info refuses it.
// Field order matters, because card_full_row fills the fields by position.
struct CardRow
{
    bool present = false;
    // A plain character card sets only its type and cost (both 0), its
    // picture, rarity and race.
    bool plain = false;
    int type = 0;
    int attack = 0;
    int cost = 0;
    int domain = 0;
    int hp = 0;
    int pic = 0;
    // Stays at 100 for a plain card that no rarity list names, such as id 0.
    int rarity = 100;
    int skill = 0;
    int skill_cost = 0;
    std::string race;
};

// Calls `f` with every id of a list such as "1, 7, 69-76".
template <typename F>
void card_each_id(std::string_view list, F f)
{
    while (!list.empty())
    {
        const auto comma = list.find(',');
        auto item = list.substr(0, comma);
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        while (!item.empty() && item.front() == ' ')
            item.remove_prefix(1);
        int first = 0;
        const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), first);
        int last = first;
        // The end is compared first, so that a plain number at the end of the list does not read
        // past its last character.
        if (end != item.data() + item.size() && *end == '-')
            std::from_chars(end + 1, item.data() + item.size(), last);
        for (int id = first; id <= last; ++id)
            f(id);
    }
}

// Pairs a race with its ids. Keep an id in one race only: the lists are applied in order, and a
// later one would replace the race without notice.
const std::vector<std::pair<const char*, const char*>>& card_plain_races()
{
    static const std::vector<std::pair<const char*, const char*>> races{
        {"slime", "0, 194, 285, 286"},
        {"novadar",
         "1, 7, 8, 9, 26, 27, 30, 32, 35, 36, 37, 38, 40, 41, 69-76, 79, 80, 139, 142, 143, 144, 146, 159, 160, "
         "161, 174, 179, 182, 183, 184, 203, 204, 206, 223, 224, 227, 239, 243, 244, 247, 252, 269-274, 280, 288, "
         "290, 291, 295, 297, 301, 320, 321, 333, 335, 337, 347, 348, 349, 352"},
        {"evazel", "2, 18, 24, 33, 34"},
        {"rabbit", "61, 62"},
        {"snail", "6"},
        {"sheep", "10"},
        {"frog", "11"},
        {"kobold", "13"},
        {"beetle", "22"},
        {"yevoran", "12, 16, 39, 77, 162, 163, 170, 171, 172, 173, 185, 205, 232, 234, 279, 350"},
        {"centipede", "14, 148, 255, 256"},
        {"mushroom", "15, 283, 284"},
        {"orc", "17, 20, 25, 219"},
        {"mandrake", "19, 93, 94, 196, 197, 198, 201"},
        {"zombie", "21, 99, 100, 101, 254, 257"},
        {"juvaze",
         "23, 29, 31, 212, 214, 215, 217, 231, 233, 235, 253, 259, 292, 293, 294, 302, 303, 304, 305, 326, 334, 353"},
        {"bat", "42, 43, 44"},
        {"ent", "45, 46, 312, 313"},
        {"lich", "47, 48, 49, 141, 307, 308"},
        {"hound", "50-60, 181"},
        {"ghost", "63, 64, 91, 92, 106, 107, 323"},
        {"spirit", "65, 66"},
        {"eye", "67, 189, 190, 314, 315, 316"},
        {"wyvern", "68"},
        {"udrevaz", "78, 152, 289"},
        {"wasp", "81, 82"},
        {"giant", "83, 84, 202, 207"},
        {"imp", "85, 86, 87"},
        {"hand", "88, 89, 90"},
        {"snake", "95, 96"},
        {"drake", "97, 98, 287"},
        {"goblin", "102-105, 149"},
        {"bear", "108, 109, 344"},
        {"armor", "110-113"},
        {"medusa", "114, 115, 116"},
        {"cupid", "117"},
        {"phantom", "118"},
        {"harpy", "119"},
        {"dragon", "120-125, 140, 145"},
        {"cerberus", "126"},
        {"spider", "127-131"},
        {"golem", "132-138"},
        {"crab", "147, 192, 193"},
        {"skeleton", "150, 151"},
        {"piece", "153-158"},
        {"cat", "164, 180, 228, 229, 246, 332, 351"},
        {"dog", "165, 225"},
        {"rozev", "166, 176, 211, 213, 221, 222, 226, 249, 317, 322"},
        {"rat", "167"},
        {"shell", "168"},
        {"catgod", "175, 230"},
        {"machinegod", "177, 318"},
        {"undeadgod", "178"},
        {"machine", "186, 187, 188, 258, 327, 341"},
        {"wisp", "191"},
        {"chicken", "195"},
        {"stalker", "199, 200"},
        {"dwarf", "208, 209"},
        {"catsister", "210"},
        {"yith", "216, 218, 220"},
        {"yeek", "236, 237, 238, 240, 241, 242"},
        {"rock", "245"},
        {"dinosaur", "248, 330"},
        {"fairy", "250"},
        {"troll", "251"},
        {"servant", "260-266"},
        {"horse", "267, 268, 275, 276, 277"},
        {"mutant", "278, 319"},
        {"lizardman", "281"},
        {"minotaur", "282, 296, 298, 299, 300"},
        {"god", "306, 331, 336, 338, 339, 340, 342, 343"},
        {"asura", "309, 310, 311"},
        {"quickling", "324, 325"},
        {"metal", "328, 329"},
        {"bike", "345, 346"},
    };
    return races;
}

// Naming an id here does not make it a card. Without an entry in the race lists or a written row
// it stays absent.
const std::vector<std::pair<int, const char*>>& card_plain_rarities()
{
    static const std::vector<std::pair<int, const char*>> rarities{
        {1, "23, 26, 27, 29, 140, 246"},
        {2, "269-274, 289, 293, 295, 326, 328, 335, 337, 347, 348, 349"},
        {5, "329, 346"},
        {10, "124, 125, 267, 268, 275, 276, 277, 307, 308, 320, 323, 332"},
        {15, "137, 138, 321, 324, 325, 327"},
        {20, "121, 122, 123, 136, 183, 201, 216, 245"},
        {25, "159, 160, 161, 244, 285, 286, 287, 302, 303, 304, 305, 341"},
        {30, "10, 111, 112, 113, 120, 135, 195, 199, 200, 214, 215, 217, 220"},
        {40, "49, 58, 59, 60, 110, 126, 132, 133, 134, 184, 218, 299, 300, 312, 313, 330"},
        {50, "15, 48, 55, 56, 57, 68, 84, 191, 240, 248, 250, 254, 258, 260-266, 283, 284, 317, 318, 319, 322, 334, 344"},
        {60, "44, 47, 83, 174, 189, 190, 196, 197, 198, 314, 315, 316"},
        {70, "43, 51, 52, 53, 54, 64, 193, 194, 278, 282, 296, 298"},
        {80, "50, 67, 219"},
        {150, "237"},
    };
    return rarities;
}

// Marks the row as present and not plain, so get_card_info takes every value from the table and
// none from the character database.
CardRow card_full_row(int type, int attack, int cost, int domain, int hp, int pic, int rarity, int skill, int skill_cost, const char* race)
{
    return CardRow{true, false, type, attack, cost, domain, hp, pic, rarity, skill, skill_cost, race};
}

const std::array<CardRow, card_table_size>& card_table()
{
    // The lambda runs once, on the first call. Its order matters: the written rows come last and
    // replace a whole row, rarity included, so a list entry for such an id would have no effect.
    static const auto table = [] {
        std::array<CardRow, card_table_size> rows{};
        for (const auto& [race, ids] : card_plain_races())
        {
            card_each_id(ids, [&rows, race = race](int id) {
                rows[id].present = true;
                rows[id].plain = true;
                rows[id].race = race;
            });
        }
        for (const auto& [rarity, ids] : card_plain_rarities())
            card_each_id(ids, [&rows, rarity = rarity](int id) { rows[id].rarity = rarity; });

        rows[3] = card_full_row(card_creature, 2, 2, 0, 2, 168, 80, 0, 0, "slime");
        // Shares chip 168 with the row above: 3168 is that chip in colour 3.
        rows[4] = card_full_row(card_creature, 3, 3, 0, 3, 3168, 70, 0, 0, "slime");
        rows[5] = card_full_row(card_creature, 1, 1, 2, 1, 169, 100, 0, 0, "rabbit");
        rows[28] = card_full_row(card_creature, 5, 6, 3, 6, 334, 1, 0, 0, "juvaze");
        rows[169] = card_full_row(card_creature, 4, 4, 1, 3, 4257, 70, 1, 3, "slime");
        // Each pair is a domain and a picture. Entry 2 becomes id 502, with domain 1 and picture
        // -1, which the battle screen takes from cell 1 of the art sheet.
        const std::array<std::pair<int, int>, 8> lands{{{0, -3}, {0, -4}, {1, -1}, {1, -2}, {2, -5}, {2, -6}, {3, -7}, {3, -8}}};
        for (int i = 0; i < 8; ++i)
            rows[500 + i] = card_full_row(card_land, 0, 0, lands[i].first, 0, lands[i].second, 100, 0, 0, "");
        // A spell has no attack or hp; its effect text comes from the skill number, here 2, with
        // cost 3.
        rows[508] = card_full_row(card_spell, 0, 3, 0, 0, -22, 80, 2, 0, "");
        rows[509] = card_full_row(card_spell, 0, 2, 0, 0, -23, 70, 3, 0, "");
        return rows;
    }();
    return table;
}

// A negative index reads entry 0, and one past the end grows the list with empty strings instead
// of failing. The reference holds only until the list grows again.
const std::string& card_list_entry(std::vector<std::string>& list, int index)
{
    if (index < 0)
        index = 0;
    if (list.size() <= static_cast<std::size_t>(index))
        list.resize(index + 1);
    return list[index];
}

} // namespace



// Returns false for an id without a name or without a row. In the second case the name has already
// been written to `info`, so a false result does not mean that `info` is unchanged.
bool get_card_info(int id, CardInfo& info)
{
    // A name written for the card itself takes precedence; the character's name is used only when
    // there is none.
    std::optional<std::string> name = i18n::s.get_enum_optional("core.card_info", id);
    const CharacterData* chara = nullptr;
    if (!name)
    {
        chara = the_character_db[id];
        if (!chara)
            return false;
        name = i18n::s.get_data_text("core.chara", chara->id.get(), "name");
    }
    info.names.at(0) = *name;
    // The range test must come before the table access, since a name may exist for an id outside
    // the table.
    if (id < 0 || id >= card_table_size || !card_table()[id].present)
        return false;
    const auto& row = card_table()[id];
    // Attack, domain, hp and skill are left as they were, so a caller that reuses a CardInfo has
    // to clear it first, as card_ref does.
    if (row.plain)
    {
        info.type = 0;
        info.cost = 0;
        // Still null when the card has its own name, because the database was not asked above; the
        // picture needs the character either way.
        if (!chara)
            chara = the_character_db[id];
        info.pic = chara ? chara->image : 0;
        info.rarity = row.rarity;
        info.race = row.race;
        return true;
    }
    info.type = row.type;
    info.attack = row.attack;
    info.cost = row.cost;
    info.domain = row.domain;
    info.hp = row.hp;
    info.pic = row.pic;
    info.rarity = row.rarity;
    info.skill = row.skill;
    info.skill_cost = row.skill_cost;
    info.race = row.race;
    return true;
}

std::pair<int, std::string> card_ref(int id, CardInfo& info)
{
    // Clears what a plain card does not set, so nothing from the previous card shows in the text.
    info.attack = info.cost = info.domain = info.hp = info.pic = 0;
    info.rarity = info.skill = info.skill_cost = info.type = 0;
    info.names.at(0).clear();
    info.race.clear();
    get_card_info(id, info);
    // Type 0 means a plain card or an id that get_card_info refused. Both become creatures of
    // domain 4 with 0 hp and 0 attack; a refused id without a name also has an empty one in the
    // text.
    if (info.type == 0)
    {
        info.type = card_creature;
        info.domain = 4;
    }

    std::string detail = info.names.at(0);
    int frame_color = 0;
    if (info.type == card_creature)
    {
        // Creatures use their domain, 0 to 4, as the frame colour, which leaves 5 for spells and 6
        // for lands.
        frame_color = info.domain;
        detail += " <" + i18n::s.get("core.tcg.card.creature") + ">  " + i18n::s.get("core.tcg.card.race") + ":"
            + info.race + "  Hp:" + std::to_string(info.hp) + "  Atk:" + std::to_string(info.attack);
    }
    else if (info.type == card_land)
    {
        detail += " <" + i18n::s.get("core.tcg.card.land") + ">";
        frame_color = 6;
    }
    else if (info.type == card_spell)
    {
        detail += " <" + i18n::s.get("core.tcg.card.spell") + ">";
        frame_color = 5;
    }
    detail += "  " + i18n::s.get("core.tcg.card.domain") + ":" + card_list_entry(domname_at_tcg, info.domain);
    detail += "  " + i18n::s.get("core.tcg.card.rare") + ":" + cnvrare(info.rarity);
    // Built after the rarity, because cnvrare uses the same scratch string and would overwrite a
    // skill text prepared earlier. Skill 0 adds no second line.
    if (info.skill != 0)
    {
        auto& scratch = s_at_tcg.at(0);
        scratch.clear();
        if (info.type == card_creature)
            scratch += i18n::s.get("core.tcg.card.skill") + ":";
        scratch += card_list_entry(cdrefn_at_tcg, info.skill);
        talk_conv(scratch, 95);
        detail += "\n" + scratch;
    }
    return {frame_color, detail};
}

// Gives more stars to rarer cards, where a low number means rare: 1 gives 5 stars, 20 gives 4, 70
// gives 2. At 100 the sum is 0 and at 150 it is -2, and both are raised to 1. The result is a
// copy, but s_at_tcg[0] is overwritten on the way.
std::string cnvrare(int rarity)
{
    const int q = rarity / 20;
    int n = 5 - q;
    if (n <= 0)
        n = 1;
    if (n > 5)
        n = 5;
    auto& scratch = s_at_tcg.at(0);
    scratch.assign(static_cast<std::size_t>(n), '*');
    return scratch;
}

} // namespace quarn
