/*
 * Converts an ability's Lua table into AbilityData, giving absent fields a default, and
 * instantiates the database templates for AbilityDB.
 */
#include "database/ability_db.hpp"

#include "database/base_database_impl.hpp"

namespace quarn
{

// Explicit instantiation emits the member definitions from base_database_impl.hpp in this source
// file.
template class data::BaseDatabase<AbilityDB>;
template class data::BaseDatabaseWithLegacyIdTable<AbilityDB>;

AbilityData AbilityDB::convert(const lua::ConfigTable& data, const std::string& id)
{
    // The default -1 matches AbilityData's own initialiser; the other numbers default to 0.
    const int legacy_id = data.optional_or<int>("legacy_id", -1);
    const int related_basic_attribute = data.optional_or<int>("related_basic_attribute", 0);
    const int ability_type = data.optional_or<int>("ability_type", 0);
    const int cost = data.optional_or<int>("cost", 0);
    const int range = data.optional_or<int>("range", 0);
    const int difficulty = data.optional_or<int>("difficulty", 0);
    return AbilityData{
        data::InstanceId{id},
        legacy_id,
        related_basic_attribute,
        ability_type,
        cost,
        range,
        difficulty,
    };
}

} // namespace quarn
