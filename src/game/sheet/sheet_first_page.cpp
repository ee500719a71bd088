// The character sheet's first page: portrait and sprite, level and
// personal data, attributes with their growth grades, life, mana and the
// other status values, the combat rolls of each attack, play statistics,
// weights and the active buffs with the selected one's description.

#include <cstdio>
#include <map>
#include <string>
#include <string_view>

#include "game/chara/character.hpp"
#include "game/chara/chara.hpp"
#include "game/combat/attack.hpp"
#include "game/combat/calc_attack.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/draw/draw.hpp"
#include "game/state/game_data.hpp"
#include "game/item/enchantment.hpp"
#include "game/sheet/sheet_menus.hpp"
#include "game/command/zap_and_actions.hpp"
#include "game/draw/draw.hpp"
#include "game/god/god.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/screen/map_view.hpp"
#include "game/title/chara_making_menus.hpp"
#include "game/state/variables.hpp"
#include "database/item_db.hpp"
#include "i18n/i18n.hpp"
#include "media/hsp_routines.hpp"
#include "text/look_texts.hpp"
#include "text/place_titles.hpp"
#include "text/text_convert.hpp"
#include "ui/platform.hpp"
#include "ui/window.hpp"

namespace quarn::ui
{

namespace
{

// These colours sit in an unnamed namespace inside quarn::ui, yet show_weapon_dice at the end of
// the file reaches them as ui::first_page_brown and ui::first_page_black, so they must stay in
// this source file and keep their names.
constexpr snail::Color first_page_brown{20, 10, 0, 255};
constexpr snail::Color first_page_black{0, 0, 0, 255};

std::string first_page_tr(const std::string& key)
{
    return i18n::s.get(key);
}

// The font is state held by the platform, not an argument of first_page_mes, so the last font call
// decides how every later text looks. Call this before a run of labels and first_page_value_font
// before a run of values.
void first_page_label_font()
{
    platform().font(12 + sizefix - en * 2, 1);
}

void first_page_value_font()
{
    platform().font(14 - en * 2, 0);
}

void first_page_mes(int x, int y, const std::string& text, const snail::Color& color = first_page_brown)
{
    platform().mes(x, y, text, color);
}

} // namespace



// The limits are tested from the top and the first match wins, so each is inclusive: 150 is
// "Great", 149 is "Good", and anything below 50, negative values included, is "Hopeless". The
// words also serve as the lookup keys of potential_grade_text, so a change here needs the same
// change there.
const char* potential_grade(int potential)
{
    if (potential >= 200)
        return "Superb";
    if (potential >= 150)
        return "Great";
    if (potential >= 100)
        return "Good";
    if (potential >= 50)
        return "Bad";
    return "Hopeless";
}



namespace
{

// The grade as the language names it.
std::string potential_grade_text(int potential)
{
    static const std::map<std::string_view, const char*> keys = {
        {"Superb", "core.ui.chara_sheet.skill.grade.superb"},
        {"Great", "core.ui.chara_sheet.skill.grade.great"},
        {"Good", "core.ui.chara_sheet.skill.grade.good"},
        {"Bad", "core.ui.chara_sheet.skill.grade.bad"},
        {"Hopeless", "core.ui.chara_sheet.skill.grade.hopeless"},
    };
    const char* english = potential_grade(potential);
    // A grade word absent from the map would make at() throw std::out_of_range. A word the
    // language files do not translate falls back to the English one.
    return i18n::s.get_optional(keys.at(english)).value_or(english);
}

} // namespace



// The weapon rows come before the buffs but share no state with them. buff_slot is only read on
// this page, while buff_count is recounted on each draw by the last call.
void UIMenuCharacterSheet::_draw_first_page(int& buff_slot, int& buff_count)
{
    keyrange = 0;
    key_list(0) = key_enter;
    _draw_first_page_topics();
    _draw_first_page_pictures();
    _draw_first_page_texts();
    _draw_first_page_weapon_info();
    _draw_first_page_buffs(buff_slot, buff_count);
}

// The headings use fixed offsets that match the rows drawn by the methods below: the attributes
// heading is at wy + 122 and its first row at wy + 151. Moving one without the other pulls them
// apart.
void UIMenuCharacterSheet::_draw_first_page_topics()
{
    display_topic(first_page_tr("core.ui.chara_sheet.attributes"), wx + 28, wy + 122);
    display_topic(first_page_tr("core.ui.chara_sheet.combat_rolls"), wx + 400, wy + 253);
    display_topic(first_page_tr("core.ui.chara_sheet.history"), wx + 28, wy + 273);
    display_topic(first_page_tr("core.ui.chara_sheet.blessing_and_hex"), wx + 400, wy + 122);
    display_topic(first_page_tr("core.ui.chara_sheet.extra_info"), wx + 220, wy + 273);
}

void UIMenuCharacterSheet::_draw_first_page_pictures()
{
    auto& c = platform();
    // An empty portrait name, or one without a picture rectangle, draws no portrait; the frame and
    // the sprite below still appear.
    if (!_chara.portrait.empty())
    {
        if (const auto rect = draw_get_rect_portrait(_chara.portrait))
            c.gcopy(rect->buffer, rect->x, rect->y, rect->width, rect->height, wx + 560, wy + 27);
    }
    // Drawn after the portrait, which it overlaps, so the frame ends up on top.
    window2(wx + 557, wy + 23, 87, 120, 1, 10);
    if (_chara.flag(CharaFlag::has_own_sprite))
    {
        c.gmode(2, 255);
        // The sprite comes from the character's own buffer, 40 plus its index. Half of the 24 by
        // 40 target size is subtracted from the position, which centres the picture on wx + 618,
        // wy + 110, the same point the other branch passes on.
        c.gcopy_stretched(40 + _chara.index, 32, 0, 32, 48, wx + 618 - 12, wy + 110 - 20, 24, 40);
    }
    else
    {
        draw_chara_scale_height(_chara, wx + 618, wy + 110);
    }
}

// Each block of labels has a value array in the same order, and both are drawn by index with the
// same row step. Adding or moving an entry means changing both arrays and the loop bounds. The
// labels come first and the values after them because the two use different fonts.
void UIMenuCharacterSheet::_draw_first_page_texts()
{
    const auto& chara = _chara;

    // Labels.
    first_page_label_font();
    const char* level_labels[] = {
        "core.ui.chara_sheet.exp.level",
        "core.ui.chara_sheet.exp.exp",
        "core.ui.chara_sheet.exp.next_level",
        "core.ui.chara_sheet.exp.god",
        "core.ui.chara_sheet.exp.guild",
    };
    for (int i = 0; i < 5; ++i)
        first_page_mes(wx + 355, wy + 46 + 15 * i, first_page_tr(level_labels[i]));
    const char* personal_labels[] = {
        "core.ui.chara_sheet.personal.name",
        "core.ui.chara_sheet.personal.aka",
        "core.ui.chara_sheet.personal.race",
        "core.ui.chara_sheet.personal.sex",
        "core.ui.chara_sheet.personal.class",
        "core.ui.chara_sheet.personal.age",
        "core.ui.chara_sheet.personal.height",
        "core.ui.chara_sheet.personal.weight",
    };
    // Two columns of four rows: i / 4 picks the column and i % 4 the row. Entry 5, the age, lands
    // in the second column, second row, at wx + 220, wy + 76. The values further down use the same
    // split.
    for (int i = 0; i < 8; ++i)
        first_page_mes(wx + 30 + 190 * (i / 4), wy + 61 + 15 * (i % 4), first_page_tr(personal_labels[i]));
    for (int i = 0; i < 8; ++i)
    {
        first_page_mes(wx + 54, wy + 151 + 15 * i, i18n::s.get_enum("core.ui.attribute", i));
        draw_attribute_icon(i, wx + 37, wy + 157 + 15 * i);
    }
    const char* time_labels[] = {
        "core.ui.chara_sheet.time.turns",
        "core.ui.chara_sheet.time.days",
        "core.ui.chara_sheet.time.kills",
        "core.ui.chara_sheet.time.time",
    };
    const char* weight_labels[] = {
        "core.ui.chara_sheet.weight.cargo_weight",
        "core.ui.chara_sheet.weight.cargo_limit",
        "core.ui.chara_sheet.weight.equip_weight",
        "core.ui.chara_sheet.weight.deepest_level",
    };
    for (int i = 0; i < 4; ++i)
    {
        first_page_mes(wx + 32, wy + 301 + 15 * i, first_page_tr(time_labels[i]));
        first_page_mes(wx + 224, wy + 301 + 15 * i, first_page_tr(weight_labels[i]));
    }

    // Values.
    first_page_value_font();
    const std::string level_values[] = {
        std::to_string(chara.level),
        std::to_string(chara.experience),
        std::to_string(chara.required_experience),
        god_name(chara.god),
        guildname(),
    };
    for (int i = 0; i < 5; ++i)
        first_page_mes(wx + 410 + 5 * en, wy + 45 + 15 * i, level_values[i]);
    const std::string personal_values[] = {
        chara.basename,
        chara.alias,
        cnven(i18n::s.get_data_text("core.race", chara.race, "name")),
        cnven(first_page_tr(chara.sex != 0 ? "core.ui.sex3.female" : "core.ui.sex3.male")),
        cnven(class_get_name(chara.class_)),
        calc_age(chara) + " " + first_page_tr("core.ui.chara_sheet.personal.age_counter"),
        std::to_string(chara.height) + " cm",
        std::to_string(chara.weight) + " kg",
    };
    for (int i = 0; i < 8; ++i)
        first_page_mes(wx + 68 + 190 * (i / 4) + (i >= 4 ? 12 * en : 0), wy + 60 + 15 * (i % 4), personal_values[i]);
    for (int i = 0; i < 8; ++i)
    {
        // The eight attributes are skills 10 to 17, and the enchantment looked up for each is
        // 60000 plus the skill id: row 3 reads skill 13 and enchantment 60013. A found enchantment
        // puts a star after the base level.
        const auto& ability = chara.skills[10 + i];
        const int y = wy + 151 + 15 * i;
        first_page_mes(wx + 92, y, std::to_string(ability.level));
        const bool sustained = enchantment_find(chara, 60010 + i).has_value();
        first_page_mes(wx + 124, y, "(" + std::to_string(ability.base_level) + ")" + (sustained ? "*" : ""));
        const auto grade = potential_grade_text(ability.potential);
        // The limit of 50 is the one below which potential_grade answers "Hopeless", so only that
        // grade is drawn in black. Keep the two in step.
        first_page_mes(
            wx + 176, y + 1, grade, ability.potential < 50 ? first_page_black : first_page_brown);
    }

    // Life, mana, sanity, speed, fame and karma; rows 4 and 7 stay empty.
    const char* status_labels[] = {
        "core.ui.chara_sheet.attribute.life",
        "core.ui.chara_sheet.attribute.mana",
        "core.ui.chara_sheet.attribute.sanity",
        "core.ui.chara_sheet.attribute.speed",
        nullptr,
        "core.ui.chara_sheet.attribute.fame",
        "core.ui.chara_sheet.attribute.karma",
        nullptr,
    };
    const auto level_and_base = [&](int id) {
        return std::to_string(chara.skills.level(id)) + "(" + std::to_string(chara.skills.base_level(id)) + ")";
    };
    // The empty strings hold the places of the null labels, so that both arrays keep the same
    // index. Both loops below skip a row whose label is null.
    const std::string status_values[] = {
        level_and_base(2),
        level_and_base(3),
        std::to_string(chara.insanity),
        std::to_string(chara.current_speed) + "(" + std::to_string(chara.skills.base_level(18)) + ")",
        "",
        std::to_string(chara.fame),
        std::to_string(chara.karma),
        "",
    };
    first_page_label_font();
    for (int k = 0; k < 8; ++k)
    {
        if (status_labels[k])
            first_page_mes(wx + 255, wy + 151 + 15 * k, first_page_tr(status_labels[k]));
    }
    first_page_value_font();
    for (int k = 0; k < 8; ++k)
    {
        if (status_labels[k])
            first_page_mes(wx + 310, wy + 151 + 15 * k, status_values[k]);
    }

    // Play statistics and weights.
    const int played = game_data.play_time + static_cast<int>(timeGetTime() / 1000) - time_begin;
    // The play time adds the seconds since time_begin to the stored total; timeGetTime counts
    // milliseconds, hence the division by 1000. With 3600 stored, a clock at 500 and time_begin at
    // 200, the result is 3900 seconds.
    const std::string history_values[] = {
        i18n::s.get("core.ui.chara_sheet.time.turn_counter", game_data.play_turns),
        i18n::s.get("core.ui.chara_sheet.time.days_counter", game_data.play_days),
        std::to_string(game_data.kill_count),
        cnvplaytime(played),
    };
    const std::string weight_values[] = {
        cnvweight(game_data.cargo_weight),
        cnvweight(game_data.current_cart_limit),
        cnvweight(chara.equipment_weight) + " " + get_armor_class_name(chara),
        i18n::s.get("core.ui.chara_sheet.weight.level_counter", cnvrank(game_data.deepest_dungeon_level)),
    };
    for (int i = 0; i < 4; ++i)
    {
        first_page_mes(wx + 80, wy + 299 + 15 * i, history_values[i], first_page_black);
        first_page_mes(wx + 287 + 14 * en, wy + 299 + 15 * i, weight_values[i], first_page_black);
    }
}

void UIMenuCharacterSheet::_draw_first_page_weapon_info()
{
    // Without a line list this draws the attack rows and leaves their number in p(2), which places
    // the protection row right below them. After two melee weapons and a ranged one, p(2) is 3 and
    // the labels go to wy + 281 + 48.
    append_accuracy_info(_chara);
    const int row = p(2);
    first_page_label_font();
    first_page_mes(wx + 417, wy + 281 + 16 * row, first_page_tr("core.ui.chara_sheet.damage.protect"));
    first_page_mes(wx + 590 - 16 * en, wy + 281 + 16 * row, first_page_tr("core.ui.chara_sheet.damage.evade"));
    // The call above can leave the skill of the last melee weapon here, so it is set back to 106,
    // the value append_accuracy_info starts from, before evasion and protection are worked out.
    attackskill = 106;
    const int evasion = calc_evasion(_chara);
    const auto protection = calc_attack_protection(_chara);
    first_page_value_font();
    // The percentage rises ever more slowly with the protection value: 0 gives 0%, 100 gives 100 -
    // 10000 / 200 = 50%, and 300 gives 75%. The dice after the plus sign are separate from it.
    first_page_mes(
        wx + 460 + 8 * en,
        wy + 279 + 16 * row,
        std::to_string(100 - 10000 / (protection.value + 100)) + "% + " + std::to_string(protection.dice_count) +
            "d" + std::to_string(protection.dice_faces),
        first_page_black);
    first_page_mes(wx + 625 - 8 * en, wy + 279 + 16 * row, std::to_string(evasion) + "%", first_page_black);
    ++p(2);
}

void UIMenuCharacterSheet::_draw_first_page_buffs(int& buff_slot, int& buff_count)
{
    auto& c = platform();
    buff_count = 0;
    // The fifteen slots fill columns of three from top to bottom: slot 7 goes to column 2, row 1,
    // at wx + 510, wy + 183. The buffs container must hold at least fifteen entries, as the index
    // is not checked here.
    for (int i = 0; i < 15; ++i)
    {
        const int x = wx + 430 + 40 * (i / 3);
        const int y = wy + 151 + 32 * (i % 3);
        const auto& buff = _chara.buffs[static_cast<std::size_t>(i)];
        if (buff.id != 0)
        {
            ++buff_count;
            c.gmode(2, 255);
            c.draw_indexed("buff_icon", x, y, buff.id);
            // The highlight lies over the icon and appears only on a slot that holds a buff, even
            // if buff_slot points at an empty one.
            if (i == buff_slot)
                c.boxf(x, y, 32, 32, {200, 200, 255, 63});
        }
        else
        {
            c.gmode(2, 120);
            c.draw("buff_icon_none", x, y);
            // Back to 255, so that the weaker setting for empty slots does not carry over to what
            // is drawn next.
            c.gmode(2, 255);
        }
    }

    c.font(13 - en * 2, 0);
    std::string text;
    // The range checks must precede the access to the slot. If the chosen slot is empty, the "not
    // currently" text appears even while other slots hold buffs.
    if (buff_count > 0 && buff_slot >= 0 && buff_slot < static_cast<int>(_chara.buffs.size()) &&
        _chara.buffs[static_cast<std::size_t>(buff_slot)].id != 0)
    {
        const auto& buff = _chara.buffs[static_cast<std::size_t>(buff_slot)];
        const auto name = i18n::s.get_enum_property_optional("core.buff", "name", buff.id);
        text = name.value_or("") + ": " + std::to_string(buff.turns) +
            i18n::s.get(
                "core.ui.chara_sheet.buff.duration", sheet_buff_duration(buff.id, buff.power)) +
            sheet_buff_description(buff.id, buff.power);
    }
    else
    {
        text = first_page_tr("core.ui.chara_sheet.buff.is_not_currently");
    }
    first_page_mes(wx + 108, wy + 366, text, first_page_black);
    c.font(2 * sizefix + 11 - en * 2, 1);
    first_page_mes(wx + 70, wy + 369 - 3 * en, first_page_tr("core.ui.chara_sheet.buff.hint") + ":");
}



} // namespace quarn::ui

