#pragma once

#include <string>

namespace quarn
{
namespace lua
{

/// The shape of every mod id: a lower-case ASCII letter, then at least one
/// lower-case letter, digit or underscore. Mod folders are named by it, so
/// an id of another shape could never be found again.
bool has_mod_id_shape(const std::string& id);

/// A mod folder's name: an id of the shape above, a hyphen and a version
/// of three single digits ("my_mod-1.0.0").
bool is_mod_folder_name(const std::string& name);

/// "script" (the start-up script's environment) and "_builtin_" (the
/// program folder in mod file references).
bool is_reserved_mod_id(const std::string& id);

/// An id a new mod may take: of the shape above, a portable file name and
/// not reserved.
bool is_valid_mod_id(const std::string& id);

} // namespace lua
} // namespace quarn
