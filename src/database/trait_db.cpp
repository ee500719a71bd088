/*
 * Converts a Lua config table into a TraitData record.
 */
#include "database/trait_db.hpp"

#include "database/base_database_impl.hpp"

#include <string>

namespace quarn
{

template class data::BaseDatabase<TraitDB>;
template class data::BaseDatabaseWithLegacyIdTable<TraitDB>;

TraitData TraitDB::convert(const lua::ConfigTable& data, const std::string& id)
{
    const int legacy_id = data.optional_or<int>("legacy_id", -1);
    const int trait_type = data.enum_or("trait_type", lua::LuaEnums::TraitTypeTable, 0);
    // Both bounds are required, as no fallback is named for them; the legacy id falls back to -1
    // and the type to 0.
    const int min = data.required<int>("min");
    const int max = data.required<int>("max");
    return TraitData{data::InstanceId{id}, legacy_id, trait_type, min, max};
}

} // namespace quarn
