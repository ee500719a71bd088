/*
 * Turns the state of a map cell or a character into short texts, mostly by looking words up by
 * key. txttargetnpc ties the cell functions together: it decides whether the cell can be seen,
 * asks txttargetlevel, txtitemoncell and txtbuilding for words, and stacks the lines upward on the
 * screen. It also leaves results in the shared s(0) and cansee, and cnvbonus appends to the shared
 * buff(0); the other public functions just return their result.
 */
#include "text/look_texts.hpp"

#include <cmath>

#include "database/ability_db.hpp"
#include "game/chara/character.hpp"
#include "game/chara/conditions.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item.hpp"
#include "game/item/item_name.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/fov.hpp"
#include "game/map/map_data.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/place_titles.hpp"
#include "text/text_convert.hpp"
#include "ui/platform.hpp"

namespace quarn
{

namespace
{

// The root is cut, not rounded: an offset of (3, 4) gives 5, and a diagonal neighbour at (1, 1)
// gives 1.
int straight_distance(const Position& a, const Position& b)
{
    const int dx = a.x - b.x;
    const int dy = a.y - b.y;
    return static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

// Each line is a sentence of its own: in English it begins with a capital
// even when it begins with a character's name ("the putit is ...").
void panel_line(const std::string& text, int y)
{
    bmes(cnven(text), 100, y, {255, 255, 255, 255}, {0, 0, 0, 255});
}

} // namespace

std::string txtitemoncell(int x, int y)
{
    // The word packs up to four groups of 15 bits, each a ground slot number plus one, lowest bits
    // first. When any bit from 60 up is set, the stacks are counted instead of named.
    const auto word = cell_data.at(x, y).shown_items;
    if (word == 0)
        return {};
    if ((word >> 60) != 0)
        return i18n::s.get("core.action.move.item_on_cell.many", cell_count_exact_item_stacks({x, y}));

    std::string names;
    int first_owner_state = 0;
    bool first = true;
    auto& ground = g_inv.ground();
    for (int i = 0; i < 4; ++i)
    {
        // For a word of 5 + (9 << 15), the rounds give 5 (slot 4), 9 (slot 8) and 0, which ends
        // the list. Groups must therefore be filled from the lowest without gaps.
        const auto group = static_cast<int>((word >> (15 * i)) & 0x7fff);
        if (group == 0)
            break;
        const auto slot = static_cast<std::size_t>(group - 1);
        // A slot out of range or without an item is passed over, not taken as the end, so later
        // groups are still named.
        if (slot >= ground.slots().size())
            continue;
        const auto& item = ground.slot(slot);
        if (!item)
            continue;
        if (first)
            first_owner_state = item->own_state;
        else
            names += i18n::s.get("core.misc.and");
        names += itemname(item.unwrap(), 0, true);
        first = false;
    }
    // The word was not 0, but none of its slots held an item.
    if (first)
        return {};
    // The first item named decides the wording for the whole cell. State 3 must be tested before
    // the general test for positive states, which it would also meet.
    if (first_owner_state == 3)
        return i18n::s.get("core.action.move.item_on_cell.building", names);
    if (first_owner_state > 0)
        return i18n::s.get("core.action.move.item_on_cell.not_owned", names);
    return i18n::s.get("core.action.move.item_on_cell.item", names);
}

std::string txtbuilding(int a, int b)
{
    const int kind = bddata(0, static_cast<std::size_t>(a), static_cast<std::size_t>(b));
    if (kind == 0)
        return {};
    return i18n::s.get("core.map.you_see", i18n::s.get_enum("core.map.misc_location", kind));
}

// The limits are tested from the highest down and the first match wins. For a = 10, a t of 16
// gives 5 (above 15), 15 gives 4, 10 gives 3 and 3 gives 0.
int target_danger_grade(int a, int t)
{
    if (t > 20 * a)
        return 10;
    if (t > 10 * a)
        return 9;
    if (t > 5 * a)
        return 8;
    if (t > 3 * a)
        return 7;
    if (t > 2 * a)
        return 6;
    if (t > 3 * a / 2)
        return 5;
    if (t > a)
        return 4;
    // The division is cut before the doubling: a = 11 gives a limit of 6, not 7. Reordering the
    // terms would shift grades.
    if (t > a / 3 * 2)
        return 3;
    if (t > a / 2)
        return 2;
    if (t > a / 3)
        return 1;
    return 0;
}

std::string txttargetlevel(const Character& attacker, const Character& target)
{
    return i18n::s.get_enum("core.action.target.level", target_danger_grade(attacker.level, target.level), target);
}

void txttargetnpc(int x, int y)
{
    ui::platform().font(14 - 2 * en, 0);
    // The lowest line of the panel; further lines go up in steps of 20 pixels, with `line`
    // counting those already used.
    const int y0 = windowh - inf_verh - 45;
    const auto& pc = cdata.player();
    const Position cell_pos{x, y};

    // 1. Out of sight.
    if (!fov_los(pc.position, cell_pos) || straight_distance(pc.position, cell_pos) > pc.vision_distance / 2)
    {
        // Leaves before the cell is read, so nothing about it is told. With a vision_distance of
        // 14, a distance of 7 still passes and 8 does not.
        panel_line(i18n::s.get("core.action.target.out_of_sight"), y0);
        cansee = 0;
        return;
    }

    const auto& cell = cell_data.at(x, y);
    int line = 0;

    // 2. The character standing there; the player's own cell, where a cell
    // cursor starts, says nothing of the player.
    if (cell.chara_plus_one > 1)
    {
        // The cell stores the character's index plus one, so 0 means nobody and 1 is the player.
        const auto& target = cdata[cell.chara_plus_one - 1];
        // Being wet gives an invisible character away. One that stays hidden draws nothing and
        // leaves `line` at 0, so the items take the lowest line.
        const bool hidden = target.flag(CharaFlag::is_invisible) && !pc.flag(CharaFlag::can_see_invisible) &&
            target.wet == 0;
        if (!hidden)
        {
            s(0) = txttargetlevel(pc, target);
            panel_line(s(0), y0);
            panel_line(
                i18n::s.get(
                    "core.action.target.you_are_targeting", target, straight_distance(pc.position, target.position)),
                y0 - 20);
            line = 2;
        }
    }

    // 3. The items there.
    if (cell.shown_items != 0)
    {
        panel_line(txtitemoncell(x, y), y0 - 20 * line);
        // `line` is 0 or 2 here, so setting the lowest bit adds one: 1 or 3.
        line |= 1;
    }

    // 4. Areas and locations of the world map.
    if (map_data.type == 1 && cell.feat_word != 0)
    {
        const auto feat = decode_feat(cell.feat_word);
        int next = line;
        if (feat.id == 15)
        {
            // The two parameters form one number: 7 and 2 give 207.
            panel_line(mapname(feat.param1 + 100 * feat.param2, true), y0 - 20 * line);
            next = line + 1;
        }
        if (feat.id == 34)
            panel_line(txtbuilding(feat.param1, feat.param2), y0 - 20 * next);
    }

    // 5.
    cansee = 1;
}

std::string txtskillchange(const Character& c, int skill, bool increase)
{
    const auto own = increase ? i18n::s.get_enum_property_optional("core.skill", "increase", skill, c)
                              : i18n::s.get_enum_property_optional("core.skill", "decrease", skill, c);
    // A skill's own sentence goes first; without one, the default sentence is filled with the
    // skill's name.
    if (own)
        return *own;
    const auto name = the_ability_db.get_text(skill, "name");
    return increase ? i18n::s.get("core.skill.default.increase", c, name)
                    : i18n::s.get("core.skill.default.decrease", c, name);
}

std::string get_armor_class_name(const Character& c)
{
    switch (chara_armor_class(c))
    {
    case 170: return i18n::s.get("core.item.armor_class.medium");
    case 169: return i18n::s.get("core.item.armor_class.heavy");
    default: return i18n::s.get("core.item.armor_class.light");
    }
}

void cnvbonus(int ability, int bonus)
{
    if (bonus == 0)
        return;
    const auto name = the_ability_db.get_text(ability, "name");
    const auto n = std::to_string(bonus);
    std::string line = "\u3000\u3000" + name;
    // This range is shown in classes of 50, with the exact bonus in brackets: 120 gives class 2
    // and (120), while -30 gives class 0 and (-30), as the division cuts towards zero.
    if (ability >= 50 && ability <= 60)
    {
        line += bonus > 0 ? "耐性に <green>クラス" : "耐性に <red>クラス";
        line += std::to_string(bonus / 50) + "<col>(" + n + ")";
        line += bonus > 0 ? " のボーナス" : " のマイナス修正";
    }
    else if (bonus > 0)
    {
        line += "に <green>+" + n + "<col> のボーナス";
    }
    else
    {
        // The number brings its own minus sign, so none is added, unlike the plus above.
        line += "に <red>" + n + "<col> のマイナス修正";
    }
    buff(0) += line + "\n";
}

} // namespace quarn
