#pragma once

// What the text layer reads of the game's records to write a name or a
// place title: a character's name and sight, the player's sight, an area.

#include <string>

namespace quarn::text_facts
{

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
NameFacts name_facts(int cc);

/// The player's sight, from the player's record.
ViewerFacts viewer_facts();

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
AreaFacts area_facts(int area);

} // namespace quarn::text_facts
