// Hidden traps and paths: spotting, evading, disarming and springing a
// trap, opening a hidden path, and whether an NPC notices the player.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/random.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/combat/damage.hpp"
#include "game/command/map_commands.hpp"
#include "app/enums.hpp"
#include "game/gather/gather.hpp"
#include "game/state/game_data.hpp"
#include "game/item/enchantment.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/fov.hpp"
#include "game/map/map_data.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/message.hpp"
#include "game/screen/animation.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

namespace
{

// Handles what happens when a character stands on a trap, along with the separate checks for
// hidden paths and for an NPC noticing its target. `proc_trap` drives the trap part: it loads the
// cell's feature into the global `feat`, lets the player spot and disarm, then tries evasion and
// at last springs the trap. The helpers take their input from globals, so the order matters:
// `feat` and `refdiff` must be set before `can_evade_trap`, and `refx` and `refy` before either
// discover function.
constexpr int trap_feat_id = 14;
constexpr int trap_kind_spears = 0;
constexpr int trap_kind_teleport = 3;
constexpr int trap_kind_mine = 7;
constexpr int skill_detection = 159;
constexpr int skill_stealth = 157;
constexpr int skill_disarm_trap = 175;
constexpr int enchantment_prevents_teleport = 22;
constexpr int teleport_tries = 200;

void trap_say(const std::string& text)
{
    seams::print_message(text);
}

// Floating counts only while `gravity` is 0; any other value puts the character back on the ground
// for spears and mines.
bool trap_floats(const Character& chara)
{
    return chara.flag(CharaFlag::is_floating) && chara.gravity == 0;
}

// The springing of a trap that is not evaded, by its kind.
bool spring_trap(Character& chara, int x, int y)
{
    if (chara.is_player())
    {
        refx = x;
        refy = y;
        discover_trap();
        snd("core.trap1");
    }
    efsource = 5;
    const bool seen = is_in_fov(chara);
    if (seen)
        trap_say(i18n::s.get("core.action.move.trap.activate.text", chara));
    const int level = game_data.current_dungeon_level;
    const int kind = feat(2);
    struct Ailment
    {
        int kind;
        const char* key;
        StatusAilment ailment;
    };
    // Kinds 0, 3 and 7 are absent because they are no ailments and have their own branches below.
    // The strength is shared: on level 10 it is 10 * 2 + 100 = 120.
    static constexpr Ailment ailments[] = {
        {1, "core.action.move.trap.activate.poison", StatusAilment::poisoned},
        {2, "core.action.move.trap.activate.sleep", StatusAilment::sleep},
        {4, "core.action.move.trap.activate.blind", StatusAilment::blinded},
        {5, "core.action.move.trap.activate.confuse", StatusAilment::confused},
        {6, "core.action.move.trap.activate.paralyze", StatusAilment::paralyzed},
    };
    for (const auto& entry : ailments)
    {
        if (entry.kind != kind)
            continue;
        if (seen)
            trap_say(i18n::s.get(entry.key));
        status_ailment_damage(chara, entry.ailment, level * 2 + 100);
    }
    if (kind == trap_kind_spears)
    {
        if (seen)
            trap_say(i18n::s.get("core.action.move.trap.activate.spears.text"));
        if (trap_floats(chara))
        {
            if (seen)
                trap_say(i18n::s.get("core.action.move.trap.activate.spears.target_floating", chara));
        }
        else
        {
            // The range grows with the floor: level 10 draws from `rnd_capped(30)`. The spears
            // stay in place, unlike the teleport trap and the mine, which clear the cell.
            damage_hp(chara, rnd_capped(level * 2 + 10), -1, 0, 0);
        }
    }
    if (kind == trap_kind_teleport)
    {
        // The trap is used up before the enchantment is checked, so a prevented teleport removes
        // it too.
        cell_featset(x, y, 0, 0, 0, 0);
        if (enchantment_find(chara, enchantment_prevents_teleport))
        {
            if (seen)
                trap_say(i18n::s.get("core.magic.teleport.prevented"));
            return false;
        }
        for (int k = 0; k < teleport_tries; ++k)
        {
            // Keeps off the map's outer edge: a width of 50 gives 1 to 48. `cell_check` is called
            // for each candidate because `cellaccess` is read as its answer.
            chara.next_position.x = rnd(map_data.width - 2) + 1;
            chara.next_position.y = rnd(map_data.height - 2) + 1;
            cell_check(chara.next_position.x, chara.next_position.y);
            if (cellaccess != 1)
                continue;
            if (seen)
            {
                snd("core.teleport1");
                trap_say(i18n::s.get("core.magic.teleport.disappears", chara));
            }
            // The running activity is dropped, as the character is about to leave the cell where
            // it was started.
            chara.activity.type = 0;
            chara.activity.turns = 0;
            chara.activity.item = nullptr;
            update_screen();
            return true;
        }
        // The failed tries have overwritten `next_position`, so it is put back to the present
        // cell.
        chara.next_position = chara.position;
        return false;
    }
    if (kind == trap_kind_mine)
    {
        Message::instance().txtef(ColorIndex::cyan);
        trap_say(i18n::s.get("core.action.move.trap.activate.mine"));
        BallAnimation{Position{x, y}, 0, 0, 0}.play();
        // The mine is cleared before the damage is dealt, which is 100 to 299 whatever the floor.
        cell_featset(x, y, 0, 0, 0, 0);
        damage_hp(chara, rnd(200) + 100, -1, 0, 0);
    }
    efsource = 0;
    return false;
}

} // namespace



