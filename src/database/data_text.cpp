#include "database/data_text.hpp"

namespace quarn::data
{

namespace
{
std::string data_text_key(
    const std::string& prototype_id,
    const std::string& instance_id,
    const std::string& property)
{
    return prototype_id + "#" + instance_id + "." + property;
}
} // namespace

// The localisation store answers these once it is in place; until then no
// data entry has a text.
std::optional<std::string> data_text_optional(
    const std::string&,
    const std::string&,
    const std::string&)
{
    return std::nullopt;
}

std::string data_text(
    const std::string& prototype_id,
    const std::string& instance_id,
    const std::string& property)
{
    if (auto text = data_text_optional(prototype_id, instance_id, property))
    {
        return std::move(*text);
    }
    return "<Unknown ID: " + data_text_key(prototype_id, instance_id, property) + ">";
}

} // namespace quarn::data
