#pragma once

// Races of characters; they have no legacy ids.

#include <string>
#include <unordered_map>
#include <vector>

#include "database/base_database.hpp"

namespace quarn
{

struct RaceData
{
    data::InstanceId id;
    /// Offered in the extra list of character making.
    bool is_extra = true;
    int ordering = 0;
    int male_image = 0;
    int female_image = 0;
    int breed_power = 0;
    int min_age = 0;
    int max_age = 0;
    int height = 0;
    /// Percentage of new characters that are male.
    int male_ratio = 0;
    bool is_made_of_rock = false;
    int melee_attack_type = 0;
    int special_attack_type = 0;
    int dv_multiplier = 0;
    int pv_multiplier = 0;
    /// Kinds of the body's equipment slots, in order.
    std::vector<int> body_parts;
    /// "core.ability" id to the starting level.
    std::unordered_map<data::InstanceId, int> skills;
    std::unordered_map<data::InstanceId, int> resistances;
};

class RaceDB;

template <>
struct data::DatabaseTraits<RaceDB>
{
    using DataType = RaceData;
    static constexpr const char* type_id = "core.race";
};

class RaceDB : public data::BaseDatabase<RaceDB>
{
public:
    static RaceData convert(const lua::ConfigTable& data, const std::string& id);
};

extern RaceDB the_race_db;

} // namespace quarn
