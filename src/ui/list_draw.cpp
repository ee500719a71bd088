/*
 * Draws the pages of list menus and keeps their cursor, page and sort order, working on shared
 * globals such as list, listmax, page and cs. list_page_keys must run before draw_list_page_rows,
 * with the same row count, because it sets the keyrange that the drawing loops over. The highlight
 * is undone by copying back the pixels that cs_list saved under it.
 */
#include "ui/list_draw.hpp"

#include <algorithm>

#include "app/config_mirror.hpp"
#include "legacy/globals.hpp"
#include "media/hsp_routines.hpp"
#include "ui/platform.hpp"
#include "ui/key_labels.hpp"

namespace quarn
{

namespace
{

int cs_posbk_x = 0;
int cs_posbk_y = 0;
int cs_posbk_w = 0;
int cs_posbk_h = 0;
int pagebk = 0;
int csprev = 0;
bool pagesaved = false;

// Bubble passes until one exchanges nothing; equal keys never move.
template <typename Exchange>
void bubble_sort_by_column1(Exchange exchange)
{
    // The sort uses p(0) as its "something moved" flag and p(1) for the exchange, so callers lose
    // both. Keys 3, 1, 2 become 1, 2, 3 in the first pass; the second moves nothing and ends the
    // sort.
    if (listmax <= 0)
        return;
    // Each pass moves the largest unsorted key into place, so listmax passes
    // always suffice.
    for (int pass = 0; pass <= listmax; ++pass)
    {
        p(0) = 0;
        for (int i = 0; i < listmax - 1; ++i)
        {
            if (list(1, i) > list(1, i + 1))
            {
                for (int column = 0; column < 2; ++column)
                {
                    p(1) = list(column, i);
                    list(column, i) = list(column, i + 1);
                    list(column, i + 1) = p(1);
                }
                exchange(i);
                p(0) = 1;
            }
        }
        if (p(0) == 0)
            return;
    }
}

} // namespace

void draw_list_backdrop()
{
    auto& c = ui::platform();
    c.gmode(2, 50);
    const int width = ww / 5 * 3;
    const int height = wh - 80;
    // The backdrop is one of eight 180 x 300 cells, four across and two down: cmbg 22 gives column
    // 1, row 1, so the source is (180, 300).
    c.gcopy_stretched(
        4,
        (cmbg / 4) % 4 * 180,
        (cmbg / 16) % 2 * 300,
        180,
        300,
        wx + ww / 3 * 2 - width / 2,
        wy + wh / 2 - height / 2,
        width,
        height);
    c.gmode(2, 255);
}

void display_key(int x, int y, int index)
{
    ui::platform().gcopy(3, 72 + 24 * index, 30, 24, 18, x, y);
}

void display_customkey(const std::string& key_name, int x, int y)
{
    auto& c = ui::platform();
    c.gsel(3);
    // x = 624 would be label 23 of the row, beyond the eighteen row labels, so this drawing
    // overwrites none of them.
    draw_select_key(key_name, 624, 30);
    c.gsel(0);
    c.gcopy(3, 624, 30, 24, 18, x, y);
}

void cs_list(bool selected, const std::string& text, int x, int y, int x_offset, const snail::Color& color)
{
    auto& c = ui::platform();
    if (selected)
    {
        const int width = std::clamp(7 * strlen_u(text) + x_offset + 32, 10, 480);
        c.gsel(3);
        // The background is saved before the highlight is drawn over it; the other way round
        // cs_listbk would paste the highlight back. Ten text units without an offset give a width
        // of 102.
        c.gcopy(0, x, y, width, 19, 264, 96);
        c.asset_copy_from(0, x, y, width, 19, "list_scratch");
        c.gsel(0);
        c.boxf(x, y, width, 19, {127, 191, 255, 63});
        c.draw("list_bullet", x + width - 20, y + 4);
        cs_posbk_x = x;
        cs_posbk_y = y;
        cs_posbk_w = width;
        cs_posbk_h = 19;
    }
    c.mes(x + x_offset + 4, y + vfix + 3, text, color);
}

void cs_listbk()
{
    if (cs_bk == -1)
        return;
    ui::platform().draw_region("list_scratch", cs_posbk_x, cs_posbk_y, 0, 0, cs_posbk_w, cs_posbk_h);
}

void list_page_keys(const ListPageLayout& layout, int rows)
{
    auto& c = ui::platform();
    keyrange = 0;
    // With 20 entries and 15 rows, page 1 holds entries 15 to 19 and keyrange ends at 5.
    for (int i = 0; i < rows && page * rows + i < listmax; ++i)
    {
        key_list(i) = key_select(i);
        ++keyrange;
        if (layout.stripe_width != 0 && (layout.stripe_every_row || i % 2 == 0))
        {
            c.boxf(layout.stripe_x, layout.stripe_y + layout.row_height * i, layout.stripe_width, 18,
                {12, 14, 16, 16});
        }
        if (layout.keys)
            display_key(layout.key_x, layout.key_y + layout.row_height * i, i);
    }
}

void list_page_keys(const ListPageLayout& layout)
{
    list_page_keys(layout, pagesize);
}

void draw_list_page_rows(const std::function<void(int row, int index)>& draw_row, int rows)
{
    // The old highlight goes first, so the rows are drawn on the restored background and the next
    // save does not contain it.
    cs_listbk();
    for (int row = 0; row < keyrange; ++row)
        draw_row(row, page * rows + row);
    if (keyrange != 0)
        cs_bk = cs;
}

void draw_list_page_rows(const std::function<void(int row, int index)>& draw_row)
{
    draw_list_page_rows(draw_row, pagesize);
}

void page_save()
{
    pagebk = page;
    csprev = cs;
    pagesaved = true;
}

void page_load()
{
    // A save can be loaded once; further loads change nothing until the next page_save.
    if (!pagesaved)
        return;
    page = pagebk;
    cs = csprev;
    pagesaved = false;
}

void savecycle()
{
    if (menucycle != 1)
        return;
    menucycle = 0;
    if (invally == 0 && invcontainer(0) == 0)
        lastctrl = invctrl(0);
}

void sort_list_by_column1()
{
    bubble_sort_by_column1([](int) {});
}

void sort_list_and_listn_by_column1()
{
    // Runs after each exchange in list, so both columns of listn move with their entry. s(0) and
    // s(1) are overwritten on the way.
    bubble_sort_by_column1([](int i) {
        for (int column = 0; column < 2; ++column)
        {
            s(column) = listn(column, i);
            listn(column, i) = listn(column, i + 1);
            listn(column, i + 1) = s(column);
        }
    });
}

} // namespace quarn
