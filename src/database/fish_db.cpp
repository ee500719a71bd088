/*
 * Converts a "core.fish" definition into a FishData record; every field but the id has a default.
 */
#include "database/fish_db.hpp"

#include "database/base_database_impl.hpp"

namespace quarn
{

// Explicit instantiation does not emit the members of base classes, so each of the two templates
// needs its own line.
template class data::BaseDatabase<FishDB>;
template class data::BaseDatabaseWithLegacyIdTable<FishDB>;

FishData FishDB::convert(const lua::ConfigTable& data, const std::string& id)
{
    FishData r;
    r.id = data::InstanceId{id};
    r.legacy_id = data.optional_or<int>("legacy_id", -1);
    r.no_generate = data.optional_or<bool>("no_generate", false);
    r.rank = data.optional_or<int>("rank", 0);
    r.rarity = data.optional_or<int>("rarity", 0);
    r.difficulty = data.optional_or<int>("difficulty", 0);
    r.weight = data.optional_or<int>("weight", 1);
    r.value = data.optional_or<int>("value", 1);
    // A fish that names no item is caught as item 618.
    r.item_id = data.optional_or<int>("item_id", 618);
    return r;
}

} // namespace quarn
