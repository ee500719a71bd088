// The "use" verb: a mod's callback, cooldown and charges, beds, blending,
// seeds, the casino, gacha machines, crafting tools, living weapons and the
// built-in use functions.

#include "app/random.hpp"
#include "database/item_db.hpp"
#include "game/activity/activity.hpp"
#include "game/audio/audio.hpp"
#include "game/blending/blending.hpp"
#include "game/casino/casino.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/combat/calc_skill.hpp"
#include "game/command/map_commands.hpp"
#include "game/craft/craft.hpp"
#include "game/state/game_data.hpp"
#include "game/item/enchantment.hpp"
#include "game/item/item_verbs.hpp"
#include "game/item/item_functions.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "lua_env/export_manager.hpp"
#include "lua_env/handle_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "text/message.hpp"
#include "text/text_convert.hpp"
#include "ui/prompt.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

namespace
{

// Routes one use of an item to the first handler that claims it. do_use_command tries, in order, a
// script callback, the cooldown and charge gates, the subcategory, the item id, the crafting
// functions 1 to 4, living items and finally the built-in functions 5 to 49. Cooldown and charge
// are paid at their gates, before the chosen handler runs and whatever it returns. Handlers share
// globals such as tlocx, prodtype, rtval and list, so the order of writes and calls matters.
constexpr int bed_subcategory = 60004;
constexpr int blending_subcategory = 59500;
constexpr int seed_subcategory = 58500;
constexpr int sleep_activity = 100;

TurnResult use_no_time()
{
    update_screen();
    return TurnResult::pc_turn_no_advance;
}

// Answers false when scripting is not running or the player has no handle; false is also the
// default handed to the call. The caller turns false into a use that takes no time.
bool use_run_callback(const std::string& name, const ItemRef& item)
{
    if (!lua::lua)
        return false;
    auto& env = *lua::lua;
    const auto handle = env.get_handle_manager().get_handle(cdata.player());
    if (!handle)
        return false;
    return env.get_export_manager().call_with_result<bool>(name, false, item, *handle);
}

// The same seed gives the same draws: a weapon offers the same candidates
// each time it reaches a level.
void use_reseed(int seed)
{
    randomize(static_cast<std::int64_t>(seed));
}

// The living weapon's choice of growth, at the prompt position: the index
// chosen, -1 when cancelled.
int choose_living_weapon_growth(const std::vector<std::string>& entries)
{
    Prompt prompt;
    for (const auto& entry : entries)
        prompt.append(entry, snail::Key::none);
    return prompt.query(promptx, prompty, 400);
}

// Here param1 is the weapon's level, param2 the blood gathered so far and subname its fixed seed.
// The exits after the first reseed call randomize() without a seed, so that later draws in the
// game do not follow from the weapon.
void use_grow_living_weapon(const ItemRef& item)
{
    const int level = item->param1;
    if (item->param2 < calcexpalive(level))
    {
        seams::print_message(i18n::s.get("core.action.use.living.needs_more_blood"));
        return;
    }
    Message::instance().linebreak();
    seams::print_message(i18n::s.get("core.action.use.living.ready_to_grow", item));
    use_reseed(item->subname);
    // The threshold is the draw plus 4: a draw of 6 warns from level 10 upwards. The same seed and
    // the same test come back after the choice, so this message foretells whether the weapon
    // becomes a threat.
    if (level >= rnd(12) + 4)
        seams::print_message(i18n::s.get("core.action.use.living.weird"));
    seams::print_message(i18n::s.get("core.action.use.living.it"));

    const auto* kind = the_item_db[static_cast<int>(item->id)];
    reftype = kind ? kind->category : 0;
    listmax = 0;
    std::vector<std::string> entries;
    for (int i = 0; i < 3; ++i)
    {
        // Each candidate has its own seed. With subname 1000 at level 3 the seeds are 1030, 1031
        // and 1032, and at level 4 they start at 1040, so neighbouring levels do not share one.
        use_reseed(item->subname + i + level * 10);
        const int id = enchantment_generate(enchantment_gen_level(4));
        const int power = enchantment_gen_p(100);
        if (!enchantment_add(item, id, power, 0, false, true, false))
            continue;
        // Id 34 stays only when rnd(3) gives 0. This and a failed add can leave fewer than three
        // candidates.
        if (rtval(0) == 34 && rnd(3) != 0)
            continue;
        list(0, listmax) = rtval(0);
        list(1, listmax) = rtval(1);
        // The description arrives in s(0) and has to be copied out before the next round
        // overwrites it.
        get_enchantment_description(rtval(0), rtval(1), static_cast<ItemCategory>(0), false);
        entries.push_back(s(0));
        ++listmax;
    }
    // The id -1 marks the plain enhancement bonus. It is appended unconditionally, so the prompt
    // has at least one row, and listmax stays equal to the number of entries.
    list(0, listmax) = -1;
    ++listmax;
    entries.push_back(i18n::s.get("core.action.use.living.bonus"));

    const int chosen = choose_living_weapon_growth(entries);
    rtval(0) = chosen;
    Message::instance().linebreak();
    // Cancelling leaves param1 and param2 alone, so the weapon remains ready to grow.
    if (chosen < 0 || chosen >= listmax)
    {
        seams::print_message(i18n::s.get("core.action.use.living.displeased", item));
        randomize();
        return;
    }
    if (list(0, chosen) == -1)
        ++item->enhancement;
    else
        enchantment_add(item, list(0, chosen), list(1, chosen), 0, true, false, false);
    seams::print_message(i18n::s.get("core.action.use.living.pleased", item), ColorIndex::green);

    // Seeding with subname again repeats the draw behind the earlier warning; level still holds
    // the value from before the growth.
    use_reseed(item->subname);
    if (level >= rnd(12) + 4)
    {
        seams::print_message(i18n::s.get("core.action.use.living.becoming_a_threat"));
        // If enchantment 45 cannot be added, the last entry of the enchantment list is blanked
        // instead.
        if (!enchantment_add(item, 45, 50, 0, false, false, false))
        {
            item->enchantments.back().id = 0;
            seams::print_message(i18n::s.get("core.action.use.living.removes_enchantment", item));
        }
    }
    // The gathered blood restarts at zero, so any surplus over the threshold is not carried to the
    // next level.
    item->param2 = 0;
    ++item->param1;
    randomize();
}

} // namespace



