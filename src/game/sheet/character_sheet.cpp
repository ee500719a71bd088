// The character sheet's list of skills, weapon proficiencies and
// resistances, its pages and keys: spending bonus points, tracking skills
// on the HUD, a trainer's choice and character making's reroll or accept.
// The first page is drawn in sheet_first_page.cpp.

#include <algorithm>

#include "config/config.hpp"
#include "database/ability_db.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/combat/calc_economy.hpp"
#include "game/state/game_data.hpp"
#include "game/item/enchantment.hpp"
#include "game/map/trainer_skills.hpp"
#include "game/sheet/sheet_menus.hpp"
#include "game/command/zap_and_actions.hpp"
#include "game/draw/draw.hpp"
#include "game/god/god.hpp"
#include "game/item/inventory_menu.hpp"
#include "ui/hud.hpp"
#include "ui/map_view.hpp"
#include "game/title/chara_making_menus.hpp"
#include "game/title/making_screens.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "input/input_context.hpp"
#include "input/key_hints.hpp"
#include "input/keybind_manager.hpp"
#include "media/hsp_routines.hpp"
#include "text/text_convert.hpp"
#include "ui/platform.hpp"
#include "ui/list_draw.hpp"
#include "ui/window.hpp"
#include "ui/screen_update.hpp"

