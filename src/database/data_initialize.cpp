/*
 * Start-up filling of the databases, run as one straight sequence: the global record databases
 * first, then the picture tables. Nothing here catches, so an exception in one step leaves the
 * earlier databases filled and skips the later ones.
 */
#include "database/data_initialize.hpp"

#include "database/ability_db.hpp"
#include "database/blending_recipe_db.hpp"
#include "database/buff_db.hpp"
#include "database/character_db.hpp"
#include "database/class_db.hpp"
#include "database/fish_db.hpp"
#include "database/god_db.hpp"
#include "database/item_db.hpp"
#include "database/item_material_db.hpp"
#include "database/mapdef_db.hpp"
#include "database/race_db.hpp"
#include "database/trait_db.hpp"

namespace quarn::data
{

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
    // Music and sound have step functions of their own because load needs the complete database
    // type, and this file includes neither of their headers.
    initialize_music_db(data_table);
    load(the_race_db, data_table);
    initialize_sound_db(data_table);
    load(the_trait_db, data_table);

    clear_loaded_chips();
    initialize_item_chip_table(data_table);
    initialize_chara_chip_table(data_table);
    // Unlike the chip steps around it, this one fills a global database that stays available
    // afterwards.
    initialize_portrait_table(data_table);
    initialize_map_chip_table(data_table);
    initialize_asset_table(data_table);
}

} // namespace quarn::data
