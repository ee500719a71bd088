#pragma once

// The spells and special actions that no ability type describes, run by
// the handler of the effects by id: hexes lifted and items uncursed or
// cursed, restoration and mana, identification and detection, clouds,
// walls, doors, meteors and mines, return, wishes, the four-dimensional
// pocket, harvests and charges, domination, change, vanishing and
// resurrection, and the monsters' swarms, gazes, cheers and finishing
// blows. `connect_spell_effects_by_id` installs one routine per id with
// `set_effect_by_id`; the dispatcher reaches them through `magic`:
//
//     efid = 429; efp = 500; efstatus = 0;
//     magic(player, player); // maps the surroundings
//
// The screens and menus these effects open belong to other subsystems and
// go through `spell_effect_steps()`; an empty step is left out and does
// what its comment says.

#include <functional>

#include "game/item/item.hpp"

namespace quarn
{

class Character;
struct Position;
struct CtrlInventoryResult;

struct SpellEffectSteps
{
    /// The item choice of the inventory menu for the operation in
    /// `invctrl`; empty: nothing is chosen.
    std::function<CtrlInventoryResult()> choose_item;
    /// Asks for a destination and arms the return; empty: nothing is armed.
    std::function<void()> try_to_return;
    /// The self-analysis screen; empty: not shown.
    std::function<void()> screen_analyze_self;
    /// The list of dead allies to revive: the chosen slot, or -1 (empty: -1).
    std::function<int(int mode)> show_hire_menu;
    /// The character gets pregnant; empty: nothing happens.
    std::function<void(Character&)> get_pregnant;
    /// The eater finishes a meal of the item; empty: the item is used up.
    std::function<void(Character& eater, const ItemRef& food)> eating_finish;
    /// The minimap after the map memory changed; empty: not redrawn.
    std::function<void()> update_minimap;
    /// The pause between animation steps (the option "anime.anime_wait");
    /// empty: 0.
    std::function<int()> animation_wait;
    /// Waits so many milliseconds and redraws; empty: no pause.
    std::function<void(int milliseconds)> await_and_redraw;
    /// Animations; empty: nothing is shown.
    std::function<void(const Position&)> swarm_animation;
    std::function<void()> meteor_animation;

    // Every member by name, for the wiring check (app/step_table.hpp).
    template <class V>
    void each(V&& v)
    {
        v("choose_item", choose_item);
        v("try_to_return", try_to_return);
        v("screen_analyze_self", screen_analyze_self);
        v("show_hire_menu", show_hire_menu);
        v("get_pregnant", get_pregnant);
        v("eating_finish", eating_finish);
        v("update_minimap", update_minimap);
        v("animation_wait", animation_wait);
        v("await_and_redraw", await_and_redraw);
        v("swarm_animation", swarm_animation);
        v("meteor_animation", meteor_animation);
    }
};

SpellEffectSteps& spell_effect_steps();

/// The capacity of the four-dimensional pocket at a power.
int four_dimensional_pocket_capacity(int power);

/// Installs the routines of these effects in the handler by id.
void connect_spell_effects_by_id();

/// Installs the game's own screens, menus and animations in the steps.
void connect_spell_effect_steps();

} // namespace quarn
