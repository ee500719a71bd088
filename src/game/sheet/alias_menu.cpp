// The alias menu: a wish's new title for the player, or the name of a
// living weapon, chosen from sixteen random titles with a reroll row.

#include "app/random.hpp"
#include "game/audio/audio.hpp"
#include "game/core/enums.hpp"
#include "game/sheet/sheet_menus.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/random_title.hpp"
#include "ui/platform.hpp"
#include "ui/list_draw.hpp"
#include "ui/window.hpp"

namespace quarn::ui
{

namespace
{

// Row 0 is the reroll row; rows 1 to 16 hold the titles.
constexpr int alias_rows = 17;
constexpr int alias_living_weapon = 3;

} // namespace

bool UIMenuAlias::init()
{
    cs = 0;
    windowshadow(0) = 1;
    _set_reroll_aliases();
    return true;
}

// Generates nothing itself: the -1 in `list(0, 0)` tells the next `update` to make new titles, and
// `update` puts it back to 0.
void UIMenuAlias::_set_reroll_aliases()
{
    list(0, 0) = -1;
    cs_bk = -1;
    update_requested = true;
}

// A call without the -1 mark keeps the titles but still moves the seed base on by 17. From a base
// of 10500 the rows get 10500 to 10516, and the next call starts at 10517.
void UIMenuAlias::update()
{
    const bool regenerate = list(0, 0) == -1;
    for (int i = 0; i < alias_rows; ++i)
    {
        // A living weapon's name depends only on its seed; the caller
        // reseeds the engine after a choice.
        if (_title_type == alias_living_weapon)
            randomize(_seed_base + i);
        if (regenerate)
        {
            listn(0, i) = random_title(static_cast<RandomTitleType>(_title_type));
            list(1, i) = _seed_base + i;
        }
        if (i == 0)
            listn(0, 0) = i18n::s.get("core.ui.alias.reroll");
    }
    _seed_base += alias_rows;
    cs_bk = cs;
    list(0, 0) = 0;
}

void UIMenuAlias::draw()
{
    ui_display_window(
        i18n::s.get("core.ui.alias.title"), strhint3b, inf_screenx + (windoww - 400) / 2, winposy(458, 0), 400, 458);
    display_topic(i18n::s.get("core.ui.alias.list"), wx + 28, wy + 30);
    platform().font(14 - en * 2, 0);
    for (int row = 0; row < alias_rows; ++row)
    {
        key_list(row) = key_select(row);
        // Ends at 17 after the loop; `on_key` takes it as the upper bound for a chosen row.
        keyrange = row + 1;
        display_key(wx + 38, wy + 64 + 19 * row, row);
        cs_list(row == cs, listn(0, row), wx + 64, wy + 65 + 19 * row, 0, {10, 10, 10, 255});
    }
}

// `cursor` is the row picked, or -1 for none, and is tested before `action`, so a pick wins over a
// cancel. Row 0 asks for new titles and keeps the menu open.
std::optional<UIMenuAlias::Result> UIMenuAlias::on_key(const std::string& action)
{
    if (cursor != -1 && cursor < keyrange)
    {
        if (cursor == 0)
        {
            snd("core.dice");
            _set_reroll_aliases();
            return std::nullopt;
        }
        if (_title_type == alias_living_weapon)
            return Result::finish(UIMenuAliasResult{"", cursor});
        return Result::finish(UIMenuAliasResult{listn(0, cursor), -1});
    }
    if (action == "cancel")
    {
        snd("core.pop2");
        return Result::cancel();
    }
    return std::nullopt;
}

} // namespace quarn::ui

namespace quarn
{

// Returns 0 when the menu is left without a choice. Type 3 returns the result's id and leaves
// `cmaka` untouched; other types put the chosen title there and return 1.
int select_alias(int type)
{
    ui::UIMenuAlias menu{type, 10500};
    const auto result = menu.show();
    if (result.canceled || !result.value)
        return 0;
    if (type == 3)
        return result.value->id;
    cmaka = result.value->alias;
    return 1;
}

} // namespace quarn
