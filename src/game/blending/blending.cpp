// Blending recipes, the recipe memory, the ingredient tests and the
// success rate.

#include "game/blending/blending.hpp"
#include "game/blending/blending_internal.hpp"

#include <algorithm>
#include <cmath>

#include "app/log.hpp"
#include "database/ability_db.hpp"
#include "database/blending_recipe_db.hpp"
#include "database/item_db.hpp"
#include "game/activity/activity.hpp"
#include "game/chara/character.hpp"
#include "game/item/item_verbs.hpp"
#include "app/enums.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "lua_env/export_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "ui/prompt.hpp"

namespace quarn
{

namespace
{

constexpr int blending_record_cells = 100;
constexpr int blending_collect_limit = 500;

// Gives null for a number without a recipe; the callers below test for that.
const BlendingRecipeData* blending_recipe(int recipe)
{
    return the_blending_recipe_db[recipe];
}

// The recipes in the database, converted first.
std::vector<const BlendingRecipeData*> blending_recipes()
{
    the_blending_recipe_db.load_all();
    std::vector<const BlendingRecipeData*> all;
    for (const auto& [id, recipe] : the_blending_recipe_db.storage)
    {
        // The number is later used as an unsigned index into recipememory, so a negative one
        // cannot be kept.
        if (recipe.legacy_id < 0)
        {
            log::warn("blending") << "The recipe " << id.get() << " has no legacy_id and is left out.";
            continue;
        }
        // The list holds pointers into the database's own storage and is meant for immediate use,
        // not for keeping.
        all.push_back(&recipe);
    }
    // A fixed order (the map's own order is not stable between runs).
    std::sort(all.begin(), all.end(), [](const auto* a, const auto* b) { return a->legacy_id < b->legacy_id; });
    return all;
}

std::string blending_recipe_id_text(int recipe)
{
    const auto* data = blending_recipe(recipe);
    return data ? data->id.get() : std::string{};
}

// Only -1 selects the ground; any other selector means the player's inventory.
Inventory& blending_inventory(int selector)
{
    return selector == -1 ? g_inv.ground() : g_inv.pc();
}

} // namespace



BlendingRecord& blending_record()
{
    static BlendingRecord record;
    return record;
}

void blending_clear_record()
{
    auto& record = blending_record();
    record.rpid = 0;
    record.step = 0;
    record.rppage.assign(2, 0);
    // Material slot k keeps its item index in cell 10 + 2 * k, so slot 3 is cell 16. The size set
    // here must cover the last slot that the functions below read.
    record.rpref.assign(blending_record_cells, 0);
}

void blending_init_recipe_data()
{
    blending_clear_record();
    for (auto& element : rpsourcelist.vector())
        element = 0;
    rpsourcelist(0) = 0;
    // Entry 0 stays as a zero placeholder, and the generated recipes follow from index 1 in
    // ascending number order.
    rpsourcelist.vector().resize(1);
    for (const auto* recipe : blending_recipes())
        if (recipe->generated)
            rpsourcelist.vector().push_back(recipe->legacy_id);
}

// Writes 1 for each recipe flagged as known and touches no other entry of recipememory.
void blending_clear_recipememory()
{
    blending_clear_record();
    for (const auto* recipe : blending_recipes())
        if (recipe->known)
            recipememory(static_cast<std::size_t>(recipe->legacy_id)) = 1;
}

std::string blending_get_recipe_name(int recipe)
{
    if (const auto name = the_blending_recipe_db.get_text_optional(recipe, "name"))
        return *name;
    log::warn("blending") << "No recipe has the number " << recipe << ".";
    return i18n::s.get("core.blending.recipe.unknown");
}


namespace blending_detail
{

std::vector<const BlendingRecipeData*> blending_known_recipes()
{
    std::vector<const BlendingRecipeData*> known;
    for (const auto* recipe : blending_recipes())
    {
        const auto number = static_cast<std::size_t>(recipe->legacy_id);
        // The size test comes first, so a recipe numbered beyond the end of the memory counts as
        // not known and is not read.
        if (number < recipememory.size() && recipememory(number) > 0)
            known.push_back(recipe);
    }
    return known;
}

std::string get_recipe_material_name(int recipe, int material)
{
    if (!lua::lua)
        return "<error>";
    // Materials count from 0 here and from 1 in Lua, hence the + 1. The error text is returned
    // both when Lua is not running and as the fallback of the call.
    return lua::lua->get_export_manager().call_with_result<std::string>(
        "core.Impl.Blending.get_material_name", std::string{"<error>"}, blending_recipe_id_text(recipe), material + 1);
}

bool check_one_blending_material(const ItemRef& item, int recipe, int material, bool on_ground)
{
    const auto* data = blending_recipe(recipe);
    // An item with a positive own_state is accepted only as material 0 of an existing recipe whose
    // type is not 0.
    if ((material != 0 || !data || data->type == 0) && item->own_state > 0)
        return false;
    if (on_ground)
    {
        const auto& player = cdata.player();
        const int dx = item->pos.x - player.position.x;
        const int dy = item->pos.y - player.position.y;
        // The distance is cut to whole cells before the comparison, so (3, 3), about 4.24, is
        // still in reach while (3, 4), exactly 5, is not.
        if (static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy))) > 4)
            return false;
    }
    // The final decision belongs to the Lua side, so without it no item fits.
    if (!lua::lua)
        return false;
    return lua::lua->get_export_manager().call_with_result<bool>(
        "core.Impl.Blending.check_material", false, item, blending_recipe_id_text(recipe), material + 1);
}

