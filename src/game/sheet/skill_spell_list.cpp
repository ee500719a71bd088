// The skill and spell lists: two tabs of one menu through which the player
// picks a skill, special action or spell to use at once, or puts one on a
// shortcut key, and the effect texts of their rows.

#include <algorithm>

#include "database/ability_db.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "game/combat/calc_attack.hpp"
#include "game/combat/calc_skill.hpp"
#include "game/command/spell_cast.hpp"
#include "game/state/game_data.hpp"
#include "game/sheet/sheet_menus.hpp"
#include "game/command/zap_and_actions.hpp"
#include "game/draw/draw.hpp"
#include "game/god/god.hpp"
#include "game/item/inventory_menu.hpp"
#include "ui/map_view.hpp"
#include "game/title/chara_making_menus.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "input/key_hints.hpp"
#include "input/list_input.hpp"
#include "media/hsp_routines.hpp"
#include "ui/platform.hpp"
#include "ui/list_draw.hpp"
#include "ui/ui_menu.hpp"
#include "ui/window.hpp"
#include "ui/screen_update.hpp"

namespace quarn::ui
{

namespace
{

constexpr snail::Color ability_list_black{0, 0, 0, 255};
// Sets `pagesize` and is also passed to the key and row drawing, so the row a key picks and the
// row drawn beside it stay the same.
constexpr int ability_rows_per_page = 16;

// What tells the two tabs apart.
struct AbilityListLayout
{
    const char* title_key;
    int width;
    int page_dx;
    int stripe_width;
    // The same number that UIMenuCompositeSkills::add_menus gives the tab; change both together.
    int tab_icon;
};

constexpr AbilityListLayout skills_layout{"core.ui.skill.title", 600, 60, 490, 14};
constexpr AbilityListLayout spells_layout{"core.ui.spell.title", 720, 0, 620, 13};

int ability_attribute(int id)
{
    const auto* data = the_ability_db[id];
    return data ? data->related_basic_attribute : 0;
}

// Column 0 holds the ability id and column 1 the sort key. The caller sorts by column 1 once the
// last row is added.
void ability_list_add(int id, int key)
{
    list(0, listmax) = id;
    list(1, listmax) = key;
    ++listmax;
}

// The start of both tabs' `init`: the list emptied, the remembered page and
// cursor back, the sound, the decoration picture and the window shadow.
void ability_list_begin(int memory, const char* sound, const char* decoration)
{
    listmax = 0;
    page = 0;
    pagesize = ability_rows_per_page;
    cs = 0;
    cs_bk = -1;
    // ability_list_on_key stores page * 1000 + cs, so a remembered 2005 reopens page 2 with the
    // cursor on row 5. Memory 0 belongs to the skills and 1 to the spells.
    cs = commark(static_cast<std::size_t>(memory)) % 1000;
    page = commark(static_cast<std::size_t>(memory)) / 1000;
    auto& c = platform();
    snd(sound);
    c.asset_load(decoration);
    c.gsel(0);
    windowshadow(0) = 1;
}

void ability_list_window(const AbilityListLayout& layout)
{
    ui_display_window(
        i18n::s.get(layout.title_key),
        strhint2 + strhint3 + strhint7,
        inf_screenx + (windoww - layout.width) / 2,
        winposy(438, 0),
        layout.width,
        438,
        0,
        layout.page_dx);
    auto& c = platform();
    c.gmode(2, 255);
    c.draw_indexed("inventory_icon", wx + 46, wy - 16, layout.tab_icon);
}

void ability_list_keys(const AbilityListLayout& layout)
{
    list_page_keys({.key_x = wx + 58,
                       .key_y = wy + 64,
                       .stripe_x = wx + 70,
                       .stripe_y = wy + 66,
                       .stripe_width = layout.stripe_width},
        ability_rows_per_page);
}

// The attribute icon and the name (with its shortcut key) of a row.
void ability_list_icon_and_name(int row, int id)
{
    // Icons count from attribute 10, so attribute 12 draws icon 2. Lower values, including the 0
    // of an unknown ability, fall back to icon 0 instead of a negative index.
    draw_attribute_icon(std::max(ability_attribute(id) - 10, 0), wx + 40, wy + row * 19 + 74);
    std::string name = the_ability_db.get_text(id, "name");
    for (int slot = 0; slot < 20; ++slot)
    {
        if (game_data.skill_shortcuts[static_cast<std::size_t>(slot)] == id)
        {
            name += "{" + get_bound_shortcut_key_name_by_index(slot) + "}";
            break;
        }
    }
    cs_list(row == cs, name, wx + 84, wy + row * 19 + 65, 0, list_row_text_color);
}

void ability_list_right_aligned(int right, int row, const std::string& text)
{
    // Reserves 7 pixels a character to the left of `right`: "12 Sp" with its five characters
    // starts 35 pixels before it.
    platform().mes(right - 7 * strlen_u(text), wy + row * 19 + 68, text, ability_list_black);
}

template <typename Draw>
void ability_list_entries(Draw draw_row)
{
    platform().font(14 - en * 2, 0);
    draw_list_page_rows([&draw_row](int row, int index) { draw_row(row, list(0, index)); }, ability_rows_per_page);
}

void ability_assign_shortcut(int slot, int id)
{
    snd("core.ok1");
    auto& shortcuts = game_data.skill_shortcuts;
    auto& chosen = shortcuts[static_cast<std::size_t>(slot)];
    // Pressing the key an ability already has takes it off that key, without a message. 0 marks a
    // free slot.
    if (chosen == id)
    {
        chosen = 0;
        return;
    }
    // Clears the ability from its old slot first, so it ends up on one key only. With 401 in slot
    // 3, assigning it to slot 5 leaves 0 in slot 3; whatever slot 5 held is replaced.
    for (auto& entry : shortcuts)
    {
        if (entry == id)
            entry = 0;
    }
    chosen = id;
    sheet_message(i18n::s.get("core.ui.assign_shortcut", get_bound_shortcut_key_name_by_index(slot)), false);
}

// The keys both tabs share; a chosen row's id, when there is one, goes to
// `choose`, which gives the tab's result.
template <typename Result, typename Choose, typename Assign>
std::optional<Result> ability_list_on_key(
    int memory,
    const std::string& action,
    int cursor,
    bool& update_requested,
    Choose choose,
    Assign assign)
{
    // Saved before the key is handled, so the place is remembered whether this key chooses a row,
    // cancels or does nothing. A page turn is picked up by the next call.
    commark(static_cast<std::size_t>(memory)) = page * 1000 + cs;
    // -1 means no row was chosen, and the `keyrange` test rejects a row past the end of a short
    // page. On page 1 with 16 rows a page, cursor 3 reads list entry 19.
    if (cursor != -1 && cursor < keyrange)
    {
        menucycle = 0;
        return choose(list(0, page * pagesize + cursor));
    }
    if (const auto slot = get_shortcut(action))
    {
        // The shortcut goes to the highlighted row `cs`, not to `cursor`, which is -1 here or out
        // of range. The range test also keeps an empty list from assigning a stale entry.
        if (cs >= 0 && cs < keyrange)
            assign(*slot, list(0, page * pagesize + cs));
        update_requested = true;
        return std::nullopt;
    }
    if (action == "next_page" || action == "previous_page")
    {
        if (turn_page(action, "core.pop1"))
            update_requested = true;
        return std::nullopt;
    }
    if (action == "cancel")
    {
        update_screen();
        return Result::finish();
    }
    return std::nullopt;
}

} // namespace



// Only abilities the mods define are listed: a known special action or a
// spell stock whose number no mod gives an ability stays off the lists.
bool UIMenuSkills::init()
{
    ability_list_begin(0, "core.skill", "deco_skill");
    const auto& pc = cdata.player();
    for (int id = 300; id <= 399; ++id)
    {
        // The attribute fills the thousands, so it outweighs the id: skill 310 under attribute 12
        // gets key 12310. This only works while the added part stays below 1000.
        if (pc.skills.level(id) > 0 && the_ability_db[id])
            ability_list_add(id, ability_attribute(id) * 1000 + id);
    }
    // Special actions sort by their index: within one attribute they come
    // before the skills.
    for (int k = 0; k <= 60; ++k)
    {
        // `spact` is indexed from 0 while the ability ids start at 600, so entry 5 is listed as
        // ability 605.
        if (spact(static_cast<std::size_t>(k)) != 0 && the_ability_db[600 + k])
            ability_list_add(600 + k, ability_attribute(600 + k) * 1000 + k);
    }
    sort_list_by_column1();
    return true;
}

void UIMenuSkills::update()
{
    ui::wrap_menu_page();
}

void UIMenuSkills::draw()
{
    _draw_window();
    _draw_keys();
    _draw_list_entries();
}

void UIMenuSkills::_draw_window()
{
    ability_list_window(skills_layout);
    display_topic(i18n::s.get("core.ui.skill.name"), wx + 28, wy + 36);
    display_topic(i18n::s.get("core.ui.skill.cost"), wx + 220, wy + 36);
    display_topic(i18n::s.get("core.ui.skill.detail"), wx + 320, wy + 36);
    auto& c = platform();
    c.draw("deco_skill_a", wx + ww - 78, wy + wh - 165);
    c.draw("deco_skill_b", wx + ww - 168, wy);
}

void UIMenuSkills::_draw_keys()
{
    ability_list_keys(skills_layout);
}

void UIMenuSkills::_draw_list_entries()
{
    ability_list_entries([this](int row, int id) { _draw_single_list_entry(row, id); });
}

void UIMenuSkills::_draw_single_list_entry(int row, int id)
{
    ability_list_icon_and_name(row, id);
    const auto* data = the_ability_db[id];
    ability_list_right_aligned(wx + 288, row, std::to_string(data ? data->cost : 0) + " Sp");
    platform().mes(
        wx + 325, wy + row * 19 + 68, cut_to_display_width(make_spell_description(id), 34), ability_list_black);
}

std::optional<UIMenuSkills::Result> UIMenuSkills::on_key(const std::string& action)
{
    return ability_list_on_key<Result>(
        0,
        action,
        cursor,
        update_requested,
        [](int id) {
            // The skills tab redraws the screen before it closes on a choice; the spells tab
            // closes without doing so.
            screenupdate = -1;
            update_screen();
            return Result::finish(UIMenuSkillsResult{id});
        },
        [this](int slot, int id) { _assign_shortcut(slot, id); });
}

void UIMenuSkills::_assign_shortcut(int slot, int id)
{
    ability_assign_shortcut(slot, id);
}



bool UIMenuSpells::init()
{
    ability_list_begin(1, "core.spell", "deco_spell");
    // A spell is listed while the player holds a stock of it. A stock of a
    // spell no mod defines is left out: its row would read a record that
    // does not exist.
    for (int i = 0; i < 200; ++i)
    {
        // The key is the attribute alone, so spells sharing an attribute have equal keys and their
        // order among themselves is left to the sort.
        if (spell(static_cast<std::size_t>(i)) > 0 && the_ability_db[400 + i])
            ability_list_add(400 + i, ability_attribute(400 + i));
    }
    sort_list_by_column1();
    return true;
}

void UIMenuSpells::update()
{
    ui::wrap_menu_page();
}

void UIMenuSpells::draw()
{
    _draw_window();
    _draw_keys();
    _draw_list_entries();
}

void UIMenuSpells::_draw_window()
{
    ability_list_window(spells_layout);
    display_topic(i18n::s.get("core.ui.spell.name"), wx + 28, wy + 36);
    display_topic(
        i18n::s.get("core.ui.spell.cost") + "(" + i18n::s.get("core.ui.spell.stock") + ")" + " " +
            i18n::s.get("core.ui.spell.lv_chance"),
        wx + 220,
        wy + 36);
    display_topic(i18n::s.get("core.ui.spell.effect"), wx + 400, wy + 36);
    auto& c = platform();
    c.draw("deco_spell_a", wx + ww - 78, wy);
    c.draw("deco_spell_b", wx + ww - 180, wy);
}

void UIMenuSpells::_draw_keys()
{
    ability_list_keys(spells_layout);
}

void UIMenuSpells::_draw_list_entries()
{
    ability_list_entries([this](int row, int id) { _draw_single_list_entry(row, id); });
}

void UIMenuSpells::_draw_single_list_entry(int row, int id)
{
    const auto& pc = cdata.player();
    ability_list_icon_and_name(row, id);
    // Subtracting 400 undoes the offset added in `init`: the row of spell 412 shows the stock kept
    // at index 12.
    ability_list_right_aligned(
        wx + 328,
        row,
        std::to_string(calc_spell_cost_mp(pc, id)) + " (" + std::to_string(spell(static_cast<std::size_t>(id - 400))) +
            ")");
    auto& c = platform();
    c.mes(
        wx + 340,
        wy + row * 19 + 68,
        std::to_string(pc.skills.level(id)) + "/" + std::to_string(calc_spell_success_rate(pc, id)) + "%",
        ability_list_black);
    c.mes(wx + 420, wy + row * 19 + 68, cut_to_display_width(make_spell_description(id), 40), ability_list_black);
}

std::optional<UIMenuSpells::Result> UIMenuSpells::on_key(const std::string& action)
{
    return ability_list_on_key<Result>(
        1,
        action,
        cursor,
        update_requested,
        [](int id) -> std::optional<Result> { return Result::finish(UIMenuSpellsResult{id}); },
        [this](int slot, int id) { _assign_shortcut(slot, id); });
}

void UIMenuSpells::_assign_shortcut(int slot, int id)
{
    ability_assign_shortcut(slot, id);
}



void UIMenuCompositeSkills::add_menus()
{
    // The order of these calls fixes the tab numbers: spells are 0 and skills 1, the values
    // show_spell_list and show_skill_list pass as the first tab.
    push_back(std::make_unique<UIMenuSpells>(), 13, "core.ui.menu.spell.spell");
    push_back(std::make_unique<UIMenuSkills>(), 14, "core.ui.menu.spell.skill");
}

} // namespace quarn::ui