// Two draws are compared and a tie fails. With detection 4 and skill 13 at 10 the first range is
// 60 + 10 + 20 = 90; floor 5 sets 5 * 8 + 60 = 100 against it. Experience is given only on
// success.
bool try_to_reveal(Character& chara)
{
    const int level = game_data.current_dungeon_level;
    if (rnd_capped(chara.skills.level(skill_detection) * 15 + chara.skills.level(13) + 20) >
        rnd_capped(level * 8 + 60))
    {
        chara_gain_exp_detection(chara);
        return true;
    }
    return false;
}



// Mines cannot be evaded, only disarmed or passed over. The player and allies roll against
// `refdiff`; any other character escapes three times in four, whatever its skills.
bool can_evade_trap(Character& chara)
{
    if (feat(2) == trap_kind_mine)
        return false;
    if (chara.is_player_or_ally())
        return rnd_capped(refdiff + 1) < chara.skills.level(skill_detection) * 4 + chara.skills.level(13);
    return rnd(4) != 0;
}



// The same contest as `try_to_reveal`, but harder: floor 5 sets 5 * 12 + 100 = 160 against the
// skill.
bool try_to_disarm_trap(Character& chara)
{
    const int level = game_data.current_dungeon_level;
    if (rnd_capped(chara.skills.level(skill_disarm_trap) * 15 + chara.skills.level(12) + 20) >
        rnd_capped(level * 12 + 100))
    {
        chara_gain_exp_disarm_trap(chara);
        return true;
    }
    return false;
}



void disarm_trap(Character& chara, int x, int y)
{
    cell_featset(x, y, 0, 0, 0, 0);
    // Only followers of this god get materials out of the trap; for others it is just removed.
    if (chara.god != "core.mezoro")
    {
        trap_say(i18n::s.get("core.action.move.trap.disarm.succeed"));
        return;
    }
    trap_say(i18n::s.get("core.action.move.trap.disarm.dismantle"));
    const int pieces = 1 + rnd(3);
    for (int k = 0; k < pieces; ++k)
    {
        // Set again before each of the 1 to 3 pieces, so that no piece depends on what an earlier
        // call left there. On floor 12 the material is picked with 12 and 12 / 5 = 2.
        atxspot = 19;
        const int level = game_data.current_dungeon_level;
        matgetmain(random_material(level, level / 5), 1, 0);
    }
}



