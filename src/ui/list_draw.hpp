#pragma once

// Shared row drawing of the list screens over the legacy list globals: key
// labels, the highlighted cursor row and its restore, item name colours,
// page and cursor saving around a nested menu, the inventory mode to return
// to, the stable sorts of `list` rows and the per-step screen refresh of
// continuous activities.
//
// A paged list frame draws, in this order:
//
//     list_page_keys({.key_x = wx + 58, .key_y = wy + 64,
//         .stripe_x = wx + 70, .stripe_y = wy + 66, .stripe_width = 540});
//     ui::platform().font(14 - en * 2, 0);
//     draw_list_page_rows([](int row, int index) {
//         cs_list(row == cs, listn(0, index), wx + 84, wy + 65 + 19 * row,
//             0, list_row_text_color);
//     });
//
// and sets `cs_bk` to -1 first when it redraws its whole window.

#include <functional>
#include <string>

#include "media/color.hpp"

namespace quarn
{


/// The faint backdrop picture of a list window (one of buffer 4's pictures,
/// chosen by `cmbg`), stretched over the right part of the window at
/// `wx`, `wy`, `ww`, `wh`.
void draw_list_backdrop();
/// Copies the key label of row `index` (0 ... 17) from buffer 3 to (x, y).
void display_key(int x, int y, int index);
/// Draws `key_name` as the custom key label of buffer 3, then copies it to
/// (x, y).
void display_customkey(const std::string& key_name, int x, int y);
/// One list row; a selected row is highlighted after the screen under it is
/// saved. `x_offset` shifts the text right and widens the highlight.
void cs_list(
    bool selected,
    const std::string& text,
    int x,
    int y,
    int x_offset = 0,
    const snail::Color& color = {0, 0, 0, 255});
/// Puts back the screen under the row highlighted last, unless `cs_bk` is -1.
void cs_listbk();

/// Where a list page puts the key label and the faint stripe of each row;
/// row i lies `row_height * i` below row 0.
struct ListPageLayout
{
    int key_x = 0;
    int key_y = 0;
    int stripe_x = 0;
    int stripe_y = 0;
    /// 0: no stripes.
    int stripe_width = 0;
    /// false: the menu draws the key labels itself, with its rows.
    bool keys = true;
    /// true: every row gets a stripe, not only the even ones.
    bool stripe_every_row = false;
    int row_height = 19;
};

/// Binds the selection keys of the current page's rows (at most `rows` of
/// them, from entry `page * rows` of `list`, up to `listmax`), counts them
/// into `keyrange` and draws each one's stripe and key label.
void list_page_keys(const ListPageLayout& layout, int rows);
/// The same with `pagesize` rows a page.
void list_page_keys(const ListPageLayout& layout);

/// Puts back the row highlighted last, draws the `keyrange` rows of the page
/// by `draw_row(row, index)` (index: the row's entry in `list`, from
/// `page * rows`), then keeps the cursor in `cs_bk` for the next restore.
void draw_list_page_rows(const std::function<void(int row, int index)>& draw_row, int rows);
/// The same with `pagesize` rows a page.
void draw_list_page_rows(const std::function<void(int row, int index)>& draw_row);

/// The text colour of a plain list row.
inline constexpr snail::Color list_row_text_color{10, 10, 10, 255};

void page_save();
/// Restores the page and cursor of the last `page_save`, once.
void page_load();
void savecycle();

/// Stable ascending sorts of the first `listmax` rows by `list(1, i)`.
void sort_list_by_column1();
void sort_list_and_listn_by_column1();

} // namespace quarn
