// The materials tab of the character menu: the crafting materials the
// player holds, read-only, on a scroll.

#include <algorithm>

#include "database/asset_db.hpp"
#include "game/audio/audio.hpp"
#include "game/draw/draw.hpp"
#include "game/sheet/sheet_menus.hpp"
#include "game/command/zap_and_actions.hpp"
#include "game/draw/draw.hpp"
#include "game/god/god.hpp"
#include "game/item/inventory_menu.hpp"
#include "ui/map_view.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "ui/platform.hpp"
#include "ui/list_draw.hpp"
#include "ui/window.hpp"
#include "ui/screen_update.hpp"

namespace quarn::ui
{

namespace
{

// Shows the materials with a nonzero count on a scroll, fifteen to a page. Opening collects their
// ids in ascending order into column 0 of the list, and the counts, names and descriptions are
// looked up by id while drawing. The list is not rebuilt on update, which settles the page number
// alone. Input can only turn pages or cancel, so nothing here changes the holdings.
constexpr int materials_page_size = 15;
constexpr int materials_rows = 400;

// The scroll's size: the picture's, but never smaller than fifteen rows
// with their descriptions need (the picture is the frame's source, far
// smaller than a list).
constexpr int materials_min_width = 680;
// The last of fifteen rows has its stripe at 14 * 19 + 66 = 332, which fits in this height.
constexpr int materials_min_height = 380;

std::pair<int, int> materials_scroll_size()
{
    int width = 0;
    int height = 0;
    // Without the asset entry both sizes stay 0 and the minimums below decide. A picture of 300 by
    // 200 would also give 680 by 380.
    if (const auto* asset = the_asset_db[data::InstanceId{"core.ie_scroll"}])
    {
        width = asset->width;
        height = asset->height;
    }
    return {std::max(width, materials_min_width), std::max(height, materials_min_height)};
}

} // namespace



bool UIMenuMaterials::init()
{
    listmax = 0;
    page = 0;
    pagesize = materials_page_size;
    cs = 0;
    cs_bk = -1;
    auto& c = platform();
    c.asset_load("ie_scroll");
    const auto [width, height] = materials_scroll_size();
    c.gsel(0);
    snd("core.scroll");
    wx = (windoww - width) / 2 + inf_screenx;
    // The window is 50 pixels taller than the scroll size, and the same sum must be used for the
    // position, wh and the animation. The minimum of 380 gives 430.
    wy = winposy(height + 50, 0);
    ww = width;
    wh = height + 50;
    window_animation(wx, wy, width, height + 50, 9, 4);
    windowshadow(0) = 1;
    for (int id = 0; id < materials_rows; ++id)
    {
        // Ids with a count of 0 are left out, so row numbers and material ids differ and column 0
        // is the link between them.
        if (mat(static_cast<std::size_t>(id)) != 0)
        {
            list(0, listmax) = id;
            ++listmax;
        }
    }
    return true;
}

void UIMenuMaterials::update()
{
    cs_bk = -1;
    // With 31 materials this is 30 / 15 = 2, three pages. With none it is -1 / 15, which truncates
    // to 0 and leaves one empty page.
    pagemax = (listmax - 1) / materials_page_size;
    if (page < 0)
        page = pagemax;
    else if (page > pagemax)
        page = 0;
}

void UIMenuMaterials::draw()
{
    _draw_window();
    _draw_keys();
    _draw_list_entries();
}

void UIMenuMaterials::_draw_window()
{
    showscroll(strhint2 + strhint3b, wx, wy, ww, wh);
    display_topic(i18n::s.get("core.ui.material.name"), wx + 38, wy + 36);
    display_topic(i18n::s.get("core.ui.material.detail"), wx + 296, wy + 36);
}

void UIMenuMaterials::_draw_keys()
{
    list_page_keys({.key_x = wx + 68, .key_y = wy + 64, .stripe_x = wx + 70, .stripe_y = wy + 66, .stripe_width = 490},
        materials_page_size);
}

void UIMenuMaterials::_draw_single_list_entry_name(int row, int id)
{
    // The count is read at drawing time, not stored in the list.
    const auto text = matname(static_cast<std::size_t>(id)) + " " + i18n::s.get("core.crafting.menu.x") + " " +
        std::to_string(mat(static_cast<std::size_t>(id)));
    cs_list(row == cs, text, wx + 96, wy + row * 19 + 65, 0, list_row_text_color);
}

void UIMenuMaterials::_draw_single_list_entry_desc(int row, int id)
{
    platform().mes(wx + 308, wy + row * 19 + 68, matdesc(static_cast<std::size_t>(id)), {0, 0, 0, 255});
}

void UIMenuMaterials::_draw_single_list_entry(int row, int id)
{
    _draw_single_list_entry_name(row, id);
    _draw_single_list_entry_desc(row, id);
    draw_item_material(matref(2, id), wx + 47, wy + row * 19 + 71);
}

void UIMenuMaterials::_draw_list_entries()
{
    platform().font(14 - 2 * en, 0);
    // The callback gets the row on the page for positions and the index in the whole list for the
    // id; the two differ from the second page on.
    draw_list_page_rows([this](int row, int index) { _draw_single_list_entry(row, list(0, index)); },
        materials_page_size);
}

std::optional<UIMenuMaterials::Result> UIMenuMaterials::on_key(const std::string& action)
{
    // Page turning is tried first and ends the handling when it accepts the action. Picking a row
    // has no effect, as cursor is not looked at.
    if (turn_page_and_update(action))
        return std::nullopt;
    if (action == "cancel")
    {
        update_screen();
        return Result::cancel();
    }
    return std::nullopt;
}

} // namespace quarn::ui