namespace quarn
{

// Turns a roll into the short text in front of an ability's description, such as "3d12+4 ". A roll
// without dice shows its bonus instead, as a percentage for ability 461 and as a power value for
// the others.
std::string skill_dice_text(int id, const SkillDamageRoll& roll)
{
    int faces = roll.dice_faces;
    // With trait 165, elements 50 to 52 show a quarter more faces. The division drops the
    // fraction, so 10 faces become 12.
    if (trait(165) != 0 && roll.element >= 50 && roll.element <= 52)
        faces = faces * 125 / 100;
    std::string text;
    if (roll.dice_count != 0)
    {
        text = std::to_string(roll.dice_count) + "d" + std::to_string(faces);
        // A bonus of 0 is left out, and a negative one brings its own minus sign, giving "2d6-3".
        if (roll.bonus > 0)
            text += "+" + std::to_string(roll.bonus);
        else if (roll.bonus < 0)
            text += std::to_string(roll.bonus);
    }
    else if (id == 461)
    {
        // Kept within 1 to 100, so a bonus of 130 reads "100%" and one of -5 reads "1%".
        text = std::to_string(std::clamp(roll.bonus, 1, 100)) + "%";
    }
    else
    {
        text = i18n::s.get("core.ui.spell.power") + std::to_string(roll.bonus);
    }
    // The trailing space separates the roll from the description that make_spell_description
    // appends.
    return text + " ";
}

// Builds the effect text for both tabs from the player's current power. An id the database does
// not know gives an empty text.
std::string make_spell_description(int id)
{
    const auto& pc = cdata.player();
    const auto* data = the_ability_db[id];
    if (!data)
        return "";
    const int power = calc_spell_power(pc, id);
    // Types 1000 to 1999 carry a buff id in their last three digits: type 1017 describes buff 17.
    // These abilities show the buff's duration and description and skip the damage roll.
    if (data->ability_type >= 1000 && data->ability_type < 2000)
    {
        const int buff = data->ability_type % 1000;
        return std::to_string(sheet_buff_duration(buff, power)) +
            i18n::s.get("core.ui.spell.turn_counter") + " " + sheet_buff_description(buff, power);
    }
    std::string text;
    // An ability without a damage roll shows its description alone, and one without a description
    // shows just the roll.
    if (const auto roll = calc_skill_damage(pc, id, power))
        text = skill_dice_text(id, *roll);
    return text + the_ability_db.get_text_optional(id, "description").value_or("");
}

TurnResult _show_skill_spell_menu(std::size_t initial_tab)
{
    // Declared outside the block so that the choice outlives the menu: the menu is destroyed at
    // the closing brace, before the chosen command runs.
    ui::SkillSpellResult chosen;
    {
        ui::UIMenuCompositeSkills menu{initial_tab};
        auto result = menu.show();
        // Closing the menu without a choice costs no turn and leaves `efid` as it was.
        if (result.canceled || !result.value)
            return TurnResult::pc_turn_no_advance;
        chosen = *result.value;
    }
    if (const auto* spell_result = std::get_if<ui::UIMenuSpellsResult>(&chosen))
    {
        // The commands take no argument and find the chosen ability in `efid`, so it has to be set
        // before the call.
        efid = spell_result->id;
        return do_cast_command();
    }
    // A result that is not a spell is taken to be a skill; std::get throws if the variant holds
    // anything else.
    efid = std::get<ui::UIMenuSkillsResult>(chosen).id;
    return do_spact_command();
}

TurnResult show_skill_list()
{
    return _show_skill_spell_menu(1);
}

TurnResult show_spell_list()
{
    return _show_skill_spell_menu(0);
}

} // namespace quarn
