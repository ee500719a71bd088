/*
 * Owns the table of replaceable combat steps and fills it, together with the combat seams, with
 * the game's own functions. The table starts with two working defaults, and connect_combat then
 * overwrites single entries in place. The combat_detail helpers below send messages, sounds and
 * popups through these steps and seams, so a replaced entry changes what they do. A reset after
 * connect_combat takes the connected steps out again but leaves the seams as they are.
 */
#include "game/combat/combat_steps.hpp"

#include <algorithm>

#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/character.hpp"
#include "game/combat/attack.hpp"
#include "game/combat/combat_internal.hpp"
#include "game/combat/combat_seams.hpp"
#include "game/combat/targeting.hpp"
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

namespace
{

int& ailment_counter(Character& c, StatusAilment a)
{
    return ailment_field(c, a);
}

// Only the entries set here work without an owner; the rest stay empty, and callers must test them
// before calling.
CombatSteps defaults()
{
    CombatSteps steps;
    steps.status_ailment_heal = [](Character& c, StatusAilment a, int amount) {
        int& counter = ailment_counter(c, a);
        // An amount of 0 means a full cure, not "no change". Otherwise the counter stops at 0: 5
        // healed by 8 gives -3, raised to 0.
        counter = amount == 0 ? 0 : std::max(counter - amount, 0);
    };
    steps.create_item = [](int legacy_id, const Position& at, int count) {
        return itemcreate_map_inv(legacy_id, at, count);
    };
    return steps;
}

} // namespace



CombatSteps& combat_steps()
{
    static CombatSteps steps = defaults();
    return steps;
}

void reset_combat_steps()
{
    // Assigns into the same object, so references obtained from combat_steps() earlier stay valid
    // and see the defaults.
    combat_steps() = defaults();
}



void connect_combat()
{
    combat_seams::colored_message() = [](ColorIndex color, const std::string& text) {
        seams::print_message(text, color);
    };
    // The qualified name is the slot being filled; the unqualified call inside the lambda is the
    // game's own function of the same name.
    combat_seams::is_in_fov() = [](const Character& c) { return is_in_fov(c); };
    combat_seams::chara_refresh() = [](Character& c) { chara_refresh(c); };
    combat_seams::play_sound() = [](const std::string& id) { snd(id); };
    combat_seams::map_type() = [] { return map_data.type; };

    // Only the entries named below are replaced; the others keep whatever they hold at this point.
    auto& steps = combat_steps();
    steps.itemname = [](const ItemRef& item, int number, bool with_article) {
        return itemname(item, number, with_article);
    };
    // Just the answer 1 counts as yes; any other result of the prompt is a no.
    steps.yes_no = [] { return quarn::yes_no() == 1; };
    steps.key_check = [] { return quarn::key_check(); };
    steps.redraw = [] { quarn::redraw(); };
    steps.sound_at = [](const std::string& id, const Position& at, bool allow_duplicate) {
        snd_at(id, at, false, allow_duplicate);
    };
}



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
    combat_seams::print(color, text);
}

void continue_sentence()
{
    Message::instance().continue_sentence = true;
}

void sound_at(const std::string& id, const Position& at, bool allow_duplicate)
{
    if (const auto& f = combat_steps().sound_at)
    {
        f(id, at, allow_duplicate);
    }
    else
    {
        // The fallback knows neither the cell nor `allow_duplicate`, so the sound plays without a
        // position.
        combat_seams::sound(id);
    }
}

void sound(const std::string& id, bool allow_duplicate)
{
    (void)allow_duplicate;
    combat_seams::sound(id);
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
    const auto& popup = combat_steps().add_damage_popup;
    // Without a popup step nothing is drawn, and the colour table is not read.
    if (!popup)
    {
        return;
    }
    // The double modulo keeps the row in 0 to 20 even for a negative colour value: -1 becomes 20.
    const auto row = static_cast<std::size_t>((static_cast<int>(color) % 21 + 21) % 21);
    // The table's components are subtracted from 255, so an entry of 0, 0, 0 gives a white popup.
    popup(text, over.index, 255 - (c_col(0, row) & 0xFF), 255 - (c_col(1, row) & 0xFF),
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
