/*
 * Turns a "core.class" definition into a ClassData record, giving numbers and flags that the
 * definition leaves out a default, so that a sparse definition still converts.
 */
#include "database/class_db.hpp"

#include "database/base_database_impl.hpp"

namespace quarn
{

// Emits the template's members in this file, the one that includes their implementation header.
template class data::BaseDatabase<ClassDB>;

ClassData ClassDB::convert(const lua::ConfigTable& data, const std::string& id)
{
    ClassData r;
    r.id = data::InstanceId{id};
    r.ordering = data.optional_or<int>("ordering", 0);
    r.is_extra = data.optional_or<bool>("is_extra", true);
    r.item_type = data.optional_or<int>("item_type", 0);
    r.equipment_type = data.optional_or<int>("equipment_type", 0);
    r.male_image = data.optional_or<int>("male_image", 0);
    r.female_image = data.optional_or<int>("female_image", 0);
    r.skills = data::convert_id_number_table(data, "skills");
    return r;
}

} // namespace quarn
