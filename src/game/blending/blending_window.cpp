// The recipe window beside the blending menu's list (the procedure with its
// current stage, then the recipe's skills or what the item under the cursor
// passes on) and the rate panel at the top of the screen.

#include <string>

#include "database/ability_db.hpp"
#include "database/blending_recipe_db.hpp"
#include "database/item_db.hpp"
#include "game/blending/blending.hpp"
#include "game/blending/blending_internal.hpp"
#include "game/chara/character.hpp"
#include "game/item/inventory.hpp"
#include "game/item/enchantment.hpp"
#include "game/item/item_name.hpp"
#include "game/item/item_ops.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "media/hsp_routines.hpp"
#include "text/text_convert.hpp"
#include "ui/platform.hpp"
#include "ui/window.hpp"

namespace quarn
{

namespace
{

// Draws the state of the blending record without changing it. window_recipe paints the frame,
// calls window_recipe2 for the rate panel, lists the procedure from `step` and the ingredient
// cells, and puts the current page below it: the recipe's skills on page 0, the item on page 1.
// The panel and a decoration are placed by the globals `wx` and `ww`, so the list window has to be
// laid out first. The text helpers cut names to a display width and turn a rate into a word.
constexpr snail::Color recipe_window_black{0, 0, 0, 255};
constexpr snail::Color recipe_window_current{60, 20, 10, 32};
constexpr snail::Color recipe_window_done{20, 20, 20, 32};
constexpr int recipe_window_width = 400;

void recipe_window_procedure_line(int x, int y, int number, const std::string& text, bool current, bool done)
{
    auto& c = ui::platform();
    // The current stage wins over a finished one, so a line never gets both backgrounds.
    if (current)
        c.boxf(x + 25, y - 2, 340, 17, recipe_window_current);
    else if (done)
        c.boxf(x + 25, y - 2, 340, 17, recipe_window_done);
    c.mes(x + 35, y, std::to_string(number) + ". " + text, recipe_window_black);
}

void recipe_window_recipe_page(const BlendingRecipeData& recipe, int x, int ye)
{
    auto& c = ui::platform();
    c.font(12 - 2 * en, 1);
    c.mes(x + 25, ye + 30, i18n::s.get("core.blending.window.the_recipe_of", blending_get_recipe_name(recipe.legacy_id)),
          recipe_window_black);
    c.mes(x + 25, ye + 50, i18n::s.get("core.blending.window.required_skills"), recipe_window_black);
    c.font(13 - 2 * en, 0);
    int j = 0;
    for (const auto& [ability, required] : recipe.required_skills)
    {
        const auto& data = the_ability_db.ensure(ability);
        const int level = cdata.player().skills.level(data.legacy_id);
        const std::string text = i18n::s.get_data_text("core.ability", ability, "name") + "  " +
            std::to_string(required) + "(" + std::to_string(level) + ")";
        // A level equal to the requirement is enough and shows green. The text reads
        // required(own): 5(3) is two levels short and red.
        const snail::Color color = level < required ? snail::Color{150, 0, 0, 255} : snail::Color{0, 120, 0, 255};
        // Fills two columns row by row: the fourth skill (j = 3) stands in the right column at ye
        // + 85. Six skills fit above the heading at ye + 118.
        c.mes(x + 35 + 140 * (j % 2), ye + 68 + 17 * (j / 2), text, color);
        ++j;
    }
    c.font(12 - 2 * en, 1);
    c.mes(x + 25, ye + 118, i18n::s.get("core.blending.window.required_equipment"), recipe_window_black);
}

void recipe_window_item_page(const ItemRef& item, int x, int ye)
{
    auto& c = ui::platform();
    c.font(12 - 2 * en, 1);
    c.mes(x + 25, ye + 30, itemname(item, 0, true), recipe_window_black);
    c.font(13 - 2 * en, 0);
    // What an item passes on stays hidden until it is identified at least to `almost`, so the menu
    // cannot be used to identify it.
    if (static_cast<int>(item->identify_state) < static_cast<int>(IdentifyState::almost))
    {
        c.mes(x + 35, ye + 50, i18n::s.get("core.blending.window.havent_identified"), recipe_window_black);
        return;
    }
    const auto inherited = item_get_inheritance(item);
    if (inherited.empty())
    {
        c.mes(x + 35, ye + 50, i18n::s.get("core.blending.window.no_inherited_effects"), recipe_window_black);
        return;
    }
    const auto* kind = the_item_db[static_cast<int>(item->id)];
    // The description depends on the item's category; a kind that the database lacks is described
    // with category 0.
    const auto category = static_cast<ItemCategory>(kind ? kind->category : 0);
    int j = 0;
    for (const int slot : inherited)
    {
        const auto& enchantment = item->enchantments.at(static_cast<std::size_t>(slot));
        if (enchantment.id == 0)
            break;
        // The description is left in the shared buffer s(0), so it must be drawn before the next
        // round overwrites it.
        get_enchantment_description(enchantment.id, enchantment.power, category, false);
        const snail::Color color =
            enchantment.power < 0 ? snail::Color{180, 0, 0, 255} : snail::Color{0, 0, 100, 255};
        c.mes(x + 35, ye + 50 + 16 * j, en ? cnven(s(0)) : s(0), color);
        ++j;
    }
}

} // namespace



namespace blending_detail
{

// Walks the text by UTF-8 characters, telling the length from the lead byte, so a character is
// never split. With width 5, a text of three-byte characters keeps two of them (2 + 2 units),
// because a third would make 6.
std::string cut_blending_text(const std::string& text, int width)
{
    std::string out;
    int used = 0;
    for (std::size_t i = 0; i < text.size();)
    {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        if (byte >= 0xF0)
            length = 4;
        else if (byte >= 0xE0)
            length = 3;
        else if (byte >= 0xC0)
            length = 2;
        // A sequence broken off at the end of the text is shortened to the bytes that are there,
        // which keeps the append and the index within the string.
        length = std::min(length, text.size() - i);
        const int cost = length > 1 ? 2 : 1;
        if (used + cost > width)
            break;
        out.append(text, i, length);
        used += cost;
        i += length;
    }
    return out;
}

std::string blending_rate_word(int rate)
{
    const char* word = "impossible";
    // Tested from the top down, so the first limit reached decides: 85 passes over 100 and 90 and
    // gives very_likely. Below 20 the word stays impossible.
    if (rate >= 100)
        word = "perfect";
    else if (rate >= 90)
        word = "piece_of_cake";
    else if (rate >= 80)
        word = "very_likely";
    else if (rate >= 70)
        word = "no_problem";
    else if (rate >= 60)
        word = "probably_ok";
    else if (rate >= 50)
        word = "maybe";
    else if (rate >= 40)
        word = "bad";
    else if (rate >= 30)
        word = "very_bad";
    else if (rate >= 20)
        word = "almost_impossible";
    return i18n::s.get(std::string{"core.blending.success_rate."} + word);
}

void window_recipe(const OptionalItemRef& item, int x, int y, int height)
{
    auto& c = ui::platform();
    const auto& record = blending_record();
    // The frame height is a multiple of 8, and the lines at the bottom move up by the same
    // remainder: a height of 437 gives r = 5 and a frame of 432.
    const int r = height % 8;
    const int frame_height = height - r;
    if (windowshadow(0) == 1)
    {
        window(x + 4, y + 4, recipe_window_width, frame_height, true);
        c.boxf(x - 122, 0, 486, 69, {30, 30, 30, 255});
        // Cleared after use, so the shadow and the dark strip behind the panel are drawn again
        // only when a caller sets it.
        windowshadow(0) = 0;
    }
    window(x, y, recipe_window_width, frame_height, false);
    // No number of blends is known at this point, so the panel is drawn with 0.
    window_recipe2(0);
    c.gmode(2, 255);

    c.line(x + 50, y + height - 48 - r, x + 360, y + height - 48 - r, {194, 170, 146, 255});
    c.line(x + 50, y + height - 49 - r, x + 360, y + height - 49 - r, {234, 220, 188, 255});
    // Pages are stored from 0 and shown from 1.
    const std::string page_text =
        page_label(record.rppage[0] + 1, record.rppage[1] + 1);
    const std::string hint = key_prev + "," + key_next + i18n::s.get("core.blending.recipe.hint") +
        (record.step == -1 ? strhint3 : strhint3b);
    c.font(sizefix + 12 - 2 * en, 0);
    c.mes(x + 25, y + height - 43 - r, hint, recipe_window_black);
    c.font(sizefix + 12 - 2 * en, 1);
    // Moves the start 7 pixels to the left for each unit of the label, so that it ends near x +
    // 360 whatever its length.
    c.mes(x + 360 - 7 * strlen_u(page_text), y + height - 65 - r, page_text, recipe_window_black);

    c.font(12 - 2 * en, 1);
    c.mes(x + 25, y + 48, i18n::s.get("core.blending.window.procedure"), recipe_window_black);
    c.font(13 - 2 * en, 0);
    const auto* recipe = the_blending_recipe_db[record.rpid];
    if (record.step == -1)
        recipe_window_procedure_line(x, y + 66, 1, i18n::s.get("core.blending.window.choose_a_recipe"), true, false);
    else
        recipe_window_procedure_line(x, y + 66, 1,
            i18n::s.get("core.blending.window.chose_the_recipe_of", blending_get_recipe_name(record.rpid)), false, true);
    // An unknown recipe counts as having no materials; the window then shows just the first and
    // the last line of the procedure.
    const int materials = recipe ? recipe->materials : 0;
    for (int k = 0; k < materials; ++k)
    {
        std::string text;
        // Materials before `step` already have an ingredient and show it. The later ones show how
        // many candidates lie on the ground and with the player together.
        if (k < record.step && k < blending_slots)
        {
            const auto chosen = g_inv[record.rpref[static_cast<std::size_t>(10 + 2 * k)]];
            text = cut_blending_text(i18n::s.get("core.blending.window.selected", chosen), 44);
        }
        else
        {
            const int pieces = count_blending_materials(-1, record.rpid, k) + count_blending_materials(0, record.rpid, k);
            text = i18n::s.get("core.blending.window.add", get_recipe_material_name(record.rpid, k), pieces);
        }
        recipe_window_procedure_line(x, y + 83 + 17 * k, k + 2, text, record.step == k, k < record.step);
    }
    c.draw("deco_blend_b", wx + ww + 243, wy - 4);
    const int ye = y + 83 + 17 * materials;
    recipe_window_procedure_line(x, ye, materials + 2, i18n::s.get("core.blending.window.start"),
        record.step == materials, false);

    if (record.rppage[0] == 0)
    {
        if (recipe)
            recipe_window_recipe_page(*recipe, x, ye);
    }
    else if (item)
    {
        recipe_window_item_page(item.unwrap(), x, ye);
    }
}

} // namespace blending_detail



void window_recipe2(int count)
{
    auto& c = ui::platform();
    const auto& record = blending_record();
    c.gmode(2, 255);
    // The panel is drawn again for every number the prompt steps through:
    // the lines of the number before are cleared first, or the old and the
    // new time would show through each other.
    c.boxf(wx + ww - 24, 0, 388, 50, {30, 30, 30, 255});
    c.draw("deco_blend_a", wx + ww - 120, 0);
    c.font(15 - 2 * en, 1);
    const auto* recipe = the_blending_recipe_db[record.rpid];
    // Counts the ingredients chosen so far, so the rate follows each one added. Without a recipe
    // it is 0, the word for impossible.
    const int rate = recipe ? blending_detail::calc_success_rate(record.rpid, record.step, -1) : 0;
    bmes(i18n::s.get("core.blending.rate_panel.success_rate", blending_detail::blending_rate_word(rate)),
         wx + ww + 40, 10, {235, 235, 235, 255}, {30, 30, 30, 255});
    std::string time;
    // For recipes with hours the turns are not multiplied, because blending_pass_hours runs the
    // later blends of a batch on hours alone. Three blends of 10 turns and 2 hours show 10 turns
    // and 6 hours; without hours, 10 turns become 30.
    if (recipe && recipe->required_hours != 0)
        time = i18n::s.get("core.blending.rate_panel.required_turns_and_hours", recipe->required_turns,
            count * recipe->required_hours);
    else
        time = i18n::s.get("core.blending.rate_panel.required_turns", count * (recipe ? recipe->required_turns : 0));
    bmes(time, wx + ww + 40, 30, {235, 235, 235, 255}, {40, 40, 40, 255});
}

} // namespace quarn
