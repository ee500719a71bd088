/*
 * Shows an item's description in a window with pages of 15 rows. Opening it resets the shared list
 * globals and has item_dump_desc describe the item; drawing then takes each row's text from listn
 * and its mark from list, and the mark decides the row's font, colour, placement and icons.
 * item_show_description runs the menu and afterwards sets returnfromidentify, whichever key closed
 * the window.
 */
#include "ui/item_desc_window.hpp"

#include "game/audio/audio.hpp"
#include "game/item/item_desc.hpp"
#include "game/item/item_name.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "media/hsp_routines.hpp"
#include "ui/list_draw.hpp"
#include "ui/ui_menu.hpp"
#include "ui/window.hpp"

namespace quarn
{

namespace ui
{

class UIMenuItemDesc : public UIMenu<DummyResult>
{
public:
    explicit UIMenuItemDesc(const ItemRef& item)
        : _item(item)
    {
    }

protected:
    bool init() override
    {
        snd("core.pop2");
        // Must come before page is set to 0, or the caller's page would be lost. There is a single
        // save slot, so this replaces an earlier save.
        page_save();
        page = 0;
        pagesize = 15;
        listmax = 0;
        p(0) = 0;
        s(0) = "";
        item_dump_desc(_item);
        windowshadow(0) = 1;
        return true;
    }

    void update() override
    {
        key_list(0) = key_enter;
        // The rows are only for reading, so none of them is counted as selectable by key.
        keyrange = 0;
        wrap_menu_page();
    }

    void draw() override
    {
        ui_display_window(
            i18n::s.get("core.item.desc.window.title"),
            strhint4 + strhint3,
            inf_screenx + (windoww - 600) / 2,
            winposy(408, 0),
            600,
            408);
        display_topic(itemname(_item, 0, true), wx + 28, wy + 34);
        for (int r = 0; r < 15; ++r)
        {
            // Row 2 of page 1 is entry 17.
            const int i = r + page * 15;
            if (i >= listmax)
                break;
            _draw_message(r, list(0, i), listn(0, i));
        }
    }

    std::optional<Result> on_key(const std::string& action) override
    {
        if (action == "next_page" || action == "previous_page")
        {
            turn_page_and_update(action);
            return std::nullopt;
        }
        if (action == "cancel" || action == "enter")
            return Result::finish();
        return std::nullopt;
    }

private:
    // Marks -2 and -1 each have a fixed style and return early, without icons. For the others the
    // remainder by 10000 picks the colour: 10004 is drawn in {80, 50, 0}, with icon 3 and, being
    // above 10000, the inheritance mark as well. Mark 0 is plain black text.
    void _draw_message(int row, int mark, const std::string& text)
    {
        auto& c = platform();
        const int y0 = wy + 18 * row;
        if (mark == -2)
        {
            c.font(13 - 2 * en, 2);
            // The text width is estimated at 6 pixels per unit of strlen_u: 10 units start at wx +
            // ww - 140.
            c.mes(wx + ww - 6 * strlen_u(text) - 80, y0 + 68, text, {0, 0, 0, 255});
            return;
        }
        if (mark == -1)
        {
            c.font(13 - 2 * en, 0);
            c.mes(wx + 68, y0 + 68, text, {0, 0, 0, 255});
            return;
        }
        c.font(14 - 2 * en, 0);
        snail::Color colour{0, 0, 0, 255};
        switch (mark % 10000)
        {
        case 1: colour = {0, 100, 0, 255}; break;
        case 2: colour = {0, 0, 100, 255}; break;
        case 3: colour = {80, 100, 0, 255}; break;
        case 4: colour = {80, 50, 0, 255}; break;
        case 8: colour = {0, 100, 100, 255}; break;
        case 9: colour = {180, 0, 0, 255}; break;
        default: break;
        }
        c.mes(wx + 68, y0 + 68, text, colour);
        _draw_marks(row, mark);
    }

    void _draw_marks(int row, int mark)
    {
        if (mark <= 0)
            return;
        _draw_normal_mark(row, mark);
        if (mark > 10000)
            platform().draw("inheritance_mark", wx + 15, wy + 18 * row + 63);
    }

    void _draw_normal_mark(int row, int mark)
    {
        platform().draw_indexed("item_enchant_mark", wx + 40, wy + 18 * row + 61, mark % 10000 - 1);
    }

    ItemRef _item;
};

} // namespace ui



void item_show_description(const ItemRef& item)
{
    ui::UIMenuItemDesc{item}.show();
    returnfromidentify = 1;
}

} // namespace quarn
