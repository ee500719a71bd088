// Use functions aimed at a character next to the player: the stethoscope
// (an ally's health bar on the HUD), the dresser, the leash and the sand
// bag.

#include "app/random.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/item/use_functions_internal.hpp"
#include "game/item/item_functions.hpp"
#include "game/map/cell_data.hpp"
#include "game/menu/appearance_menu.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "game/command/map_commands.hpp"
#include "ui/input_prompts.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

namespace
{

// The value a cell keeps for its character: 1 the player, 2 to 16 an ally.
int targets_cell_value(const Character& chara)
{
    // The same form as a cell's `chara_plus_one`, which leaves 0 for no character. Index 0 gives
    // 1, index 15 gives 16, and index 16 gives 17, the first value past the allies.
    return chara.index + 1;
}

bool targets_is_ally_value(int c)
{
    return c >= 2 && c <= 16;
}

TurnResult targets_impossible()
{
    usefn::say(i18n::s.get("core.common.it_is_impossible"));
    return usefn::refused();
}


} // namespace



namespace usefn
{

// Null has two causes, and `cancelled` tells them apart: it is true only when the prompt gave no
// direction, and false when the chosen cell is empty or off the map.
Character* ask_direction_target(bool& cancelled)
{
    cancelled = ask_direction() != 1;
    if (cancelled)
        return nullptr;
    // From a cell at the edge the chosen direction can point outside the map, so the bounds are
    // tested before `cell_data.at` is asked for the cell.
    if (tlocx < 0 || tlocy < 0 || tlocx >= cell_data.width() || tlocy >= cell_data.height())
        return nullptr;
    // The cell stores the index plus one: 5 means `cdata[4]`, and 0 means nobody.
    const int plus_one = cell_data.at(tlocx, tlocy).chara_plus_one;
    return plus_one == 0 ? nullptr : &cdata[plus_one - 1];
}

// Asks which character a leash or sand bag is used on, with `f` cleared for
// the animation; without one it says so (the caller still spends the turn).
static Character* ask_spent_use_target(const char* prompt_key)
{
    say(i18n::s.get(prompt_key));
    update_screen();
    bool cancelled = false;
    Character* target = ask_direction_target(cancelled);
    // Cleared once the prompt is over. The leash and the sand bag set it to 1 on the paths where
    // they take effect, so the exits that change nothing leave it at 0.
    f = 0;
    if (!target)
        say(i18n::s.get("core.common.it_is_impossible"));
    return target;
}

// Switches the stethoscope flag of a living ally on or off. Using it on oneself only gives a
// message, and these cases end the turn; every other choice is refused without spending time.
TurnResult stethoscope()
{
    say(i18n::s.get("core.action.use.stethoscope.prompt"));
    update_screen();
    bool cancelled = false;
    Character* target = ask_direction_target(cancelled);
    if (cancelled)
        return targets_impossible();
    // An empty cell becomes 0, which matches neither the player nor an ally and so falls through
    // to the refusal at the end. It also means `target` is not null wherever `c` is 1 or more.
    const int c = target ? targets_cell_value(*target) : 0;
    if (c == 1)
    {
        say(i18n::s.get("core.action.use.stethoscope.self"));
        game_data.last_attacked_character = 0;
        return TurnResult::turn_end;
    }
    if (targets_is_ally_value(c) && target->state() == Character::State::alive)
    {
        game_data.last_attacked_character = 0;
        if (target->flag(CharaFlag::has_been_used_stethoscope))
        {
            target->set_flag(CharaFlag::has_been_used_stethoscope, false);
            say(i18n::s.get("core.action.use.stethoscope.other.stop", *target));
            return TurnResult::turn_end;
        }
        say(i18n::s.get("core.action.use.stethoscope.other.start.text", *target));
        if (target->sex == 1)
        {
            say(i18n::s.get("core.action.use.stethoscope.other.start.female.text", *target));
            say(i18n::s.get("core.action.use.stethoscope.other.start.female.dialog", *target), ColorIndex::blue);
        }
        target->set_flag(CharaFlag::has_been_used_stethoscope, true);
        return TurnResult::turn_end;
    }
    return targets_impossible();
}

TurnResult dresser()
{
    auto& player = cdata.player();
    // Looks through the eight cells around the player for an ally, so that the direction prompt
    // appears only when there is someone else to dress. The player's own cell and cells off the
    // map are skipped.
    bool beside = false;
    for (int dx = -1; dx <= 1; ++dx)
    {
        for (int dy = -1; dy <= 1; ++dy)
        {
            const int x = player.position.x + dx;
            const int y = player.position.y + dy;
            if ((dx == 0 && dy == 0) || x < 0 || y < 0 || x >= cell_data.width() || y >= cell_data.height())
                continue;
            const int plus_one = cell_data.at(x, y).chara_plus_one;
            beside = beside || (plus_one != 0 && cdata[plus_one - 1].is_player_or_ally());
        }
    }
    // With no ally beside, the player is dressed without a question. Otherwise the choice must
    // fall in 1 to 16; a cancelled prompt or an empty cell gives 0 and is refused.
    Character* target = &player;
    if (beside)
    {
        say(i18n::s.get("core.action.use.dresser.prompt"));
        bool cancelled = false;
        target = ask_direction_target(cancelled);
        const int c = target ? targets_cell_value(*target) : 0;
        if (c < 1 || c > 16)
            return targets_impossible();
    }
    screenupdate = -1;
    update_screen();
    change_appearance_equipment(*target);
    // Changing clothes takes no time, so even a finished change ends through `refused()`.
    return refused();
}

TurnResult leash(const ItemRef& leash)
{
    Character* target = ask_spent_use_target("core.action.use.leash.prompt");
    if (!target)
        return spent();
    if (targets_cell_value(*target) == 1)
    {
        say(i18n::s.get("core.action.use.leash.self"));
        animation(8, *target);
        f = 1;
        return spent();
    }
    // A leashed character is released before the roll for resisting, so taking a leash off cannot
    // fail.
    if (target->flag(CharaFlag::is_leashed))
    {
        target->set_flag(CharaFlag::is_leashed, false);
        say(i18n::s.get("core.action.use.leash.other.stop.text", *target));
        say(i18n::s.get("core.action.use.leash.other.stop.dialog", *target), ColorIndex::cyan);
        animation(8, *target);
        f = 1;
        return spent();
    }
    // Only a character who is neither the player nor an ally can resist, one time in five. That is
    // the one path that uses up a leash; a successful one keeps it.
    if (targets_cell_value(*target) > 16 && rnd(5) == 0)
    {
        say(i18n::s.get("core.action.use.leash.other.start.resists", *target));
        leash->modify_number(-1);
        return spent();
    }
    target->set_flag(CharaFlag::is_leashed, true);
    say(i18n::s.get("core.action.use.leash.other.start.text", *target));
    say(i18n::s.get("core.action.use.leash.other.start.dialog", *target), ColorIndex::cyan);
    animation(8, *target);
    f = 1;
    return spent();
}

// Hangs a weakened character who is not an ally on the bag. The map check comes before the prompt
// and costs no time, while a prompt that yields no target spends the turn. The bag is used up only
// at the very end, when every test has passed.
TurnResult sand_bag(const ItemRef& bag)
{
    if (game_data.current_map == 35)
    {
        say(i18n::s.get("core.action.use.sandbag.cannot_use_here"));
        return refused();
    }
    Character* target = ask_spent_use_target("core.action.use.sandbag.prompt");
    if (!target)
        return spent();
    const int c = targets_cell_value(*target);
    // The target must be below a fifth of its maximum, with the division rounded down: for a
    // `max_hp` of 99 the limit is 19, so 19 is refused and 18 is accepted. The player is tested
    // too, and sees the message about oneself only when that weak.
    if (target->hp >= target->max_hp / 5)
    {
        say(i18n::s.get("core.action.use.sandbag.not_weak_enough"));
        return TurnResult::pc_turn_no_advance;
    }
    if (targets_is_ally_value(c))
    {
        say(i18n::s.get("core.action.use.sandbag.ally"));
        return TurnResult::pc_turn_no_advance;
    }
    if (target->flag(CharaFlag::is_hung_on_sand_bag))
    {
        say(i18n::s.get("core.action.use.sandbag.already"));
        return TurnResult::pc_turn_no_advance;
    }
    if (c == 1)
    {
        say(i18n::s.get("core.action.use.sandbag.self"));
        f = 1;
        return spent();
    }
    snd("core.build1");
    target->set_flag(CharaFlag::is_hung_on_sand_bag, true);
    say(i18n::s.get("core.action.use.sandbag.start", *target));
    say(i18n::s.get("core.action.use.leash.other.start.dialog", *target));
    animation(8, *target);
    bag->modify_number(-1);
    f = 1;
    return spent();
}

} // namespace usefn

} // namespace quarn
