/*
 * Gives the combat sources their small shared helpers: coloured messages, sounds, Lua events,
 * fighting-style bits, the damage popup and the interruption of activities. The calls here go
 * straight to the engine's own functions. The one piece of state is the first half of a blow's
 * sentence: hold_blow stores both forms before the damage is known, and say_held_blow later prints
 * the one that fits the outcome.
 */
#include "game/combat/combat_internal.hpp"

#include <algorithm>
#include <utility>

#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/character.hpp"
#include "game/combat/attack.hpp"
#include "game/combat/targeting.hpp"
#include "ui/hud.hpp"
#include "game/state/game_data.hpp"
#include "game/map/fov.hpp"
#include "game/map/map_data.hpp"
#include "media/hsp_routines.hpp"
#include "game/item/item_create.hpp"
#include "game/item/item_name.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "input/input_prompts.hpp"
#include "lua_env/event_manager.hpp"
#include "lua_env/event_result.hpp"
#include "lua_env/lua_env.hpp"
#include "text/message.hpp"
#include "ui/prompt.hpp"

namespace quarn
{

namespace combat_detail
{

std::optional<lua::EventResult> fire_event(const lua::BaseEvent& event)
{
    if (!lua::lua)
    {
        return std::nullopt;
    }
    return lua::lua->get_event_manager().trigger(event);
}

void say(const std::string& text, ColorIndex color)
{
    seams::print_message(text, color);
}

void continue_sentence()
{
    Message::instance().continue_sentence = true;
}

namespace
{

struct HeldBlow
{
    std::string harmful;
    std::string harmless;
    // Only this flag tells whether a half waits; the two strings keep their old text after it is
    // printed.
    bool held = false;
};

HeldBlow held_blow;

} // namespace

void hold_blow(std::string harmful, std::string harmless)
{
    // A blow held before the last one was spoken replaces it, so at most one half waits.
    held_blow = {std::move(harmful), std::move(harmless), true};
}

void say_held_blow(bool harmless)
{
    if (!held_blow.held)
    {
        return;
    }
    // Cleared on the first print, so a later call for the same blow, such as the one in end_dmghp,
    // prints nothing.
    held_blow.held = false;
    say(harmless ? held_blow.harmless : held_blow.harmful);
}

void sound_at(const std::string& id, const Position& at, bool allow_duplicate)
{
    snd_at(id, at, false, allow_duplicate);
}

void sound(const std::string& id, bool allow_duplicate)
{
    (void)allow_duplicate;
    snd(id);
}

bool wears_shield(const Character& c)
{
    return (c.combat_style & 1) != 0;
}

bool two_handed(const Character& c)
{
    return (c.combat_style & 2) != 0;
}

bool dual_wielding(const Character& c)
{
    return (c.combat_style & 4) != 0;
}

int now_hours()
{
    return game_data.date.hours();
}

void damage_popup(const std::string& text, const Character& over, ColorIndex color)
{
    // Wraps any colour value into rows 0 to 20, negatives included: for -1, -1 % 21 is -1, and (-1
    // + 21) % 21 gives row 20.
    const auto row = static_cast<std::size_t>((static_cast<int>(color) % 21 + 21) % 21);
    add_damage_popup(text, over.index, 255 - (c_col(0, row) & 0xFF), 255 - (c_col(1, row) & 0xFF),
          255 - (c_col(2, row) & 0xFF), 255);
}

void rowact_check(Character& c)
{
    if (c.activity.type != 0 && c.activity.type != 3)
    {
        c.activity_interrupted = 1;
    }
}

} // namespace combat_detail

} // namespace quarn
