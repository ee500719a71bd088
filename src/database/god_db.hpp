/*
 * Declares the record and the global database for the gods' definitions.
 */
#pragma once

// Gods that a character can follow.

#include <string>

#include "database/base_database.hpp"

namespace quarn
{

struct GodData
{
    data::InstanceId id;
    int legacy_id = -1;
};

class GodDB;

// Stands before GodDB is defined, because deriving from the base template instantiates it and the
// traits must be known by then.
template <>
struct data::DatabaseTraits<GodDB>
{
    using DataType = GodData;
    static constexpr const char* type_id = "core.god";
};

class GodDB : public data::BaseDatabaseWithLegacyIdTable<GodDB>
{
public:
    static GodData convert(const lua::ConfigTable& data, const std::string& id);
};

extern GodDB the_god_db;

} // namespace quarn
