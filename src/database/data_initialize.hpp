#pragma once

// Data initialisation: at start-up, after the mods' data scripts ran, every
// typed database is filled from the registry in a fixed order, and the
// drawing layer's chip, portrait and asset tables are built from the
// records.

namespace quarn::lua
{
class DataTable;
}

namespace quarn::data
{

/// Fills every database from the registry behind `data_table`; called once
/// per run. An exception of the registry or of the drawing layer ends it.
void initialize(lua::DataTable& data_table);

/// One step of it: fills `db` from the registry and converts every record.
template <class DB>
void load(DB& db, const lua::DataTable& data_table)
{
    db.initialize(data_table);
    db.load_all();
}



// The steps that fill the music, sound, chip, portrait and asset tables
// (database/data_initialize_pictures.cpp), in the order initialize calls
// them.

/// Loads the music database.
void initialize_music_db(lua::DataTable& data_table);
/// Loads the sound database.
void initialize_sound_db(lua::DataTable& data_table);
/// Empties the picture loader's pages before the chip tables are rebuilt.
void clear_loaded_chips();
/// Builds the item chip table from a temporary item chip database.
void initialize_item_chip_table(lua::DataTable& data_table);
/// Builds the character chip table from a temporary character chip
/// database.
void initialize_chara_chip_table(lua::DataTable& data_table);
/// Loads the portrait database, sorts its portraits and builds the
/// portrait table.
void initialize_portrait_table(lua::DataTable& data_table);
/// Builds the map chip table from a temporary map chip database.
void initialize_map_chip_table(lua::DataTable& data_table);
/// Loads the asset database and loads the assets needed at start.
void initialize_asset_table(lua::DataTable& data_table);

} // namespace quarn::data