namespace quarn
{

namespace
{

// The multiplier with six decimals, as in "1.500000".
std::string weapon_multiplier_text(double multiplier)
{
    char text[64];
    // snprintf cuts an overlong number to the buffer and still ends it with a null character.
    std::snprintf(text, sizeof(text), "%f", multiplier);
    return text;
}

} // namespace

std::string weapon_dice_text(int count, int faces, int fix, double multiplier)
{
    // One more character of the multiplier for each further digit of its
    // whole part: 1.5 shows as 1.5, 12.25 as 12.2.
    const auto whole = static_cast<long>(multiplier);
    // Three characters cover one digit, the point and one decimal. The text is cut, not rounded,
    // so 1.99 shows as 1.9, and 123.45 takes five characters and shows as 123.4.
    std::size_t shown = 3;
    if (whole > 9)
        ++shown;
    if (whole > 99)
        ++shown;
    return std::to_string(count) + "d" + std::to_string(faces) + cnvfix(fix) + " x" +
        weapon_multiplier_text(multiplier).substr(0, shown);
}

// Results travel through shared variables: p(1) counts the melee weapons, p(2) the rows so far,
// and s(1) carries the row's label to show_weapon_dice. All attacks go through that function,
// melee first, then unarmed if needed, then ranged. Both counters restart here, so a caller that
// needs the row count must read p(2) after this call.
void append_accuracy_info(const Character& c, std::vector<std::string>* lines)
{
    p(1) = 0;
    p(2) = 0;
    attackskill = 106;
    attacknum = 0;
    for (int i = 0; i < static_cast<int>(Character::equipment_slot_count); ++i)
    {
        body = 100 + i;
        const auto& slot = c.equipment_slots[static_cast<std::size_t>(i)];
        // Slots of types 10 and 11 never give a melee row, whatever they hold; the ranged attack
        // is asked for separately after the loop.
        if (!slot.equipment || slot.type == 10 || slot.type == 11)
            continue;
        // Worn items without damage dice are passed over and do not use up a number: a weapon in
        // the first slot and another in the fourth are labelled 1 and 2.
        if (slot.equipment->dice_x > 0)
        {
            attackskill = slot.equipment->skill;
            ++p(1);
            s(1) = i18n::s.get("core.ui.chara_sheet.damage.melee") + std::to_string(p(1));
            ++attacknum;
            show_weapon_dice(c, slot.equipment, nullptr, lines);
        }
    }
    // Still 106 means that no melee weapon has set another skill, so the unarmed row is shown
    // instead.
    if (attackskill == 106)
    {
        s(1) = i18n::s.get("core.ui.chara_sheet.damage.unarmed");
        show_weapon_dice(c, nullptr, nullptr, lines);
    }
    // The melee loop has raised this once per weapon; the ranged attack starts again from 0.
    attacknum = 0;
    const auto ranged = can_do_ranged_attack(c);
    if (ranged.result == 1)
    {
        s(1) = i18n::s.get("core.ui.chara_sheet.damage.dist");
        show_weapon_dice(c, ranged.weapon, ranged.ammo, lines);
    }
}

// Expects the row's label in s(1) and its number in p(2). A null weapon stands for the unarmed
// attack. With `lines` the result is added as one text line and no text is drawn; without it,
// label, accuracy and dice are drawn on the sheet.
void show_weapon_dice(
    const Character& c,
    const OptionalItemRef& weapon,
    const OptionalItemRef& ammo,
    std::vector<std::string>* lines)
{
    auto& canvas = ui::platform();
    const int row = p(2);
    canvas.font(12 + sizefix - en * 2, 1);
    if (!lines)
    {
        canvas.mes(wx + 590, wy + 281 + 16 * row, i18n::s.get("core.ui.chara_sheet.damage.hit"), ui::first_page_brown);
        canvas.mes(wx + 417, wy + 281 + 16 * row, s(1), ui::first_page_brown);
    }
    attackrange = 0;
    // The range stays 0 when unarmed or when the item database has no entry for the weapon; only
    // category 24000 sets it to 1.
    if (weapon)
    {
        const auto* kind = the_item_db[static_cast<int>(weapon->id)];
        if (kind && kind->category == 24000)
            attackrange = 1;
    }
    // The sheet has no opponent, so the character itself fills both character arguments.
    const int accuracy = calc_accuracy(c, c, weapon, ammo, false);
    // The dice, the fix and the multiplier are read from dice1, dice2, dmgfix and dmgmulti after
    // this call, so the texts below must be built after it.
    dmg = calcattackdmg(c, c, weapon, ammo, AttackDamageCalculationMode::dice_only);
    canvas.font(14 - en * 2, 0);
    s(2) = weapon_multiplier_text(dmgmulti);
    s(0) = std::to_string(accuracy) + "%";
    // s(0) is about to be overwritten by the dice text, so the accuracy is kept in s(3) for the
    // text line. On the sheet it is drawn at once and needs no copy.
    if (lines)
        s(3) = s(0);
    else
        canvas.mes(wx + 625 - 8 * en, wy + 279 + 16 * row, s(0), ui::first_page_black);
    s(0) = weapon_dice_text(dice1, dice2, dmgfix, dmgmulti);
    if (lines)
    {
        lines->push_back(s(1) + "   : " + fixtxt(s(3), 12) + " " + fixtxt(s(0), 20));
    }
    else
    {
        canvas.mes(wx + 460 + 8 * en, wy + 279 + 16 * row, s(0), ui::first_page_black);
    }
    // Each call claims one row in either mode, so the next attack, or the protection row of the
    // sheet, lands below this one.
    ++p(2);
}

} // namespace quarn
