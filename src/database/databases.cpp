// The global databases, constructed empty before `main` in this order and
// destroyed at exit in the reverse order. Each is filled by
// data::initialize.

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

namespace quarn
{

AbilityDB the_ability_db;
// The asset tables and database (the buffer numbers an asset may name, the
// asset load types, the_asset_db) are made here, with the asset records.
BlendingRecipeDB the_blending_recipe_db;
BuffDB the_buff_db;
CharacterDB the_character_db;
ClassDB the_class_db;
FishDB the_fish_db;
GodDB the_god_db;
ItemDB the_item_db;
ItemMaterialDB the_item_material_db;
MapDefDB the_mapdef_db;
// the_music_db and the_portrait_db are made here, with their records.
RaceDB the_race_db;
// the_sound_db is made here, with the sound records.
TraitDB the_trait_db;

} // namespace quarn
