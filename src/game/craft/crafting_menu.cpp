// The crafting menu screen.

#include "game/craft/crafting_menu.hpp"

#include <string>

#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "game/craft/craft.hpp"
#include "game/draw/draw.hpp"
#include "game/item/inventory.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/text_convert.hpp"
#include "ui/platform.hpp"
#include "ui/list_draw.hpp"
#include "ui/window.hpp"

namespace quarn::ui
{

namespace
{

// Shows the recipes the current tool can make and returns the product the player picks. init fills
// the shared list arrays, update keeps the page in range, the draw methods read the rows back, and
// on_key tests the chosen product again before it closes the menu. The row's product id sits in
// list(0, row) and its makeable mark, as text, in listn(0, row), so filling and drawing must agree
// on both. A non-zero material kit replaces the recipes with a fixed list.
constexpr int crafting_page_size = 10;
constexpr int material_kit_product = 630;
constexpr int material_kit_rows = 50;

const snail::Color crafting_short_color{200, 30, 30, 255};
const snail::Color crafting_enough_color{30, 30, 200, 255};

std::string crafting_product_name(int product)
{
    const std::string name = ioriginalnameref(static_cast<std::size_t>(product));
    return en ? cnven(name) : name;
}

void crafting_refuse(const std::string& text)
{
    snd("core.fail1");
    seams::print_message(text);
}

} // namespace



bool UIMenuCrafting::init()
{
    listmax = 0;
    page = 0;
    pagesize = crafting_page_size;
    cs = 0;
    cs_bk = -1;
    page_load();
    windowshadow(0) = 1;
    if (_material_kit != 0)
    {
        // Every kit row holds product 630, which has no entry in the recipe table. Its recipe
        // panel therefore stays empty, and choosing a row is refused by crafting_can_produce_item.
        for (int k = 0; k < material_kit_rows; ++k)
        {
            list(0, k) = material_kit_product;
            list(1, k) = k;
            listn(0, k) = "-1";
        }
        listmax = material_kit_rows;
        return true;
    }
    const int wanted_skill = crafting_skill_of_production_type(_production_type);
    const auto& player = cdata.player();
    // Walking the ids in order gives a list sorted by product id, which the unordered recipe table
    // could not provide.
    for (int id = 0; id < maxitemid; ++id)
    {
        const auto* recipe = crafting_find_recipe(id);
        if (!recipe)
            continue;
        if (wanted_skill != 0 && recipe->skill_used != wanted_skill)
            continue;
        // Recipes up to three levels beyond the skill are listed too: skill 5 shows those up to
        // level 8. The ones above 5 are marked -1 and cannot be chosen with success.
        if (player.skills.level(recipe->skill_used) + 3 < recipe->required_skill_level)
            continue;
        list(0, listmax) = id;
        list(1, listmax) = 0;
        listn(0, listmax) = std::to_string(crafting_can_produce_item(id));
        ++listmax;
    }
    return true;
}

void UIMenuCrafting::update()
{
    cs_bk = -1;
    // The last page, counted from 0: 10 rows give 0 and 11 give 1. An empty list also gives 0,
    // since -1 / 10 rounds toward zero.
    pagemax = (listmax - 1) / crafting_page_size;
    // Paging wraps around: before the first page comes the last, and after the last comes the
    // first.
    if (page < 0)
        page = pagemax;
    else if (page > pagemax)
        page = 0;
}

void UIMenuCrafting::draw()
{
    _draw_window();
    _draw_keys();
    _draw_list_entries(_material_kit == 0);
}

void UIMenuCrafting::_draw_window()
{
    ui_display_window(
        i18n::s.get("core.crafting.menu.title"),
        strhint2 + strhint3b,
        inf_screenx + (windoww - 640) / 2,
        winposy(448, 0),
        640,
        448);
    display_topic(i18n::s.get("core.crafting.menu.product"), wx + 28, wy + 36);
    display_topic(i18n::s.get("core.crafting.menu.detail"), wx + 296, wy + 36);
    display_topic(i18n::s.get("core.crafting.menu.requirement"), wx + 28, wy + 258);
    display_topic(i18n::s.get("core.crafting.menu.material"), wx + 28, wy + 304);
}

void UIMenuCrafting::_draw_keys()
{
    list_page_keys({.key_x = wx + 58, .key_y = wy + 64, .stripe_x = wx + 70, .stripe_y = wy + 66, .stripe_width = 540},
        crafting_page_size);
}

void UIMenuCrafting::_draw_list_entries(bool show_description)
{
    draw_list_page_rows(
        [this, show_description](int row, int index) {
            const int product = list(0, index);
            // Compares with the text init stored from crafting_can_produce_item, so the colour
            // shows the state when the menu was opened.
            const bool makeable = listn(0, index) != "-1";
            // Only the highlighted row draws its skill and materials, as there is one shared panel
            // below the list.
            if (row == cs)
                _draw_recipe(product, show_description);
            _draw_single_list_entry(row, product, makeable);
        },
        crafting_page_size);
}

void UIMenuCrafting::_draw_single_list_entry(int row, int product, bool makeable)
{
    auto& c = platform();
    c.font(14 - 2 * en, 0);
    const snail::Color color = makeable ? list_row_text_color : snail::Color{160, 10, 10, 255};
    const auto name = crafting_product_name(product);
    cs_list(row == cs, name, wx + 86, wy + 65 + 19 * row, 0, color);
    c.mes(wx + 308, wy + 68 + 19 * row, i18n::s.get("core.crafting.menu.make", name), color);
    draw_item_material(ipicref(static_cast<std::size_t>(product)), wx + 37, wy + 71 + 19 * row);
}

void UIMenuCrafting::_draw_recipe(int product, bool show_description)
{
    const auto* recipe = crafting_find_recipe(product);
    // Reached by the material kit's rows, whose product has no recipe.
    if (!recipe)
        return;
    if (show_description)
        _draw_recipe_desc(*recipe);
    _draw_recipe_required_materials(*recipe);
}

void UIMenuCrafting::_draw_recipe_desc(const CraftingRecipe& recipe)
{
    auto& c = platform();
    c.font(13 - 2 * en, 0);
    const int level = cdata.player().skills.level(recipe.skill_used);
    std::string text = i18n::s.get("core.crafting.menu.skill_needed") + ": ";
    if (const auto skill = i18n::s.get_enum_optional("core.crafting.menu.skills", recipe.skill_used))
        text += *skill;
    text += " " + std::to_string(recipe.required_skill_level) + "(" + std::to_string(level) + ") ";
    // A level equal to the required one counts as enough, the same rule crafting_can_produce_item
    // uses.
    c.mes(wx + 37,
          wy + 288,
          text,
          level < recipe.required_skill_level ? crafting_short_color : crafting_enough_color);
}

void UIMenuCrafting::_draw_single_recipe_required_material(int index, const RequiredMaterial& material)
{
    const int owned = mat(static_cast<std::size_t>(material.id));
    const std::string text = matname(static_cast<std::size_t>(material.id)) + " " +
        i18n::s.get("core.crafting.menu.x") + " " + std::to_string(material.amount) + "(" +
        std::to_string(owned) + ")";
    // Lays the materials out three to a row: index 2 falls at wx + 421 on the first line, and
    // index 4 would fall at wx + 229 on the second.
    platform().mes(wx + 37 + (index % 3) * 192,
                 wy + 334 + (index / 3) * 16,
                 text,
                 owned < material.amount ? crafting_short_color : crafting_enough_color);
}

void UIMenuCrafting::_draw_recipe_required_materials(const CraftingRecipe& recipe)
{
    int index = 0;
    for (const auto& material : recipe.required_materials)
        _draw_single_recipe_required_material(index++, material);
}

// Returns a result only for a product that can be made or for a cancel. A refused choice plays the
// failure sound, prints the reason and leaves the menu open.
std::optional<UIMenuCrafting::Result> UIMenuCrafting::on_key(const std::string& action)
{
    if (cursor != -1 && cursor < keyrange)
    {
        // The cursor counts within the page, so row 3 of page 2 is list index 23.
        const int product = list(0, cursor + page * crafting_page_size);
        s(0) = ioriginalnameref(static_cast<std::size_t>(product));
        // crafting_menu takes the materials without a check of its own and relies on this one. The
        // free slot is tested second, so a player short of materials hears about that first.
        if (crafting_can_produce_item(product) == -1)
            crafting_refuse(i18n::s.get("core.crafting.you_do_not_meet_requirements"));
        else if (!g_inv.pc().has_free_slot())
            crafting_refuse(i18n::s.get("core.ui.inv.common.inventory_is_full"));
        else
            return Result::finish(product);
        update_requested = true;
        return std::nullopt;
    }
    if (turn_page_and_update(action))
        return std::nullopt;
    if (action == "cancel")
        return Result::cancel();
    return std::nullopt;
}

} // namespace quarn::ui
