#include "startup/data_initialize.hpp"

#include "app/filesystem.hpp"
#include "database/ability_db.hpp"
#include "database/asset_db.hpp"
#include "database/blending_recipe_db.hpp"
#include "database/buff_db.hpp"
#include "database/character_db.hpp"
#include "database/chip_db.hpp"
#include "database/class_db.hpp"
#include "database/fish_db.hpp"
#include "database/god_db.hpp"
#include "database/item_db.hpp"
#include "database/item_material_db.hpp"
#include "database/mapdef_db.hpp"
#include "database/music_db.hpp"
#include "database/portrait_db.hpp"
#include "database/race_db.hpp"
#include "database/sound_db.hpp"
#include "database/trait_db.hpp"
#include "game/draw/draw.hpp"
#include "ui/draw_asset.hpp"
#include "game/map/chip_data.hpp"

namespace quarn::data
{

namespace
{

/// Builds a chip table of the drawing layer from a database that lives for
/// this step only: the drawing layer keeps what it needs of the records.
template <class ChipDB>
void build_chip_table(lua::DataTable& data_table, void (*build)(const ChipDB&))
{
    ChipDB db;
    load(db, data_table);
    build(db);
}

} // namespace

void initialize(lua::DataTable& data_table)
{
    load(the_ability_db, data_table);
    load(the_blending_recipe_db, data_table);
    load(the_buff_db, data_table);
    load(the_character_db, data_table);
    load(the_class_db, data_table);
    load(the_fish_db, data_table);
    load(the_god_db, data_table);
    load(the_item_db, data_table);
    load(the_item_material_db, data_table);
    load(the_mapdef_db, data_table);
    load(the_music_db, data_table);
    load(the_race_db, data_table);
    load(the_sound_db, data_table);
    load(the_trait_db, data_table);

    // The picture tables: the loader's pages are emptied before the chip
    // tables are rebuilt.
    draw_clear_loaded_chips();
    build_chip_table<ItemChipDB>(data_table, initialize_item_chips);
    build_chip_table<CharaChipDB>(data_table, initialize_chara_chips);
    load(the_portrait_db, data_table);
    the_portrait_db.cache_sorted_portrait_table();
    initialize_portraits(the_portrait_db);
    // The map chip table is first read when a map is prepared, which
    // start-up does not do: it is built then, from these definitions and
    // the map sheets of this program folder.
    chip_data.build_before_first_read(data_table, filesystem::dirs::graphic());
    load(the_asset_db, data_table);
    init_assets();
}

} // namespace quarn::data
