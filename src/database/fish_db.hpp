#pragma once

// Fish that fishing can catch.

#include <string>

#include "database/base_database.hpp"

namespace quarn
{

struct FishData
{
    data::InstanceId id;
    int legacy_id = -1;
    /// Never picked at random.
    bool no_generate = false;
    int rank = 0;
    /// Weight among the fish of its rank.
    int rarity = 0;
    int difficulty = 0;
    int weight = 1;
    int value = 1;
    /// Legacy id of the item created for a catch.
    int item_id = 618;
};

class FishDB;

template <>
struct data::DatabaseTraits<FishDB>
{
    using DataType = FishData;
    static constexpr const char* type_id = "core.fish";
};

class FishDB : public data::BaseDatabaseWithLegacyIdTable<FishDB>
{
public:
    static FishData convert(const lua::ConfigTable& data, const std::string& id);
};

extern FishDB the_fish_db;

} // namespace quarn