namespace quarn::ui
{

namespace
{

constexpr snail::Color sheet_black{0, 0, 0, 255};
constexpr int sheet_rows_per_page = 16;

std::string sheet_tr(const std::string& key)
{
    return i18n::s.get(key);
}

// An id without a database entry yields 0, so its row still gets a usable sort key, such as 21000.
int sheet_related_attribute(int id)
{
    const auto* data = the_ability_db[id];
    return data ? data->related_basic_attribute : 0;
}

// Appends a row at `listmax`: column 0 is the skill id, column 1 the key that `init` sorts by.
// `listmax` has to be 0 before the first row.
void sheet_add_row(int id, int key)
{
    list(0, listmax) = id;
    list(1, listmax) = key;
    ++listmax;
}

void sheet_add_header(int key, const char* text_key)
{
    // An id of -1 marks a header; drawing and key handling test for it to keep headers from acting
    // as skills.
    list(0, listmax) = -1;
    list(1, listmax) = key;
    listn(0, listmax) = sheet_tr(text_key);
    ++listmax;
}

// The list index of row `row` of the current skill page.
int sheet_list_index(int row)
{
    // Page 2, row 3 is 1 * 16 + 3 = 19. Page 0 shows no list and would give a negative index.
    return (page - 1) * sheet_rows_per_page + row;
}

} // namespace



std::string skill_level_text(int base_level, int experience, int potential)
{
    // Adding 1000 and cutting the first digit pads the experience to three digits: 45 becomes
    // 1045, then "045", so base level 12 with potential 110 reads 12.045(110%).
    return std::to_string(base_level) + "." + std::to_string(1000 + experience % 1000).substr(1) + "(" +
        std::to_string(potential) + "%)";
}



// Collects the rows that the operation allows, sorts them under their headers and opens the
// window. It runs again after the appearance editor, so it first resets the page, the cursor and
// the list. Trainers start on page 1, the first list page.
bool UIMenuCharacterSheet::init()
{
    page = 0;
    pagesize = sheet_rows_per_page;
    listmax = 0;
    cs = 0;
    const bool trainer =
        _operation == CharacterSheetOperation::train_skill || _operation == CharacterSheetOperation::learn_skill;
    if (trainer)
        page = 1;

    // 1. Skills.
    sheet_add_header(20000, "core.ui.chara_sheet.category.skill");
    if (_operation == CharacterSheetOperation::learn_skill)
    {
        map_get_trainer_skills(_chara);
    }
    else
    {
        for (int id = 150; id <= 399; ++id)
        {
            const auto& ability = _chara.skills[id];
            if (ability.level == 0)
                continue;
            // Training needs a base level: a skill whose level is nonzero while its base level is
            // 0 stays off the list.
            if (_operation == CharacterSheetOperation::train_skill && ability.base_level == 0)
                continue;
            // The key groups skills by attribute: one tied to attribute 13 gets 21013, after the
            // header's 20000 and before 30000, where the next section begins.
            sheet_add_row(id, 21000 + sheet_related_attribute(id));
        }
    }

    // 2. Weapon proficiencies: a trainer teaches every one not known yet.
    sheet_add_header(30000, "core.ui.chara_sheet.category.weapon_proficiency");
    for (int id = 100; id <= 149; ++id)
    {
        const bool known = _chara.skills.level(id) != 0;
        // Learning turns the test round: it lists proficiencies at level 0, and the database check
        // drops ids that have no entry. The other modes list those with a level.
        if (_operation == CharacterSheetOperation::learn_skill ? (!known && the_ability_db[id]) : known)
            sheet_add_row(id, 31000 + sheet_related_attribute(id));
    }

    // 3. Resistances, except for trainers.
    if (!trainer)
    {
        sheet_add_header(40000, "core.ui.chara_sheet.category.resistance");
        for (int id = 50; id <= 99; ++id)
        {
            if (_chara.skills.level(id) != 0)
                sheet_add_row(id, 41000 + sheet_related_attribute(id));
        }
    }

    // 4. Every header key lies between the keys of its neighbours, so the
    // headers and their texts keep their rows.
    sort_list_by_column1();

    // 5. The window and its shadow.
    auto& c = platform();
    c.asset_load("ie_sheet");
    c.gsel(0);
    const auto [width, height] = c.asset_size("ie_sheet");
    ww = width;
    wh = height;
    wx = (windoww - width) / 2 + inf_screenx;
    wy = winposy(height, 0) - 10;
    if (_operation != CharacterSheetOperation::character_making)
        snd("core.chara");
    window_animation(wx, wy, ww, wh, 9, 4);
    c.gsel(0);
    // The shadow is drawn at alpha 80 on a fresh opening. The pass that follows the appearance
    // editor leaves it out, and the flag is cleared at the end for the next opening.
    if (!_returned_from_portrait)
    {
        c.gmode(2, 80);
        c.draw("ie_sheet", wx + 4, wy + 4);
        c.gmode(2, 255);
    }
    if (_operation == CharacterSheetOperation::train_skill)
    {
        sheet_message(sheet_tr("core.ui.chara_sheet.train_which_skill"), true);
    }
    _returned_from_portrait = false;
    return true;
}

void UIMenuCharacterSheet::update()
{
    // Page 0 is the first page and the list follows from page 1, so valid pages run from 0 to
    // `pagemax`. With 33 rows, 32 / 16 + 1 = 3 list pages; 32 rows need 2. Stepping past either
    // end wraps to the other.
    pagemax = (listmax - 1) / sheet_rows_per_page + 1;
    if (page < 0)
        page = pagemax;
    else if (page > pagemax)
        page = 0;
    if (_operation == CharacterSheetOperation::character_making)
        pagemax = 0;
    _draw_title(_operation);
}

void UIMenuCharacterSheet::_draw_title(CharacterSheetOperation operation)
{
    const std::string tracking =
        key_mode2 + " [" + sheet_tr("core.ui.chara_sheet.hint.track_skill") + "]";
    const std::string portrait = sheet_tr("core.ui.hint.portrait");
    std::string hint;
    if (page == 0)
    {
        switch (operation)
        {
        case CharacterSheetOperation::normal:
            hint = sheet_tr("core.ui.chara_sheet.hint.hint") + portrait + strhint2 + strhint3;
            break;
        case CharacterSheetOperation::train_skill:
        case CharacterSheetOperation::learn_skill: hint = portrait + strhint2 + strhint3; break;
        case CharacterSheetOperation::character_making:
            hint = sheet_tr("core.ui.chara_sheet.hint.reroll") + portrait +
                sheet_tr("core.ui.chara_sheet.hint.confirm");
            break;
        case CharacterSheetOperation::investigate:
            hint = sheet_tr("core.ui.chara_sheet.hint.blessing_info") + portrait + strhint2 + strhint3;
            break;
        }
    }
    else
    {
        switch (operation)
        {
        case CharacterSheetOperation::normal:
            hint = sheet_tr("core.ui.chara_sheet.hint.spend_bonus") + strhint2 + strhint3 + tracking;
            break;
        case CharacterSheetOperation::train_skill:
            hint = sheet_tr("core.ui.chara_sheet.hint.train_skill") + strhint2 + strhint3 + tracking;
            break;
        case CharacterSheetOperation::learn_skill:
            hint = sheet_tr("core.ui.chara_sheet.hint.learn_skill") + strhint2 + strhint3 + tracking;
            break;
        case CharacterSheetOperation::character_making: break;
        case CharacterSheetOperation::investigate: hint = strhint2 + strhint3 + tracking; break;
        }
    }
    show_title(hint);
}

void UIMenuCharacterSheet::draw()
{
    cs_bk = -1;
    _draw_window(_operation == CharacterSheetOperation::normal);
    if (page == 0)
        _draw_first_page(_cs_buff, _buff_count);
    else
        _draw_other_pages();
}

void UIMenuCharacterSheet::_draw_window(bool show_bonus)
{
    // The unspent points appear on list pages in normal mode, where `_spend_bonus_point` can use
    // them.
    const std::string note = page != 0 && show_bonus
        ? i18n::s.get("core.ui.chara_sheet.you_can_spend_bonus", _chara.skill_bonus)
        : std::string{};
    ui_display_window2(note, inf_screenx + (windoww - 700) / 2, winposy(400, 0) - 10, 700, 400);
}



void UIMenuCharacterSheet::_draw_other_pages()
{
    // The keys step paints the row stripes and counts `keyrange`. It has to run before the
    // entries, or the stripes would lie over their texts.
    _draw_other_pages_topics();
    _draw_other_pages_keys();
    _draw_other_page_list_entries(_operation);
}

void UIMenuCharacterSheet::_draw_other_pages_topics()
{
    display_topic(sheet_tr("core.ui.chara_sheet.skill.name"), wx + 28, wy + 36);
    display_topic(
        sheet_tr("core.ui.chara_sheet.skill.level") + "(" + sheet_tr("core.ui.chara_sheet.skill.potential") + ")",
        wx + 182,
        wy + 36);
    display_topic(sheet_tr("core.ui.chara_sheet.skill.detail"), wx + 320, wy + 36);
}

void UIMenuCharacterSheet::_draw_other_pages_keys()
{
    auto& c = platform();
    keyrange = 0;
    int stripe = 0;
    for (int row = 0; row < sheet_rows_per_page; ++row)
    {
        const int index = sheet_list_index(row);
        // Stops at the end of the list, so `keyrange` on a short last page counts the real rows
        // and a key beyond them selects nothing.
        if (index >= listmax)
            break;
        key_list(row) = key_select(row);
        ++keyrange;
        const int id = list(0, index);
        if (id == -1)
        {
            // Restarting the count at 1 gives the first row below a header a stripe, whatever came
            // before.
            stripe = 1;
            continue;
        }
        const int offset = id > 99 ? 70 : 52;
        x(0) = offset;
        ++stripe;
        if (stripe % 2 == 0)
            c.boxf(wx + offset, wy + 66 + 19 * row, id > 99 ? 595 : 613, 18, {12, 14, 16, 16});
        // Resistances, ids 50 to 99, show no selection key. They still count in `keyrange`, and
        // `_spend_bonus_point` turns them away.
        if (id >= 100)
            display_key(wx + 58, wy + 64 + 19 * row, row);
    }
}

void UIMenuCharacterSheet::_draw_other_page_list_entries(CharacterSheetOperation operation)
{
    auto& c = platform();
    c.font(14 - en * 2, 0);
    cs_listbk();
    for (int row = 0; row < sheet_rows_per_page; ++row)
    {
        const int index = sheet_list_index(row);
        if (index >= listmax)
            break;
        _draw_other_page_single_list_entry(row, list(0, index), listn(0, index), operation);
    }
    cs_bk = cs;
}

void UIMenuCharacterSheet::_draw_other_page_single_list_entry(
    int row,
    int id,
    const std::string& text,
    CharacterSheetOperation operation)
{
    if (id == -1)
        _draw_text_entry(row, text);
    else
        _draw_skill_entry(row, id, operation);
}

void UIMenuCharacterSheet::_draw_text_entry(int row, const std::string& text)
{
    auto& c = platform();
    c.font(12 + sizefix - en * 2, 1);
    cs_list(row == cs, text, wx + 88, wy + 66 + 19 * row);
    // Goes back to the font that `_draw_other_page_list_entries` chose, which the rows after this
    // header rely on.
    c.font(14 - en * 2, 0);
}

void UIMenuCharacterSheet::_draw_skill_entry(int row, int id, CharacterSheetOperation operation)
{
    // The icon step comes first because it leaves in `x(0)` the offset at which `_draw_skill_name`
    // writes.
    _draw_skill_icon(row, id);
    _draw_skill_name(row, id);
    _draw_skill_power(row, id);
    _draw_skill_desc(row, id);
    if (operation == CharacterSheetOperation::train_skill || operation == CharacterSheetOperation::learn_skill)
        _draw_skill_train_cost(row, id, operation == CharacterSheetOperation::train_skill);
    else
        _draw_skill_enchantment_power(row, id);
}

void UIMenuCharacterSheet::_draw_skill_icon(int row, int id)
{
    int icon = 10;
    if (id >= 100)
    {
        x(0) = 84;
        // Attribute 13 gives icon 3. An id without a database entry gives 0 - 10 = -10, and -10 %
        // 10 is 0 below, the same icon as for resistances.
        icon = sheet_related_attribute(id) - 10;
    }
    else
    {
        x(0) = 54;
    }
    draw_attribute_icon(icon % 10, wx + 38, wy + 75 + 19 * row);
}

void UIMenuCharacterSheet::_draw_skill_name(int row, int id)
{
    std::string name = the_ability_db.get_text(id, "name");
    if (id >= 50 && id <= 99)
        name = i18n::s.get("core.ui.chara_sheet.skill.resist", cnven(name));
    const int in_use = g_config.allow_enhanced_skill_tracking ? 10 : 3;
    // Character index and skill id share one number: character 2 and skill 153 make 20153.
    // `_track_skill_under_cursor` builds the same value, so both have to change together.
    const int tracked = _chara.index * 10000 + id;
    for (int i = 0; i < in_use; ++i)
    {
        if (game_data.tracked_skills[static_cast<std::size_t>(i)] == tracked)
        {
            name = "*" + name;
            break;
        }
    }
    cs_list(row == cs, name, wx + x(0), wy + 65 + 19 * row);
}

void UIMenuCharacterSheet::_draw_skill_power(int row, int id)
{
    const auto& ability = _chara.skills[id];
    std::string text;
    if (id >= 50 && id <= 99)
        text = i18n::s.get_enum("core.ui.resistance", std::clamp(ability.level / 50, 0, 6));
    else
        text = skill_level_text(ability.base_level, ability.experience, ability.potential);
    platform().mes(wx + 280 - 7 * strlen_u(text), wy + 68 + 19 * row, text, sheet_black);
}

void UIMenuCharacterSheet::_draw_skill_desc(int row, int id)
{
    const auto text = the_ability_db.get_text_optional(id, "description");
    platform().mes(wx + 330, wy + 68 + 19 * row, text.value_or(""), sheet_black);
}

void UIMenuCharacterSheet::_draw_skill_train_cost(int row, int id, bool training)
{
    const int cost = training ? calc_skill_training_cost(id, _chara, false) : calc_skill_learning_cost(id, _chara, false);
    const std::string text = std::to_string(cost) + "p ";
    platform().mes(wx + 322 - 7 * strlen_u(text), wy + 68 + 19 * row, text, sheet_black);
}

void UIMenuCharacterSheet::_draw_skill_enchantment_power(int row, int id)
{
    const auto& ability = _chara.skills[id];
    // Nothing is drawn when the level equals its base. Otherwise the difference is scaled down: a
    // resistance at 170 with base 20 gives 150 / 50 = 3.
    if (ability.level == ability.base_level)
        return;
    const int divisor = id < 50 ? 5 : 50;
    platform().mes(
        wx + 282,
        wy + 68 + 19 * row,
        enchantment_print_level((ability.level - ability.base_level) / divisor),
        sheet_black);
}



bool UIMenuCharacterSheet::_on_skill_page() const
{
    return page > 0;
}

// Toggles tracking for the highlighted row. A match is cleared and ends the search; otherwise the
// value goes into the last free entry found, or replaces entry 0 when all entries in use are
// taken.
void UIMenuCharacterSheet::_track_skill_under_cursor()
{
    const int index = sheet_list_index(cs);
    if (index < 0 || index >= listmax)
        return;
    const int id = list(0, index);
    if (id == -1)
        return;
    auto& tracked = game_data.tracked_skills;
    const int in_use = g_config.allow_enhanced_skill_tracking ? 10 : 3;
    const int value = _chara.index * 10000 + id;
    int free_entry = -1;
    bool untracked = false;
    for (int i = 0; i < in_use; ++i)
    {
        auto& entry = tracked[static_cast<std::size_t>(i)];
        if (entry == value)
        {
            // Keeps the character part but sets the skill part to 0, which the test `entry % 10000
            // == 0` reads as free.
            entry = _chara.index * 10000;
            untracked = true;
            break;
        }
        if (entry % 10000 == 0)
            free_entry = i;
    }
    if (!untracked)
        tracked[static_cast<std::size_t>(std::max(free_entry, 0))] = value;
    snd("core.ok1");
}

// Trades one bonus point for experience and potential. Ids under 100 and an empty pool return
// silently; a skill with no base level plays the fail sound and costs nothing.
void UIMenuCharacterSheet::_spend_bonus_point(int id)
{
    if (id < 100 || _chara.skill_bonus <= 0)
        return;
    auto& ability = _chara.skills[id];
    if (ability.base_level == 0)
    {
        snd("core.fail1");
        return;
    }
    --_chara.skill_bonus;
    snd("core.spend1");
    chara_gain_skill_exp(_chara, id, 400, 2, 1000);
    // The gain shrinks as potential grows: 0 adds 15, 100 adds 15 - 6 = 9, and from 195 on the
    // floor of 2 holds.
    modify_potential(_chara, id, std::clamp(15 - ability.potential / 15, 2, 15));
    render_hud();
}

namespace
{

// The portrait key is a letter that a selection key shares, and selection
// keys win in menus: the key itself, typed or read by the last menu check,
// tells that it was pressed.
bool portrait_key_pressed()
{
    const auto name = get_bound_shortcut_key_name_by_action_id("portrait");
    if (!name.empty() && key(0) == name)
        return true;
    // This second test looks at the keys of the last menu check and wants the bound modifiers
    // exactly, so the same letter with another modifier does not count. An unbound key never
    // matches.
    const auto& bound = KeybindManager::instance().binding("portrait").primary;
    const auto& context = InputContext::for_menu();
    return bound.main != snail::Key::none && context.keys_of_last_check().count(bound.main) != 0 &&
        context.modifiers_of_last_check() == bound.modifiers;
}

} // namespace

std::optional<UIMenuCharacterSheet::Result> UIMenuCharacterSheet::on_key(const std::string& pressed_action)
{
    auto action = pressed_action;
    // 1. The first page: the appearance editor and the buff slots.
    if (page == 0)
    {
        if (!action.empty() && action != "portrait" && portrait_key_pressed())
            action = "portrait";
        if (action == "portrait" && _chara.is_player_or_ally())
        {
            menu_change_appearance(_chara);
            if (_operation != CharacterSheetOperation::character_making)
                nowindowanime = 1;
            _returned_from_portrait = true;
            reinit_requested = true;
            return std::nullopt;
        }
        if (action == "north" || action == "south")
        {
            // With no buffs the slot stays at 0 either way; with three, north from 0 goes to 2 and
            // south from 2 goes to 0.
            if (action == "north")
                _cs_buff = _cs_buff <= 0 ? std::max(_buff_count - 1, 0) : _cs_buff - 1;
            else
                _cs_buff = _cs_buff + 1 >= _buff_count ? 0 : _cs_buff + 1;
            update_requested = true;
            return std::nullopt;
        }
    }

    // 2. Character making: another roll, or this character.
    if (_operation == CharacterSheetOperation::character_making)
    {
        if (action == "enter")
        {
            snd("core.dice");
            // Cancel stands for a new roll and finish for keeping the character;
            // `menu_character_sheet_character_making` reads them that way. Any other action
            // returns as well, so character making never reaches the paging and spending below.
            return Result::cancel();
        }
        if (action == "cancel")
            return Result::finish(CharacterSheetResult{});
        return std::nullopt;
    }

    // 3. Tracking, a chosen skill row, paging and leaving.
    if (action == "switch_mode_2" && _on_skill_page())
        _track_skill_under_cursor();
    if (_on_skill_page() && cursor != -1 && cursor < keyrange)
    {
        const int index = sheet_list_index(cursor);
        // A header row, or an index past the end, gives -1 and falls through to the paging and
        // cancel tests.
        const int id = index < listmax ? list(0, index) : -1;
        if (id != -1)
        {
            switch (_operation)
            {
            case CharacterSheetOperation::train_skill:
            case CharacterSheetOperation::learn_skill:
                // Set before `update_screen`, so that this refresh runs with the value -1 in
                // place.
                screenupdate = -1;
                update_screen();
                return Result::finish(CharacterSheetResult{id});
            case CharacterSheetOperation::investigate: return std::nullopt;
            default:
                _spend_bonus_point(id);
                update_requested = true;
                return std::nullopt;
            }
        }
    }
    if (action == "next_page" || action == "previous_page")
    {
        // May step to -1 or past `pagemax`; the requested `update` brings the page back into
        // range.
        page += action == "next_page" ? 1 : -1;
        snd("core.pop1");
        update_requested = true;
        return std::nullopt;
    }
    if (action == "cancel")
    {
        menucycle = 0;
        if (_operation != CharacterSheetOperation::normal)
            screenupdate = -1;
        update_screen();
        return Result::cancel();
    }
    return std::nullopt;
}

} // namespace quarn::ui
