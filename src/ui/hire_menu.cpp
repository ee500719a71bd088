/*
 * Lets the player pick one character from those that fit an operation: 0 shows wages, 1 initial
 * costs, 2 the dead. hire_menu_populate() filters `cdata` through hire_menu_shows() into the
 * shared `list`, and UIMenuHire draws that list page by page. The menu's result is a character
 * index, which show_hire_menu() returns, or -1. As `list`, `listmax` and the page variables are
 * globals, the list must be filled anew on opening.
 */
#include "ui/hire_menu.hpp"

#include <string>

#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "game/combat/calc_economy.hpp"
#include "game/draw/draw.hpp"
#include "game/state/game_data.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/text_convert.hpp"
#include "ui/platform.hpp"
#include "ui/list_draw.hpp"
#include "ui/ui_menu.hpp"
#include "ui/window.hpp"

namespace quarn
{

namespace
{

constexpr int hire_page_size = 16;

} // namespace

// The player (index 0) and escorted characters are ruled out before the operation is looked at.
bool hire_menu_shows(int operation, const Character& chara)
{
    if (chara.index == 0 || chara.flag(CharaFlag::is_escorted_in_sub_quest))
        return false;
    const auto state = chara.state();
    // Returns ahead of the map test below, so the dead are listed wherever they were.
    if (operation == 2)
        return state == Character::State::villager_dead || state == Character::State::pet_dead;
    const auto wanted = operation == 1 ? Character::State::servant_being_selected : Character::State::alive;
    if (state != wanted)
        return false;
    // Indices below the first adventurer count only on the current map; from there up, the map is
    // not checked.
    if (chara.index < CData::first_adventurer)
        return chara.current_map == game_data.current_map;
    return true;
}

std::string hire_menu_cost_text(int operation, const Character& chara)
{
    const int wage = calc_servant_hire_cost(chara);
    if (operation == 0)
        return std::to_string(wage);
    // Twenty wages, then the wage itself in brackets: a wage of 50 gives "1000(50)".
    if (operation == 1)
        return std::to_string(20 * wage) + "(" + std::to_string(wage) + ")";
    return "";
}

void hire_menu_populate(int operation)
{
    listmax = 0;
    for (int i = 0; i < CData::max_chara; ++i)
    {
        const auto& c = cdata[i];
        if (!hire_menu_shows(operation, c))
            continue;
        list(0, static_cast<std::size_t>(listmax)) = i;
        // The sort key is the negated level, so that an ascending sort puts strong characters
        // first: level 30 becomes -30, ahead of -5. Column 0 keeps the index in `cdata`.
        list(1, static_cast<std::size_t>(listmax)) = -c.level;
        ++listmax;
    }
    sort_list_by_column1();
}

namespace ui
{

namespace
{

class UIMenuHire : public UIMenu<int>
{
public:
    explicit UIMenuHire(int operation)
        : _operation(operation)
    {
    }

protected:
    // `list` is filled here, before any drawing or key handling reads it.
    bool init() override
    {
        snd("core.pop2");
        page = 0;
        pagesize = hire_page_size;
        cs = 0;
        cs_bk = -1;
        windowshadow(0) = 1;
        hire_menu_populate(_operation);
        return true;
    }

    void update() override
    {
        wrap_menu_page();
    }

    void draw() override
    {
        auto& c = platform();
        ui_display_window(
            i18n::s.get("core.ui.npc_list.title"),
            strhint2 + strhint3,
            (windoww - 700) / 2 + inf_screenx,
            winposy(448),
            700,
            448);
        display_topic(i18n::s.get("core.ui.npc_list.name"), wx + 28, wy + 36);
        display_topic(i18n::s.get("core.ui.npc_list.info"), wx + 350, wy + 36);
        if (_operation == 0)
            display_topic(i18n::s.get("core.ui.npc_list.wage"), wx + 490, wy + 36);
        else if (_operation == 1)
            display_topic(i18n::s.get("core.ui.npc_list.init_cost"), wx + 490, wy + 36);

        list_page_keys(
            {.key_x = wx + 58, .key_y = wy + 64, .stripe_x = wx + 70, .stripe_y = wy + 66, .stripe_width = 600});

        // The font is 14, or 12 where `en` is 1.
        c.font(14 - 2 * en, 0);
        draw_list_page_rows([this, &c](int i, int index) {
            // `index` counts through the whole list, `i` through the rows of this page; the first
            // finds the character, the second places the row, 19 pixels apart.
            const auto& chara = cdata[list(0, static_cast<std::size_t>(index))];
            draw_chara_scale_height(chara, wx + 40, wy + 66 + 19 * i);
            cs_list(cs == i, cut_to_columns(chara.basename, 36), wx + 84, wy + 65 + 19 * i, 0, list_row_text_color);
            const auto sex = i18n::s.get(chara.sex == 0 ? "core.ui.sex3.male" : "core.ui.sex3.female");
            c.mes(wx + 372, wy + 68 + 19 * i,
                "Lv." + std::to_string(chara.level) + " " + cnven(sex) +
                    i18n::s.get("core.ui.npc_list.age_counter", calc_age(chara)),
                {0, 0, 0, 255});
            if (_operation == 0 || _operation == 1)
                c.mes(wx + 512, wy + 68 + 19 * i,
                    i18n::s.get("core.ui.npc_list.gold_counter", hire_menu_cost_text(_operation, chara)),
                    {0, 0, 0, 255});
        });
    }

    std::optional<Result> on_key(const std::string& action) override
    {
        // The cursor counts from the top of the page: on page 1 with 16 rows, cursor 3 means entry
        // 19. The value handed back is the character's index, not its place in the list.
        if (cursor != -1 && cursor < keyrange)
            return Result::finish(list(0, static_cast<std::size_t>(page * pagesize + cursor)));
        if (turn_page_and_update(action))
            return std::nullopt;
        if (action == "cancel")
            return Result::cancel();
        return std::nullopt;
    }

private:
    int _operation;
};

} // namespace

} // namespace ui

int show_hire_menu(int operation)
{
    // The player is never listed, so a picked index is above 0 and cannot be confused with -1.
    const auto result = ui::UIMenuHire{operation}.show();
    if (result.canceled || !result.value)
        return -1;
    return *result.value;
}

} // namespace quarn
