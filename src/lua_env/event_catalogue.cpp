/*
 * Builds the descriptions of the game's events as constant lists that are made on first use and
 * then live until the program ends. The small functions each describe the event table of one kind
 * of event, and game_events() copies their lists into its entries, so events of one kind show the
 * same fields. The texts are views of string literals and own nothing; a text put together at run
 * time would have to outlive the lists.
 */
#include "lua_env/event_catalogue.hpp"

namespace quarn::lua
{

namespace
{

// Shared by the character events so that their instance texts stay the same word for word.
constexpr std::string_view character_instances =
    "the character's handle and its data id (\"core.putit\")";
constexpr std::string_view item_instances = "the item and its data id (\"core.bread\")";

// The first list is taken by value: the insertion grows a copy, and the shared list it came from
// stays as it was. The added fields follow the base fields in their given order.
std::vector<EventField> with(std::vector<EventField> fields, const std::vector<EventField>& more)
{
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

} // namespace

const std::vector<EventField>& character_event_fields()
{
    static const std::vector<EventField> fields{
        {"chara", "LuaCharacter", "the character (absent when it has no handle)"},
    };
    return fields;
}

const std::vector<EventField>& damage_event_fields()
{
    // Calling character_event_fields() here builds that list first if need be, so the order in
    // which the functions are called does not matter. The result is "chara", "damage", "element",
    // "source".
    static const std::vector<EventField> fields = with(
        character_event_fields(),
        {
            {"damage", "integer", "the hit points of the damage"},
            {"element", "string",
             "the element's name ([Element](#element)); absent when the damage has no element"},
            {"source", "string|LuaCharacter",
             "the attacker's handle, or the name of what did the damage "
             "([DamageSource](#damagesource)); absent when neither is known"},
        });
    return fields;
}

const std::vector<EventField>& map_initialized_event_fields()
{
    // Not built on the character fields, so a handler of this event gets no "chara".
    static const std::vector<EventField> fields{
        {"regenerated", "boolean", "true when the map was generated anew for this entry"},
        {"id", "string", "the id of the map's definition (\"core.vernis\")"},
        {"index", "integer", "the map's number in the area table"},
    };
    return fields;
}

const std::vector<EventField>& item_event_fields()
{
    static const std::vector<EventField> fields{
        {"item", "LuaItem", "the item"},
    };
    return fields;
}

const std::vector<EventField>& dezoz_event_fields()
{
    static const std::vector<EventField> fields{
        {"dezoz", "LuaArea", "the new dungeon's area"},
    };
    return fields;
}

const std::vector<EventDescription>& game_events()
{
    // The entries are filled by position: id, when it fires, event fields, instances, result
    // fields. An empty pair of braces fits any of the last three, so a misplaced one still
    // compiles: the third means no fields, the fourth that handlers cannot be limited to an
    // instance, the fifth that the game reads nothing back. For core.calc_character_damage the
    // result text sets a precedence: with "damage" 5 and "blocked" true, 5 is applied, since
    // "blocked" counts only when "damage" is absent.
    static const std::vector<EventDescription> events{
        {"core.all_mods_loaded",
         "once at start-up, when every mod's `init.lua` has run (before any `api.lua` or "
         "`data.lua`, and before the window shows anything)",
         {},
         {},
         {}},
        {"core.game_initialized",
         "each time a game begins, new or loaded, after its first map is initialised and "
         "before its first turn",
         {},
         {},
         {}},
        {"core.script_loaded",
         "when the start-up script named in the options has run and its map is initialised",
         {},
         {},
         {}},
        {"core.all_turns_finished",
         "when every character on the map has used up its turns of one round",
         {},
         {},
         {}},
        {"core.player_turn_started",
         "at the start of each turn of the player that lets time pass",
         {},
         {},
         {}},
        {"core.map_initialized",
         "as the last step of every map initialisation: each time the player arrives on a map "
         "(also after a save is loaded), and, while a new game is set up, for the map the game "
         "begins on and once for each town whose economy is made, all before the first turn",
         map_initialized_event_fields(),
         {},
         {}},
        {"core.before_map_unload", "when the player leaves a map, before it is unloaded", {}, {}, {}},
        {"core.dezoz_created",
         "when the world map places a new random dungeon",
         dezoz_event_fields(),
         {},
         {}},
        {"core.character_created",
         "when a character slot comes into use: a character is made, placed, copied or revived "
         "and gets a new handle",
         character_event_fields(),
         character_instances,
         {}},
        {"core.character_removed",
         "when a slot is taken by a new character and the old character's handle is dropped",
         character_event_fields(),
         character_instances,
         {}},
        {"core.character_refreshed",
         "at the end of every refresh of a character's figures (equipment, buffs, level)",
         character_event_fields(),
         character_instances,
         {}},
        {"core.character_moved",
         "before a character takes a step",
         character_event_fields(),
         character_instances,
         {{"blocked", "boolean", "true stops the step; the character's turn ends"}}},
        {"core.calc_character_damage",
         "when damage to a character's hit points is worked out, before it is applied",
         damage_event_fields(),
         character_instances,
         {{"damage", "integer", "the damage to apply instead"},
          {"blocked", "boolean",
           "read only when `damage` is absent: true applies no damage at all"}}},
        {"core.character_damaged",
         "right after damage to a character's hit points is applied (the damage applied)",
         damage_event_fields(),
         character_instances,
         {}},
        {"core.character_killed",
         "when damage kills a character, after its death messages and drops",
         damage_event_fields(),
         character_instances,
         {}},
        {"core.item_created",
         "when an item comes into being (its count rises from 0)",
         item_event_fields(),
         item_instances,
         {}},
        {"core.item_removed",
         "when an item goes away (its count falls to 0)",
         item_event_fields(),
         item_instances,
         {}},
    };
    // Callers share this one list by reference, so the views and fields they take from it stay
    // valid.
    return events;
}

} // namespace quarn::lua
