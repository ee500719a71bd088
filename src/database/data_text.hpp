#pragma once

// The localised texts of data entries ("<prototype>#<id>.<property>").

#include <optional>
#include <string>

namespace quarn::data
{

/// The text, or the localisation store's "<Unknown ID: key>" marker.
std::string data_text(
    const std::string& prototype_id,
    const std::string& instance_id,
    const std::string& property);

/// The text, or nothing.
std::optional<std::string> data_text_optional(
    const std::string& prototype_id,
    const std::string& instance_id,
    const std::string& property);

} // namespace quarn::data