// Adds up stack sizes, not entries: fitting stacks of 3 and 5 give 8.
int count_blending_materials(int inventory, int recipe, int material)
{
    int total = 0;
    for (const auto& item : blending_inventory(inventory))
        if (item->number > 0 && check_one_blending_material(item, recipe, material, inventory == -1))
            total += item->number;
    return total;
}

// Applies the same test as the count but stops at the first fitting stack.
bool find_blending_materials(int inventory, int recipe, int material)
{
    for (const auto& item : blending_inventory(inventory))
        if (item->number > 0 && check_one_blending_material(item, recipe, material, inventory == -1))
            return true;
    return false;
}

void collect_blending_materials(std::vector<std::pair<int, int>>& out, int inventory, int recipe, int material)
{
    const auto& rpref = blending_record().rpref;
    for (const auto& item : blending_inventory(inventory))
    {
        // The limit applies to the whole list, including entries that an earlier call for another
        // inventory has added.
        if (out.size() >= blending_collect_limit)
            return;
        if (item->number <= 0 || !check_one_blending_material(item, recipe, material, inventory == -1))
            continue;
        const int index = item->global_index();
        bool chosen = false;
        // Skips an item already chosen for an earlier material: for material 2, cells 10 and 12
        // are compared.
        for (int k = 0; k < material && k < blending_slots; ++k)
            chosen = chosen || rpref[static_cast<std::size_t>(10 + 2 * k)] == index;
        if (chosen)
            continue;
        const auto* kind = the_item_db[static_cast<int>(item->id)];
        // The second value is a sort key that puts the category above the item id: category 52000
        // with id 600 gives 52000600.
        out.emplace_back(index, (kind ? kind->category : 0) * 1000 + static_cast<int>(item->id));
    }
}

// Starts at 80 and adds or subtracts for each required skill, after curse states have scaled the
// requirements. The announce argument names the one slot whose effect is printed; a slot outside
// the chosen ones prints nothing.
int calc_success_rate(int recipe, int chosen, int announce)
{
    const auto& rpref = blending_record().rpref;
    int adjustment = 100;
    for (int k = 0; k < chosen && k < blending_slots; ++k)
    {
        const int index = rpref[static_cast<std::size_t>(10 + 2 * k)];
        // An index of -1 ends the list of chosen items, while any other negative index skips just
        // that slot.
        if (index == -1)
            break;
        if (index < 0)
            continue;
        const auto item = g_inv[index];
        const int curse = static_cast<int>(item->curse_state);
        if (curse == static_cast<int>(CurseState::blessed))
        {
            // The adjustment is a percentage of the required level, so lower is better. Two
            // blessed items and one cursed item cancel out: 100 - 20 + 20.
            adjustment -= 10;
            if (k == announce)
                seams::print_message(i18n::s.get("core.blending.success_rate.goes_up"), ColorIndex::green);
        }
        else if (curse < 0)
        {
            adjustment += 20;
            if (k == announce)
                seams::print_message(i18n::s.get("core.blending.success_rate.goes_down"), ColorIndex::red);
        }
    }
    int rate = 80;
    const auto& data = the_blending_recipe_db.ensure(recipe);
    const auto& player = cdata.player();
    for (const auto& [ability, required] : data.required_skills)
    {
        const int level = player.skills.level(the_ability_db.ensure(ability).legacy_id);
        if (level <= 0)
        {
            // A missing skill alone takes the rate from 80 to -45, which ends as 0.
            rate -= 125;
            continue;
        }
        const int d = std::max(required * adjustment / 100, 1);
        // With d at 10, level 10 changes nothing, level 20 adds 100 / 5 = 20, and level 8 gives
        // 200 - 250 = -50 and a rate of 30. A surplus is divided by 5 while a shortfall counts in
        // full, down to -125. The minimum of 1 keeps a small requirement from rounding to 0.
        const int e = 200 - d * 200 / level;
        rate += e > 0 ? e / 5 : std::max(e, -125);
    }
    // A rate below 25 becomes no chance at all: 24 returns 0, while 25 stays 25.
    return rate < 25 ? 0 : std::min(rate, 100);
}

} // namespace blending_detail

} // namespace quarn
