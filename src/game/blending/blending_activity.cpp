// The blending activity: the turns and hours of each blend, the check that
// the chosen ingredients are still there, the success roll, the recipe's
// `on_success`, the ingredients used up and the skill experience.

#include <exception>
#include <string>

#include "app/random.hpp"
#include "config/config.hpp"
#include "database/ability_db.hpp"
#include "database/blending_recipe_db.hpp"
#include "database/item_db.hpp"
#include "game/activity/activity.hpp"
#include "game/blending/blending.hpp"
#include "game/blending/blending_internal.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/draw/draw.hpp"
#include "app/enums.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item_functions.hpp"
#include "game/seams.hpp"
#include "game/turn/hourly_tick.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "lua_env/binding/binding.hpp"
#include "text/message.hpp"
#include "ui/platform.hpp"
#include "game/screen/hud.hpp"

namespace quarn
{

namespace
{

// Runs a blend as a small state machine over the cells of `rpref`, which the menu fills: 0 the
// recipe, 1 the blends left, 2 the packed time, 3 the rate, 10 + 2k and 11 + 2k the index and id
// of ingredient k. A call of activity_blending starts a blend, waits out its turns, passes its
// hours or finishes it. A blend is finished only after has_required_materials agrees, and cell 1
// then decides whether another follows. Index -1 ends the ingredient list, and -2 marks a target
// with nothing left.
constexpr int blending_hours_unit = 10000;
constexpr int blending_hours_mode = 12;

using blending_detail::blending_slots;

int& blending_cell(int cell)
{
    return blending_record().rpref.at(static_cast<std::size_t>(cell));
}

// The item of a legacy global index, if its slot still holds one.
OptionalItemRef blending_item_at(int index)
{
    // A lookup that throws becomes an empty result, so callers can treat a stale index as a
    // missing ingredient instead of breaking off in the middle of a blend.
    try
    {
        return OptionalItemRef{g_inv[index]};
    }
    catch (const std::exception&)
    {
        return OptionalItemRef{};
    }
}

void activity_blending_start()
{
    auto& player = cdata.player();
    Message::instance().linebreak();
    seams::print_message(
        i18n::s.get("core.blending.started", player, blending_get_recipe_name(blending_record().rpid)));
    player.activity.type = ActivityKind::blend;
    // Cell 2 holds turns + hours * 10000. For 3 turns and 2 hours it is 20003: the remainder gives
    // 3 turns here, the division in blending_pass_hours gives 2 hours.
    player.activity.turns = blending_cell(2) % blending_hours_unit;
}

bool has_required_materials()
{
    for (int k = 0; k < blending_slots; ++k)
    {
        const int index = blending_cell(10 + 2 * k);
        if (index == -1)
            return true;
        if (index == -2)
            return false;
        const auto item = blending_item_at(index);
        // The id is compared too, because the slot may hold a different item by now. One piece is
        // enough, since a blend uses at most one of each ingredient.
        if (!item || item->number < 1 || static_cast<int>(item->id) != blending_cell(11 + 2 * k))
            return false;
    }
    return true;
}

void blending_call_on_success(const BlendingRecipeData& recipe)
{
    const bool callable = recipe.on_success.function.valid();
    // Type 0 has no target: on_success gets no arguments and ingredient 0 is used up like the
    // rest. The other types hand ingredient 0 to the script as the target, and blending_on_finish
    // spares it.
    if (recipe.type == 0)
    {
        if (callable)
            recipe.on_success.call();
        return;
    }
    const int target = blending_cell(10);
    const int second = blending_cell(12);
    const auto target_item = g_inv[target];
    if (recipe.type == 2)
    {
        // Cell 10 is left as it is for type 2, so the next blend of the batch works on the same
        // target again.
        item_separate(target_item);
    }
    else if (target_item->number > 1)
    {
        const auto rest = item_separate(target_item);
        // The next blend takes its target from the rest of the stack. With no rest the cell
        // becomes -2, which makes has_required_materials refuse a further blend.
        blending_cell(10) = rest == target_item ? -2 : rest->global_index();
    }
    else
    {
        blending_cell(10) = -2;
    }
    if (callable)
    {
        auto* L = recipe.on_success.function.lua_state();
        const auto materials = lua::create_table(L);
        materials.set(1, target_item);
        if (const auto second_item = blending_item_at(second))
            materials.set(2, second_item.unwrap());
        const auto args = lua::create_table(L);
        args.set("materials", materials);
        recipe.on_success.call(args);
    }
    auto& player = cdata.player();
    // Stacking waits until on_success has run, so that the script changes the separated piece
    // alone. The merged item, not `target_item`, is then asked whether it is worn.
    const auto stacked = inv_stack(g_inv.pc(), target_item, false).second;
    if (stacked->body_part != 0)
        create_pcpic(player, true);
    chara_refresh(player);
}

void blending_on_finish()
{
    auto& player = cdata.player();
    const auto& recipe = the_blending_recipe_db.ensure(blending_record().rpid);
    // The roll uses the rate that the menu showed and kept when the
    // blending started, blessed and cursed ingredients included.
    const int rate = blending_cell(3);
    // A roll equal to the rate still succeeds; only a higher one fails.
    const bool failed = rate < rnd(100);
    if (failed)
    {
        seams::print_message(i18n::s.get("core.blending.failed"), ColorIndex::red);
    }
    else
    {
        blending_call_on_success(recipe);
        for (const auto& [ability, required] : recipe.required_skills)
        {
            // Longer and harder recipes teach more: 2 hours and a required level of 10 give 2 * 25
            // + 10 + 50 = 110. A failed blend teaches nothing.
            chara_gain_skill_exp(player, the_ability_db.ensure(ability).legacy_id,
                blending_cell(2) / blending_hours_unit * 25 + required + 50, 2, 50);
        }
    }
    // A failed blend counts against the batch just like a successful one.
    --blending_cell(1);
    for (int k = 0; k < blending_slots; ++k)
    {
        const int index = blending_cell(10 + 2 * k);
        if (index == -2)
            continue;
        if (index == -1)
            break;
        if (k == 0 && recipe.type != 0)
            continue;
        const auto item = blending_item_at(index);
        if (!item)
            continue;
        const auto ingredient = item.unwrap();
        if (failed)
        {
            // After a failure each ingredient is rolled for separately, so a blend may cost none,
            // some or all of them.
            if (rnd(3) == 0)
            {
                seams::print_message(i18n::s.get("core.blending.you_lose", ingredient));
                ingredient->modify_number(-1);
            }
        }
        else
        {
            ingredient->modify_number(-1);
        }
        if (ingredient->body_part != 0)
        {
            chara_unequip(ingredient);
            chara_refresh(player);
        }
    }
    refresh_burden_state();
}

void blending_sounds()
{
    seams::print_message(i18n::s.get("core.blending.sounds"), ColorIndex::blue);
}

// The hours of each blend pass at once; the following blends take their
// hours only. Ends the activity when the blends are done.
void blending_pass_hours()
{
    auto& player = cdata.player();
    auto& c = ui::platform();
    for (;;)
    {
        player.activity.turns = blending_cell(2) / blending_hours_unit;
        int n = 0;
        while (player.activity.turns > 0)
        {
            mode = blending_hours_mode;
            ++game_data.date.hour;
            weather_changes();
            render_hud();
            // The message comes in the first hour and every fifth after it: a 7-hour blend prints
            // it in hours 1 and 6.
            if (n % 5 == 0)
                blending_sounds();
            c.redraw();
            c.await(5 * g_config.anime_wait);
            game_data.date.minute = 0;
            const int before = player.activity.turns--;
            if (before < 2)
                break;
            ++n;
        }
        if (!has_required_materials())
        {
            seams::print_message(i18n::s.get("core.blending.required_material_not_found"));
            activity_finish(player);
            mode = 0;
            return;
        }
        blending_on_finish();
        if (blending_cell(1) < 1)
        {
            activity_finish(player);
            mode = 0;
            return;
        }
    }
}

} // namespace



void activity_blending()
{
    auto& record = blending_record();
    auto& player = cdata.player();
    // Cell 0 is the recipe that was started; `rpid` is also what the menu sets while the cursor
    // moves, so it is restored from the cell at each step.
    record.rpid = blending_cell(0);
    if (record.rpid == 0)
    {
        activity_finish(player);
        return;
    }
    // No activity is running yet when blending_confirm calls, so that call just sets the type and
    // the turns.
    if (player.activity.type == 0)
    {
        activity_blending_start();
        return;
    }
    if (player.activity.turns > 0)
    {
        if (rnd(30) == 0)
            blending_sounds();
        return;
    }
    if (blending_cell(2) >= blending_hours_unit)
    {
        blending_pass_hours();
        return;
    }
    if (!has_required_materials())
    {
        seams::print_message(i18n::s.get("core.blending.required_material_not_found"));
        activity_finish(player);
        return;
    }
    blending_on_finish();
    if (blending_cell(1) < 1)
        activity_finish(player);
    else
        activity_blending_start();
}

} // namespace quarn
