#pragma once

// Classes of characters; they have no legacy ids.

#include <string>
#include <unordered_map>

#include "database/base_database.hpp"

namespace quarn
{

struct ClassData
{
    data::InstanceId id;
    int ordering = 0;
    /// Offered in the extra list of character making.
    bool is_extra = true;
    int item_type = 0;
    int equipment_type = 0;
    /// Character chips of the class's figures; 0 when it has none.
    int male_image = 0;
    int female_image = 0;
    /// "core.ability" id to the starting level.
    std::unordered_map<data::InstanceId, int> skills;
};

class ClassDB;

template <>
struct data::DatabaseTraits<ClassDB>
{
    using DataType = ClassData;
    static constexpr const char* type_id = "core.class";
};

class ClassDB : public data::BaseDatabase<ClassDB>
{
public:
    static ClassData convert(const lua::ConfigTable& data, const std::string& id);
};

extern ClassDB the_class_db;

} // namespace quarn
