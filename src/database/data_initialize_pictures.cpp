#include "database/data_initialize.hpp"

// The steps of data initialisation that build the sound, music and picture
// tables. Each stays empty until its record type and drawing table are in
// place.

namespace quarn::data
{

// Loads the_music_db (a copy of the data table, then load_all).
void initialize_music_db(lua::DataTable&)
{
}

// Loads the_sound_db (a copy of the data table, then load_all).
void initialize_sound_db(lua::DataTable&)
{
}

// draw_clear_loaded_chips(): empties the picture loader's pages.
void clear_loaded_chips()
{
}

// A temporary ItemChipDB, loaded, handed to initialize_item_chips, then
// destroyed.
void initialize_item_chip_table(lua::DataTable&)
{
}

// A temporary CharaChipDB, loaded, handed to initialize_chara_chips, then
// destroyed.
void initialize_chara_chip_table(lua::DataTable&)
{
}

// Loads the_portrait_db, calls its cache_sorted_portrait_table(), then
// initialize_portraits(the_portrait_db).
void initialize_portrait_table(lua::DataTable&)
{
}

// A temporary MapChipDB, loaded, handed to initialize_map_chips, then
// destroyed.
void initialize_map_chip_table(lua::DataTable&)
{
}

// Loads the_asset_db, then init_assets() loads the assets of the load
// types "buffer" and "startup".
void initialize_asset_table(lua::DataTable&)
{
}

} // namespace quarn::data
