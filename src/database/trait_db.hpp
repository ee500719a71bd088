#pragma once

// Traits: feats, mutations, natural traits and ether diseases.

#include <string>

#include "database/base_database.hpp"

namespace quarn
{

struct TraitData
{
    data::InstanceId id;
    int legacy_id = -1;
    /// A TraitType value.
    int trait_type = 0;
    int min = 0;
    int max = 0;
};

class TraitDB;

template <>
struct data::DatabaseTraits<TraitDB>
{
    using DataType = TraitData;
    static constexpr const char* type_id = "core.trait";
};

class TraitDB : public data::BaseDatabaseWithLegacyIdTable<TraitDB>
{
public:
    static TraitData convert(const lua::ConfigTable& data, const std::string& id);
};

extern TraitDB the_trait_db;

} // namespace quarn
