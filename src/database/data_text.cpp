/*
 * Looks up localised texts of data entries by passing the three parts of the key on to the global
 * store i18n::s; the two functions differ only in how they report a missing text.
 */
#include "database/data_text.hpp"

#include "i18n/i18n.hpp"

namespace quarn::data
{

std::optional<std::string> data_text_optional(
    const std::string& prototype_id,
    const std::string& instance_id,
    const std::string& property)
{
    return i18n::s.get_data_text_optional(prototype_id, instance_id, property);
}

std::string data_text(
    const std::string& prototype_id,
    const std::string& instance_id,
    const std::string& property)
{
    return i18n::s.get_data_text(prototype_id, instance_id, property);
}

} // namespace quarn::data
