#pragma once

// Where the text layer reads from other subsystems: the key waits of the
// input layer, the characters a name is given to and the area records.
// Each is a replaceable function object whose default asks the subsystem;
// tests install fakes.

#include <functional>
#include <string>

namespace quarn::text_seams
{

/// Waits until the confirm or cancel key is pressed (the input layer's
/// wait_key_pressed(true)).
std::function<void()>& wait_key_pressed();

/// What a display name needs of a character slot.
struct NameFacts
{
    std::string name;
    /// In the player's field of view this pass.
    bool in_fov = false;
    bool has_own_name = false;
    bool is_invisible = false;
    int wetness = 0;
};

/// What a display name needs of the player.
struct ViewerFacts
{
    int blindness = 0;
    bool can_see_invisible = false;
};

/// The facts of slot `cc` (1 to 244), from its character record.
std::function<NameFacts(int cc)>& name_facts();

/// What `name_facts` gives unless replaced: the facts of the record itself.
NameFacts name_facts_of_record(int cc);

/// The player's sight, from the player's record.
std::function<ViewerFacts()>& viewer_facts();

/// What the place titles need of an area record.
struct AreaFacts
{
    /// The map definition's legacy id (8 random dungeon, 13 quest map).
    int id = 0;
    /// The map type (20 to 23 are the dungeon kinds).
    int type = 0;
    int dungeon_prefix = 0;
    int danger_level = 0;
    bool is_hidden_in_world_map = false;
};

/// The facts of area `area` (0 to 499), from the world's area records.
std::function<AreaFacts(int area)>& area_facts();

/// Whether the current map shows its floor count in its name (the map
/// records' property query).
std::function<bool()>& map_shows_floor_count_in_name();

} // namespace quarn::text_seams
