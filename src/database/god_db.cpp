/*
 * Converts a "core.god" definition, of which only the id and the legacy number, -1 if not given,
 * are kept.
 */
#include "database/god_db.hpp"

#include "database/base_database_impl.hpp"

namespace quarn
{

template class data::BaseDatabase<GodDB>;
template class data::BaseDatabaseWithLegacyIdTable<GodDB>;

GodData GodDB::convert(const lua::ConfigTable& data, const std::string& id)
{
    const int legacy_id = data.optional_or<int>("legacy_id", -1);
    return GodData{data::InstanceId{id}, legacy_id};
}

} // namespace quarn