// Puts the visible trap tile on the cell, the one `proc_trap` looks for when it decides whether a
// trap is already known.
void discover_trap()
{
    cell_featset(refx, refy, tile_trap, -1, -1, 0);
}



// Both the floor chip and the feature change: the cell becomes tunnel and nothing hidden is left
// on it.
void discover_hidden_path()
{
    cell_data.at(refx, refy).chip = tile_tunnel(0);
    cell_featset(refx, refy, 0, 0, 0, 0);
}



bool try_to_perceive_npc(const Character& watcher, const Character& target)
{
    const int ax = std::abs(target.position.x - watcher.position.x);
    const int ay = std::abs(target.position.y - watcher.position.y);
    // Seven cells along either axis is the limit, and it holds even for a hostile watcher, since
    // hate is tested afterwards.
    if (ax >= 8 || ay >= 8)
        return false;
    if (watcher.hate > 0)
        return true;
    const int d = static_cast<int>(std::sqrt(static_cast<double>(ax * ax + ay * ay)));
    // Distance and stealth widen the target's draw, and the watcher must draw higher. At offsets 3
    // and 4 the distance is 5, so stealth 2 gives 750 + 200 + 151 = 1101; a watcher with skill 13
    // at 10 draws from 750.
    return rnd_capped(d * 150 + target.skills.level(skill_stealth) * 100 + 151) <
        rnd_capped(watcher.skills.level(13) * 60 + 150);
}



TurnResult do_enter_strange_gate()
{
    snd("core.exitmap1");
    // Into the user map, with the current map as the one to come back to.
    const auto& player = cdata.player();
    // The way back is saved while `current_map` and the level still describe this map; the move
    // itself waits for `exit_map`.
    game_data.previous_map = game_data.current_map;
    game_data.previous_dungeon_level = game_data.current_dungeon_level;
    game_data.previous_x = player.position.x;
    game_data.previous_y = player.position.y;
    game_data.destination_map = 35;
    game_data.destination_dungeon_level = 1;
    levelexitby = 2;
    return TurnResult::exit_map;
}



// True only when a teleport trap has put a new cell into `next_position`; a disarmed, evaded or
// otherwise sprung trap gives false.
bool proc_trap(Character& chara)
{
    const int x = chara.position.x;
    const int y = chara.position.y;
    if (x < 0 || y < 0 || x >= cell_data.width() || y >= cell_data.height())
        return false;
    if (cell_data.at(x, y).feat_word == 0)
        return false;
    cell_featread(x, y);
    if (feat(1) != trap_feat_id)
        return false;
    // Floating or immune characters pass a mine before any roll, so it is neither revealed nor
    // used up.
    if (feat(2) == trap_kind_mine &&
        (trap_floats(chara) || chara.flag(CharaFlag::is_immune_to_mine)))
        return false;

    bool visible = feat(0) == tile_trap;
    if (!visible && chara.is_player() && try_to_reveal(chara))
    {
        refx = x;
        refy = y;
        discover_trap();
        visible = true;
    }
    // A known trap is three times easier to evade: floor 10 gives 130, or 43 once visible. This
    // must follow the reveal attempt, so that a trap spotted just now counts.
    refdiff = game_data.current_dungeon_level * 3 + 100;
    if (visible)
        refdiff /= 3;
    // A failed attempt does not spring the trap at once; the evasion roll still follows.
    if (visible && chara.is_player() && chara.skills.level(skill_disarm_trap) != 0)
    {
        if (try_to_disarm_trap(chara))
        {
            disarm_trap(chara, x, y);
            return false;
        }
        trap_say(i18n::s.get("core.action.move.trap.disarm.fail"));
    }
    if (can_evade_trap(chara))
    {
        if (is_in_fov(chara))
            trap_say(i18n::s.get("core.action.move.trap.evade", chara));
        // Evading also shows the player a trap that had stayed hidden until now.
        if (chara.is_player())
        {
            refx = x;
            refy = y;
            discover_trap();
        }
        return false;
    }
    return spring_trap(chara, x, y);
}

} // namespace quarn
