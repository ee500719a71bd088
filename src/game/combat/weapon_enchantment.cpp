// What a weapon's enchantments and the ammunition in use do on a hit.

#include <string>

#include "app/random.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/combat/attack.hpp"
#include "game/combat/combat_internal.hpp"
#include "game/combat/damage.hpp"
#include "game/combat/pools.hpp"
#include "game/state/game_data.hpp"
#include "game/magic/magic.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

// Hits in this file can kill, so this is asked again before each step that needs a living target
// instead of once per attack.
bool alive(const Character& c)
{
    return c.state() == Character::State::alive;
}

// The counter is assigned, not added to, so the new length replaces whatever was left of an
// earlier stop.
void time_stops(const Character& attacker, int turns)
{
    combat_detail::say(i18n::s.get("core.action.time_stop.begins", attacker), ColorIndex::cyan);
    game_data.time_stop_turns = turns;
}

// The tag keeps both slashes so that it matches one whole entry of the filter text: "/god/" is not
// found inside a longer word. A match deals a second hit of half `orgdmg`, rounded down, so 31
// gives 15.
void slay(Character& attacker, Character& target, const char* tag)
{
    if (chara_db_get_filter(target.legacy_id).find(tag) == std::string::npos)
    {
        return;
    }
    game_data.damage_message_mode = 1;
    damage_hp(target, orgdmg / 2, attacker.index, 0, 0);
}

// The row picks an entry of `encprocref`: column 0 is the effect cast, column 1 decides who
// receives it and column 5 is the chance out of 100. With a skill level of 20 and a power of 150
// the effect power is 350.
void invoke_spell(Character& attacker, Character& target, int row, int power)
{
    // The range check has to come before the row is cast to an unsigned index.
    if (!alive(target) || row > 25 || row < 0)
    {
        return;
    }
    const auto r = static_cast<std::size_t>(row);
    const int whom = encprocref(1, r);
    Character& chosen = whom == 10000 || whom == 3000 ? attacker : target;
    tlocx = chosen.position.x;
    tlocy = chosen.position.y;
    if (rnd(100) < encprocref(5, r))
    {
        efid = encprocref(0, r);
        efp = attacker.skills.level(attackskill) * 10 + power;
        magic(attacker, chosen);
    }
}

} // namespace



// Reads `orgdmg`, `attackskill` and `ammoproc`, which must already describe the current attack.
// The weapon's enchantments act first in slot order, then the ammunition acts once.
void proc_weapon_enchantments(Character& attacker, Character& target, const ItemRef& weapon)
{
    for (const auto& slot : weapon->enchantments)
    {
        // The first empty slot ends the list; slots behind it are not looked at.
        if (slot.id == 0)
        {
            break;
        }
        enc = slot.id;
        const int p = slot.power;
        if (slot.id < 10000)
        {
            switch (slot.id)
            {
            case 38: {
                // A power of 100 draws from 100 / 25 + 1 = 5. The target loses all of x, while the
                // attacker regains a fifth, which is nothing while x is below 5.
                const int x = rnd_capped(p / 25 + 1) + 1;
                heal_mp(attacker, x / 5);
                if (alive(target))
                {
                    damage_mp(target, x);
                }
                break;
            }
            case 37:
                if (rnd(66) == 0)
                {
                    event_add(18, attacker.index, 0);
                }
                break;
            case 36: {
                const int x = rnd_capped(p / 50 + 1) + 1;
                heal_sp(attacker, x);
                damage_sp(target, x / 2);
                break;
            }
            case 40:
                // A stop already running is not restarted here. A power of 250 gives 250 / 100 + 2
                // = 4 turns.
                if (game_data.time_stop_turns == 0 && rnd(25) == 0)
                {
                    time_stops(attacker, p / 100 + 2);
                }
                break;
            case 61: slay(attacker, target, "/god/"); break;
            case 58: slay(attacker, target, "/undead/"); break;
            case 57: slay(attacker, target, "/dragon/"); break;
            default: break;
            }
            continue;
        }
        // Larger ids pack two numbers: 70052 splits into kind 7 and sub 52.
        const int kind = slot.id / 10000;
        const int sub = slot.id % 10000;
        if (kind == 7)
        {
            if (orgdmg > 1)
            {
                ele = sub;
                if (alive(target))
                {
                    game_data.damage_message_mode = 1;
                    // With `orgdmg` 40 and power 200 the roll is drawn from 40 * 300 / 1000 + 1 =
                    // 13, and 5 is added.
                    damage_hp(
                        target,
                        rnd_capped(orgdmg * (p + 100) / 1000 + 1) + 5,
                        attacker.index,
                        sub,
                        p / 2 + 100);
                }
            }
        }
        else if (kind == 8)
        {
            invoke_spell(attacker, target, sub, p);
        }
    }

    if (ammoproc == 4)
    {
        time_stops(attacker, 4);
    }
    // The enchantments above may have killed the target already, so it is checked once more.
    if (ammoproc == 3 && alive(target))
    {
        game_data.damage_message_mode = 1;
        // Multiplying before dividing keeps the fraction: 20 * 2 / 3 is 13, while 2 / 3 taken
        // first would be 0.
        damage_hp(
            target,
            orgdmg * 2 / 3,
            attacker.index,
            50 + rnd(11),
            attacker.skills.level(attackskill) * 10 + 100);
    }
}

} // namespace quarn