TurnResult do_use_command(ItemRef item)
{
    screenupdate = -1;
    update_screen();
    auto& player = cdata.player();
    tlocx = player.position.x;
    tlocy = player.position.y;
    const int id = static_cast<int>(item->id);
    const auto* kind = the_item_db[id];

    // A callback replaces everything below, including the cooldown and charge handling.
    if (kind && kind->on_use_callback)
        return use_run_callback(*kind->on_use_callback, item) ? TurnResult::turn_end : use_no_time();

    if (item->has_flag(ItemFlag::has_cooldown_time))
    {
        // For these items count holds the hour from which use is possible again. Used at hour 5000
        // with param3 24, it becomes 5024: hour 5023 is refused, hour 5024 is accepted.
        const int now = game_data.date.hours();
        if (item->count > now)
        {
            seams::print_message(i18n::s.get("core.action.use.useable_again_at", cnvdate(item->count, true)));
            return use_no_time();
        }
        item_separate(item);
        item->count = now + item->param3;
    }
    if (item->has_flag(ItemFlag::has_charge))
    {
        if (item->count < 1)
        {
            seams::print_message(i18n::s.get("core.action.use.out_of_charge"));
            return use_no_time();
        }
        item_separate(item);
        --item->count;
    }

    // An id without a database entry gets subcategory 0 and so matches none of the three
    // subcategory tests.
    const int subcategory = kind ? kind->subcategory : 0;
    if (subcategory == bed_subcategory)
    {
        if (game_data.continuous_active_hours > 14)
        {
            game_data.activity_about_to_start = sleep_activity;
            activity_others(player, OptionalItemRef{item});
            return TurnResult::turn_end;
        }
        seams::print_message(i18n::s.get("core.action.use.not_sleepy"));
        return use_no_time();
    }
    if (subcategory == blending_subcategory)
        return blending_menu();
    if (subcategory == seed_subcategory)
        return do_plant(item);
    if (id >= 312 && id <= 315)
    {
        casino_dealer();
        return TurnResult::turn_end;
    }
    if (id == 413 || id == 414)
    {
        do_gatcha(item);
        return TurnResult::turn_end;
    }
    if (item->function >= 1 && item->function <= 4)
    {
        prodtype = item->function;
        snd("core.pop2");
        invctrl(0) = 0;
        crafting_menu();
        return TurnResult::turn_end;
    }
    // Tested before the built-in functions, so a living item with a function from 5 to 49 grows
    // instead of running it.
    if (item->has_flag(ItemFlag::is_alive))
    {
        use_grow_living_weapon(item);
        chara_refresh(player);
        return use_no_time();
    }
    if (item->function >= 5 && item->function <= 49)
    {
        // An empty result means the number has no behaviour; control then falls through and the
        // turn still ends.
        if (const auto result = run_use_function(item, item->function))
            return *result;
    }
    refresh_burden_state();
    return TurnResult::turn_end;
}

} // namespace quarn
