#pragma once

// Shared row drawing of the list screens over the legacy list globals: key
// labels, the highlighted cursor row and its restore, item name colours,
// page and cursor saving around a nested menu, the inventory mode to return
// to, the stable sorts of `list` rows and the per-step screen refresh of
// continuous activities.
//
// A list frame draws, in this order:
//
//     cs_listbk();
//     for (int i = 0; i < keyrange; ++i)
//     {
//         display_key(wx + 58, wy + 66 + i * 19 - 2, i);
//         cs_list(i == cs, listn(0, i), wx + 84, wy + 66 + i * 19 - 1);
//     }
//     cs_bk = cs;
//
// and sets `cs_bk` to -1 first when it redraws its whole window.

#include <string>

#include "media/color.hpp"

namespace quarn
{

class Item;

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
snail::Color cs_list_get_item_color(const Item& item);

void page_save();
/// Restores the page and cursor of the last `page_save`, once.
void page_load();
void savecycle();

/// Stable ascending sorts of the first `listmax` rows by `list(1, i)`.
void sort_list_by_column1();
void sort_list_and_listn_by_column1();

/// One step of the screen refresh of a continuous activity.
void auto_turn(int wait_ms);

} // namespace quarn
