#pragma once

// Abilities: attributes, skills, spells, special actions and resistances
// share one legacy id space; characters keep their levels by legacy id.

#include <string>

#include "database/base_database.hpp"

namespace quarn
{

struct AbilityData
{
    data::InstanceId id;
    int legacy_id = -1;
    /// Legacy id of the basic attribute tied to the ability; 0 for none.
    int related_basic_attribute = 0;
    int ability_type = 0;
    int cost = 0;
    /// Target choice (multiple of 1000) plus the reach in cells.
    int range = 0;
    int difficulty = 0;
};

class AbilityDB;

template <>
struct data::DatabaseTraits<AbilityDB>
{
    using DataType = AbilityData;
    static constexpr const char* type_id = "core.ability";
};

class AbilityDB : public data::BaseDatabaseWithLegacyIdTable<AbilityDB>
{
public:
    static AbilityData convert(const lua::ConfigTable& data, const std::string& id);
};

extern AbilityDB the_ability_db;

} // namespace quarn
