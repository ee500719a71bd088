// The blending menu: a known recipe, then one ingredient for each of its
// materials, then the number of blends; starting hands over to the
// blending activity. The three stages share one loop over `step`.

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "database/blending_recipe_db.hpp"
#include "game/audio/audio.hpp"
#include "game/blending/blending.hpp"
#include "game/blending/blending_internal.hpp"
#include "game/chara/character.hpp"
#include "game/draw/draw.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item_name.hpp"
#include "game/item/item_functions.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/message.hpp"
#include "text/text_convert.hpp"
#include "ui/platform.hpp"
#include "ui/list_draw.hpp"
#include "ui/prompt.hpp"
#include "ui/ui_input.hpp"
#include "ui/ui_menu.hpp"
#include "ui/window.hpp"
#include "ui/screen_update.hpp"

namespace quarn
{

namespace
{

using blending_detail::blending_slots;

// Collects everything a blend needs in the blending record and then starts it. `step` drives the
// loop in blending_menu: -1 shows the recipes, 0 to materials - 1 asks for one ingredient each,
// and materials opens the confirmation. Each stage returns after changing `step`, so going back is
// just a lower value. The lists live in shared globals (`list`, `listmax`, `page`, `cs`), which
// blending_menu resets before each list stage. Cell 0 is written with the recipe, the ingredient
// cells one by one, and cells 1 to 3 just before activity_blending is called.
constexpr int blending_page_size = 16;
constexpr int blending_max_blends_limit = 10;
constexpr snail::Color blending_black{0, 0, 0, 255};

// One pass of list input: the action, and in `item` the `list(0, ...)`
// value of the row chosen (-1 for none).
std::string blending_selected_item(int& item)
{
    int row = -1;
    const auto action = ui::input::cursor_check_ex(row);
    // The row is checked against `keyrange`, the rows really on this page, so a key beyond a short
    // last page chooses nothing. Row 3 of page 1 is entry 1 * 16 + 3 = 19.
    item = row >= 0 && row < keyrange ? list(0, page * pagesize + row) : -1;
    return action;
}


// All ten slots are reset, since readers stop at the first -1: entries of an earlier recipe with
// more materials would otherwise count as ingredients. The id cells may keep old values, as they
// are not read behind a -1.
void blending_empty_slots()
{
    auto& rpref = blending_record().rpref;
    for (int k = 0; k < blending_slots; ++k)
        rpref[static_cast<std::size_t>(10 + 2 * k)] = -1;
}

void blending_list_window(const std::string& title)
{
    // windowshadow(1) is 1 only for the first frame of a stage. It is copied to windowshadow(0)
    // before each window is drawn, because window_recipe clears that one after use.
    windowshadow(0) = windowshadow(1);
    ui_display_window(title, strhint2, inf_screenx + (windoww - 780) / 2, winposy(445, 0), 380, 432, 74, 0);
}

void blending_list_heading(const std::string& topic, const std::string& counter)
{
    display_topic(topic, wx + 28, wy + 30);
    menu_font(1);
    // (wh / 8) * 8 rounds the height down to a multiple of 8, the same rounding that window_recipe
    // applies to its frame: 435 gives 432.
    ui::platform().mes(wx + 130, wy + (wh / 8) * 8 - 65, counter, blending_black);
}

// The row stripes; counts the rows of the page into `keyrange`.
void blending_list_rows()
{
    // Key labels are switched off here because the callers draw them with display_key, after the
    // stripes.
    list_page_keys({.stripe_x = wx + 70, .stripe_y = wy + 60, .stripe_width = ww - 100, .keys = false});
}

void blending_finish_frame()
{
    windowshadow(1) = 0;
    ui::platform().draw("deco_blend_c", wx + 10, wy + wh - 100);
    ui::platform().redraw();
}

// Whether every material of the recipe has a candidate near the player or
// in the backpack.
bool blending_recipe_available(int recipe)
{
    const auto* data = the_blending_recipe_db[recipe];
    if (!data)
        return false;
    // A material found neither on the ground (-1) nor with the player (0) settles the answer at
    // once. A recipe without materials counts as available.
    for (int k = 0; k < data->materials; ++k)
    {
        if (!blending_detail::find_blending_materials(-1, recipe, k) &&
            !blending_detail::find_blending_materials(0, recipe, k))
            return false;
    }
    return true;
}

// The recipe list; 9 when cancelled, none when a recipe was chosen.
std::optional<TurnResult> blending_recipe_list()
{
    auto& record = blending_record();
    auto& c = ui::platform();
    record.rppage[0] = 0;
    // The last page is 0 while a recipe is being chosen, so the window has the recipe page alone;
    // there is no item to describe yet.
    record.rppage[1] = 0;
    for (const auto* recipe : blending_detail::blending_known_recipes())
    {
        list(0, listmax) = recipe->legacy_id;
        // Column 1 is the sort key and column 0 the value that a chosen row returns; here both are
        // the recipe number, which lists the recipes in that order.
        list(1, listmax) = recipe->legacy_id;
        ++listmax;
    }
    sort_list_by_column1();
    windowshadow(1) = 1;
    Message::instance().linebreak();
    seams::print_message(i18n::s.get("core.blending.recipe.warning"));
    Message::instance().linebreak();
    seams::print_message(i18n::s.get("core.blending.recipe.which"));

    std::vector<bool> available;
    bool recompute = true;
    for (;;)
    {
        if (recompute)
        {
            ui::wrap_menu_page();
            available.assign(static_cast<std::size_t>(pagesize), false);
            // The search through the items runs once for each page shown, not once for each frame;
            // `recompute` is set again when the page turns.
            for (int i = 0; i < pagesize && page * pagesize + i < listmax; ++i)
                available[static_cast<std::size_t>(i)] = blending_recipe_available(list(0, page * pagesize + i));
            // Pulls the cursor up to the last entry. With 18 recipes, page 1 and cs = 5, entry 21
            // does not exist and cs becomes 18 % 16 - 1 = 1. An empty list gives -1, so no row is
            // marked.
            if (page * pagesize + cs >= listmax)
                cs = listmax % pagesize - 1;
            recompute = false;
        }
        blending_list_window(i18n::s.get("core.blending.recipe.title"));
        blending_list_heading(
            i18n::s.get("core.blending.recipe.name"), i18n::s.get("core.blending.recipe.counter", listmax));
        blending_list_rows();
        for (int i = 0; i < keyrange; ++i)
        {
            const int recipe = list(0, page * pagesize + i);
            draw_item_material(550, wx + 37, wy + 70 + 19 * i);
            if (available[static_cast<std::size_t>(i)])
                c.draw("blend_ingredient", wx + 330, wy + 53 + 19 * i);
            // Picks one of five pictures from the rate before any ingredient is chosen: 100 gives
            // 0, 60 gives 4 - 2 = 2, and anything below 25 gives 4.
            c.draw_indexed("recipe_difficulty", wx + 317, wy + 60 + 19 * i,
                4 - blending_detail::calc_success_rate(recipe, 0, -1) / 25);
        }
        c.font(14 - 2 * en, 0);
        cs_listbk();
        for (int i = 0; i < keyrange; ++i)
        {
            const int recipe = list(0, page * pagesize + i);
            display_key(wx + 58, wy + 58 + 19 * i, i);
            const auto name = blending_get_recipe_name(recipe);
            cs_list(i == cs, i18n::s.get("core.blending.recipe.of", en ? cnven(name) : name), wx + 84,
                wy + 59 + 19 * i, 0, list_row_text_color);
        }
        if (cs != cs_bk && keyrange != 0)
        {
            // window_recipe reads the recipe from the record, so `rpid` must follow the cursor
            // before the call. The window is redrawn only when the cursor has moved, and the -1 in
            // `cs_bk` forces the first drawing.
            record.rpid = list(0, page * pagesize + cs);
            windowshadow(0) = windowshadow(1);
            blending_detail::window_recipe(OptionalItemRef{}, wx + ww, wy, wh);
            cs_bk = cs;
        }
        blending_finish_frame();

        int chosen = -1;
        const auto action = blending_selected_item(chosen);
        if (chosen != -1)
        {
            record.rpid = chosen;
            record.step = 0;
            record.rppage[0] = 1;
            // From here on the window has two pages, 0 for the recipe and 1 for the item under the
            // cursor, and it opens on the item.
            record.rppage[1] = 1;
            record.rpref[0] = chosen;
            blending_empty_slots();
            return std::nullopt;
        }
        if (ui::turn_page(action, "core.pop1"))
        {
            recompute = true;
        }
        else if (action == "cancel")
        {
            screenupdate = 0;
            update_screen();
            return TurnResult::pc_turn_no_advance;
        }
    }
}

std::string blending_ingredient_row_text(const ItemRef& item)
{
    std::string text = blending_detail::cut_blending_text(itemname(item, 0, true), 28);
    // The suffix is added after the cut, so that a long name cannot push it out.
    if (item_is_on_ground(item))
        text += i18n::s.get("core.blending.steps.ground");
    return text;
}

// The ingredient list of material `step`; moves `step` on or back.
void blending_ingredient_list()
{
    auto& record = blending_record();
    auto& c = ui::platform();
    const int k = record.step;
    record.rppage[0] = 1;
    std::vector<std::pair<int, int>> candidates;
    // Both calls append to the same vector, so ground and backpack share one list and its limit.
    // Sorting by the second value then mixes the two places and groups the items by category and
    // kind.
    blending_detail::collect_blending_materials(candidates, -1, record.rpid, k);
    blending_detail::collect_blending_materials(candidates, 0, record.rpid, k);
    for (const auto& [index, key] : candidates)
    {
        list(0, listmax) = index;
        list(1, listmax) = key;
        ++listmax;
    }
    sort_list_by_column1();
    const auto material = blending_detail::get_recipe_material_name(record.rpid, k);
    windowshadow(1) = 1;
    Message::instance().linebreak();
    seams::print_message(i18n::s.get("core.blending.steps.add_ingredient", material));

    for (;;)
    {
        ui::wrap_menu_page();
        blending_list_window(i18n::s.get("core.blending.steps.add_ingredient_prompt", material));
        blending_list_heading(
            i18n::s.get("core.blending.steps.item_name"), i18n::s.get("core.blending.steps.item_counter", listmax));
        blending_list_rows();
        c.font(14 - 2 * en, 0);
        draw_list_page_rows([&c](int i, int index) {
            const auto item = g_inv[list(0, index)];
            display_key(wx + 58, wy + 58 + 19 * i, i);
            draw_item_with_portrait_scale_height(item, wx + 37, wy + 69 + 19 * i);
            if (item->body_part != 0)
                c.draw("equipped", wx + 46, wy + 69 + 19 * i);
            cs_list(i == cs, blending_ingredient_row_text(item), wx + 84, wy + 59 + 19 * i, 0,
                cs_list_get_item_color(*item));
        });
        // An empty list leaves -1 here, and the window is then drawn without an item.
        p(0) = keyrange != 0 && cs >= 0 && cs < keyrange ? list(0, page * pagesize + cs) : -1;
        windowshadow(0) = windowshadow(1);
        blending_detail::window_recipe(p(0) == -1 ? OptionalItemRef{} : OptionalItemRef{g_inv[p(0)]}, wx + ww, wy, wh);
        blending_finish_frame();

        int chosen = -1;
        const auto action = blending_selected_item(chosen);
        if (ui::turn_page(action, "core.pop1"))
            continue;
        if (chosen == -1)
        {
            if (action == "previous_menu")
            {
                snd("core.pop1");
                // Flipping wraps around at both ends: with pages 0 and 1, going back from 0 gives
                // 1.
                if (--record.rppage[0] < 0)
                    record.rppage[0] = record.rppage[1];
                cs_bk = -1;
            }
            else if (action == "next_menu")
            {
                snd("core.pop1");
                if (++record.rppage[0] > record.rppage[1])
                    record.rppage[0] = 0;
                cs_bk = -1;
            }
            else if (action == "cancel")
            {
                // Cancelling goes back one stage, from material 0 to -1, the recipe list. The
                // choice made there before stays in its cell until a new one overwrites it.
                --record.step;
                return;
            }
            continue;
        }
        const auto item = g_inv[chosen];
        if (item->has_flag(ItemFlag::is_marked_as_no_drop))
        {
            snd("core.fail1");
            seams::print_message(i18n::s.get("core.ui.inv.common.set_as_no_drop"));
            continue;
        }
        record.rpref[static_cast<std::size_t>(10 + 2 * k)] = chosen;
        // The id is kept beside the index so that the activity can notice when the slot holds
        // something else later.
        record.rpref[static_cast<std::size_t>(11 + 2 * k)] = static_cast<int>(item->id);
        snd("core.drink1");
        seams::print_message(i18n::s.get("core.blending.steps.you_add", item));
        record.step = k + 1;
        // Called for its message about ingredient k, not for the rate. It has to come after the
        // cells are written, and k + 1 includes the new ingredient.
        blending_detail::calc_success_rate(record.rpid, k + 1, k);
        return;
    }
}

// The confirmation with the number of blends; 7 when the blending began.
std::optional<TurnResult> blending_confirm()
{
    auto& record = blending_record();
    const auto& recipe = the_blending_recipe_db.ensure(record.rpid);
    record.rppage[0] = 0;
    blending_detail::window_recipe(OptionalItemRef{}, wx + ww, wy, wh);
    Message::instance().linebreak();
    seams::print_message(i18n::s.get("core.blending.prompt.how_many"));

    // The number is limited by the smallest stack, so the batch does not run out of an ingredient
    // halfway if nothing is taken away meanwhile.
    PromptWithNumber prompt{"core.blending.prompt", blending_detail::blending_max_blends(recipe)};
    prompt.append("start", snail::Key::key_a);
    prompt.append("go_back", snail::Key::key_b);
    prompt.append("from_the_start", snail::Key::key_c);
    const auto [chosen, number] = prompt.query(promptx, prompty, 220);
    // Answers are numbered in the order they were appended: 0 starts, 2 returns to the recipes.
    // Whatever else comes back moves one stage back, to the last material.
    if (chosen == 2)
    {
        record.step = -1;
        return std::nullopt;
    }
    if (chosen != 0)
    {
        --record.step;
        return std::nullopt;
    }
    record.rpref[1] = number;
    // Packs both times in one cell: 10 turns and 3 hours become 30010. The turns must stay below
    // 10000, or they would be read as hours.
    record.rpref[2] = recipe.required_turns + recipe.required_hours * 10000;
    // The rate is fixed now for the whole batch, so ingredients used up by the first blends do not
    // change the later rolls.
    record.rpref[3] = blending_detail::calc_success_rate(record.rpid, recipe.materials, -1);
    activity_blending();
    return TurnResult::turn_end;
}

} // namespace



namespace blending_detail
{

// Takes the smallest stack among the chosen ingredients. A target of 4 with an ingredient of 7
// allows 4 blends; for type 2 the target is reused and does not count, which allows 7.
int blending_max_blends(const BlendingRecipeData& recipe)
{
    const auto& rpref = blending_record().rpref;
    int most = blending_max_blends_limit;
    for (int k = 0; k < blending_slots; ++k)
    {
        const int index = rpref[static_cast<std::size_t>(10 + 2 * k)];
        if (index == -1)
            break;
        if ((k == 0 && recipe.type == 2) || index < 0)
            continue;
        most = std::min(most, g_inv[index]->number);
    }
    return most;
}

} // namespace blending_detail



TurnResult blending_menu()
{
    auto& record = blending_record();
    record.step = -1;
    record.rpid = 0;
    ui::platform().asset_load("deco_blend");
    ui::platform().gsel(0);
    blending_empty_slots();
    for (;;)
    {
        const auto* recipe = the_blending_recipe_db[record.rpid];
        // Reached once each material has its ingredient. When the player goes back instead of
        // starting, `step` is lower and the loop chooses the stage afresh.
        if (record.step != -1 && recipe && record.step >= recipe->materials)
        {
            if (const auto result = blending_confirm())
                return *result;
            continue;
        }
        page = 0;
        pagesize = blending_page_size;
        // The list stages append at `listmax`, so it must be 0 here or entries of the stage before
        // would stay in the list.
        listmax = 0;
        cs = 0;
        cs_bk = -1;
        screenupdate = -1;
        update_screen();
        if (record.step == -1)
        {
            if (const auto result = blending_recipe_list())
                return *result;
        }
        else
        {
            blending_ingredient_list();
        }
    }
}

} // namespace quarn
