#include "database/trait_db.hpp"

#include "database/base_database_impl.hpp"

#include <stdexcept>
#include <string>

namespace quarn
{

template class data::BaseDatabase<TraitDB>;
template class data::BaseDatabaseWithLegacyIdTable<TraitDB>;

TraitData TraitDB::convert(const lua::ConfigTable& data, const std::string& id)
{
    const int legacy_id = data.optional_or<int>("legacy_id", -1);
    const int trait_type = data.enum_or("trait_type", lua::LuaEnums::TraitTypeTable, 0);
    const int min = data.required<int>("min");
    const int max = data.required<int>("max");
    // A feat's list shows the name of its next level, so it needs levels
    // from 0 up to at least 1.
    if (trait_type == 0 && (min < 0 || max < 1))
    {
        throw std::runtime_error(
            id + ": a feat needs min 0 or more and max 1 or more (min " + std::to_string(min) +
            ", max " + std::to_string(max) + ")");
    }
    return TraitData{data::InstanceId{id}, legacy_id, trait_type, min, max};
}

} // namespace quarn
