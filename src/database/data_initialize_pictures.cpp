#include "database/asset_db.hpp"
#include "database/chip_db.hpp"
#include "database/data_initialize.hpp"
#include "database/music_db.hpp"
#include "database/portrait_db.hpp"
#include "database/sound_db.hpp"
#include "game/draw.hpp"
#include "game/draw_asset.hpp"

// The steps of data initialisation that build the sound, music and picture
// tables. The chip databases live for their step only: the drawing layer
// keeps what it needs of them.

namespace quarn::data
{

void initialize_music_db(lua::DataTable& data_table)
{
    load(the_music_db, data_table);
}

void initialize_sound_db(lua::DataTable& data_table)
{
    load(the_sound_db, data_table);
}

void clear_loaded_chips()
{
    draw_clear_loaded_chips();
}

void initialize_item_chip_table(lua::DataTable& data_table)
{
    ItemChipDB db;
    load(db, data_table);
    initialize_item_chips(db);
}

void initialize_chara_chip_table(lua::DataTable& data_table)
{
    CharaChipDB db;
    load(db, data_table);
    initialize_chara_chips(db);
}

void initialize_portrait_table(lua::DataTable& data_table)
{
    load(the_portrait_db, data_table);
    the_portrait_db.cache_sorted_portrait_table();
    initialize_portraits(the_portrait_db);
}

void initialize_map_chip_table(lua::DataTable& data_table)
{
    MapChipDB db;
    load(db, data_table);
    initialize_map_chips(db);
}

void initialize_asset_table(lua::DataTable& data_table)
{
    load(the_asset_db, data_table);
    init_assets();
}

} // namespace quarn::data
