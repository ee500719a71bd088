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
// the_asset_db, with the buffer numbers an asset may name and the asset load
// types, is defined beside the asset records (asset_db.cpp).
BlendingRecipeDB the_blending_recipe_db;
BuffDB the_buff_db;
CharacterDB the_character_db;
ClassDB the_class_db;
FishDB the_fish_db;
GodDB the_god_db;
ItemDB the_item_db;
ItemMaterialDB the_item_material_db;
MapDefDB the_mapdef_db;
// the_music_db and the_portrait_db are defined beside their records.
RaceDB the_race_db;
// the_sound_db is defined beside the sound records.
TraitDB the_trait_db;

} // namespace quarn
