#pragma once

#include <functional>

// Where the pictures and sounds read state of subsystems that are filled in
// elsewhere: the current map's header and the area table (maps), the
// tile-id globals of a tileset and the map-effect table (map generation),
// where an item is worn (items), the tiled backgrounds (screen) and the
// sound and music options (configuration). Each
// is a replaceable function object that its owner installs at start-up and
// tests replace; until then each gives the value its comment names.

namespace quarn
{
class Item;
}

namespace quarn::seams
{

/// The fields of the current map's header that the pictures and sounds
/// read.
struct MapHeader
{
    int atlas_number = 0;
    int tileset = 0;
    /// 3 is a town.
    int type = 0;
    /// A music legacy id; 0 for none.
    int bgm = 0;
    /// 1 indoors, 2 outdoors.
    int indoors_flag = 0;
    /// 1 plays the fire ambience.
    int play_campfire_sound = 0;
};

/// Without a map: every field 0.
std::function<MapHeader()>& map_header();

/// The fields of an area record that the music choice reads.
struct AreaRecord
{
    /// 1 world map, 3 town, 4 field, 5 player-owned, 20 to 23 dungeons.
    int type = 0;
    /// The map definition's legacy id.
    int id = 0;
    int deepest_level = 0;
    int has_been_conquered = 0;
};

/// The record of an area id; an id outside the area table raises
/// std::out_of_range. Without an area table: an empty record for every id.
std::function<AreaRecord(int area_id)>& area_record();


/// The body location of a legacy item category: 10000 and 14000 give 5,
/// 12000 1, 16000 4, 18000 9, 19000 8, 20000 3, 22000 7, 24000 10,
/// 25000 11, 32000 6, 34000 2, any other 0.
int equipment_location_of_category(int category);

/// The sound and music options.
struct AudioOptions
{
    bool sound = true;
    /// 0 to 8; 8 plays a record at its own volume.
    int sound_volume = 8;
    bool music = true;
    int music_volume = 8;
    bool stereo_sound = true;
};

/// The sound and music options of the configuration.
AudioOptions audio_options();

} // namespace quarn::seams
