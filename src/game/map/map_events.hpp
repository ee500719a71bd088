#pragma once

// The standing events of particular maps and what the player senses on
// stepping onto a cell. `map_proc_special_events` runs before each action
// of the player: the raiders of the festival town, a conquer quest's
// reinforcements, the kamikaze attack on the port's lowest floor, the heat
// of the fire map, the jail, the shelter during a storm and the chatter of
// museums and shops. `sense_map_feats_on_move` runs after every step and
// tells the player of the items, the ground (with footprints and footstep
// sounds), the stairs, entrances, buildings, material spots and plants.
// It calls the characters, combat, the quests, the cell operations, the
// texts of cells and places, the sounds and the help through the table of
// steps below.
//
//     map_proc_special_events();          // the player is about to act
//     sense_map_feats_on_move(player);    // the player stepped

#include <functional>
#include <string>

namespace quarn
{

class Character;

/// The kamikaze attack's turn on which the stairs out appear.
inline constexpr int kamikaze_attack_stairs_turn = 250;

struct MapEventSteps
{
    /// Resets the creation filter and creates a character of `id` at (x, y)
    /// (-3: at random); null when none was made.
    std::function<Character*(int id, int x, int y, int level)> create_chara;
    std::function<bool(Character&, int amount, int source)> damage_hp;
    /// Prints a localised text in a colour index (0 none).
    std::function<void(const std::string& text, int color)> message;
    std::function<void(const std::string& id)> play_sound;
    std::function<void(int topic)> maybe_show_ex_help;
    std::function<void()> quest_update_journal_msg;
    /// The player's meal from the shelter's stores. Empty: no message.
    std::function<void(Character&)> show_eating_message;
    /// The autopick rules on the items underfoot.
    std::function<void()> proc_autopick;
    /// The items on a cell, a place's name with its description and a
    /// building's description.
    std::function<std::string(int x, int y)> txtitemoncell;
    std::function<std::string(int area)> mapname;
    std::function<std::string(int a, int b)> txtbuilding;
    /// Footstep sounds on snow and on the world map's ground.
    std::function<void(int n)> sound_footstep;
    std::function<void(int n)> sound_footstep2;
    /// The walking pace below which a step is not a run: start_run_wait x
    /// walk_wait of the input options.
    std::function<int()> walk_pace;

    // Every member by name, for the wiring check (app/step_table.hpp).
    template <class V>
    void each(V&& v)
    {
        v("create_chara", create_chara);
        v("damage_hp", damage_hp);
        v("message", message);
        v("play_sound", play_sound);
        v("maybe_show_ex_help", maybe_show_ex_help);
        v("quest_update_journal_msg", quest_update_journal_msg);
        v("show_eating_message", show_eating_message);
        v("proc_autopick", proc_autopick);
        v("txtitemoncell", txtitemoncell);
        v("mapname", mapname);
        v("txtbuilding", txtbuilding);
        v("sound_footstep", sound_footstep);
        v("sound_footstep2", sound_footstep2);
        v("walk_pace", walk_pace);
    }
};

/// The table, set to its defaults on first use.
MapEventSteps& map_event_steps();
void reset_map_event_steps();

void map_proc_special_events();
void sense_map_feats_on_move(Character& chara);

} // namespace quarn
