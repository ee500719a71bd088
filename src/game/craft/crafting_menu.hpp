#pragma once

// The crafting menu screen: the products the tool in use can make, ten to
// a page, with the highlighted product's skill and materials; yields the
// chosen product.

#include "ui/ui_menu.hpp"

namespace quarn
{
struct CraftingRecipe;
struct RequiredMaterial;
} // namespace quarn

namespace quarn::ui
{

class UIMenuCrafting : public UIMenu<int>
{
public:
    /// `material_kit` non-zero: the material kit's list.
    UIMenuCrafting(int production_type, int material_kit)
        : _production_type(production_type)
        , _material_kit(material_kit)
    {
    }

    bool init() override;
    void update() override;
    void draw() override;
    std::optional<Result> on_key(const std::string& action) override;

private:
    void _draw_window();
    void _draw_keys();
    void _draw_recipe_desc(const CraftingRecipe& recipe);
    void _draw_single_recipe_required_material(int index, const RequiredMaterial& material);
    void _draw_recipe_required_materials(const CraftingRecipe& recipe);
    void _draw_recipe(int product, bool show_description);
    void _draw_single_list_entry(int row, int product, bool makeable);
    void _draw_list_entries(bool show_description);

    int _production_type;
    int _material_kit;
};

} // namespace quarn::ui
