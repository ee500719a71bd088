/*
 * Turns one Lua config table into a RaceData record, field by field. The scalar keys are read with
 * fallbacks, so a definition may leave them out, while skills and resistances go through one
 * shared table conversion.
 */
#include "database/race_db.hpp"

#include "database/base_database_impl.hpp"

namespace quarn
{

template class data::BaseDatabase<RaceDB>;

// The fallbacks given here win over the member defaults in RaceData: a definition without
// "ordering" ends up with 30000, not the 0 of the struct.
RaceData RaceDB::convert(const lua::ConfigTable& data, const std::string& id)
{
    RaceData r;
    r.id = data::InstanceId{id};
    r.is_extra = data.optional_or<bool>("is_extra", true);
    r.ordering = data.optional_or<int>("ordering", 30000);
    r.male_image = data.optional_or<int>("male_image", 174);
    r.female_image = data.optional_or<int>("female_image", 174);
    r.breed_power = data.optional_or<int>("breed_power", 500);
    r.min_age = data.optional_or<int>("min_age", 1);
    r.max_age = data.optional_or<int>("max_age", 1);
    r.height = data.optional_or<int>("height", 2);
    r.male_ratio = data.optional_or<int>("male_ratio", 50);
    r.is_made_of_rock = data.optional_or<bool>("is_made_of_rock", false);
    r.melee_attack_type = data.optional_or<int>("melee_attack_type", 0);
    r.special_attack_type = data.optional_or<int>("special_attack_type", 0);
    r.dv_multiplier = data.optional_or<int>("dv_multiplier", 100);
    r.pv_multiplier = data.optional_or<int>("pv_multiplier", 100);
    r.body_parts = data.vector<int>("body_parts");
    r.skills = data::convert_id_number_table(data, "skills");
    r.resistances = data::convert_id_number_table(data, "resistances");
    return r;
}

} // namespace quarn
