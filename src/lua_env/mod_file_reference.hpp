#pragma once

#include <string>

#include "app/filesystem.hpp"

namespace quarn
{
namespace lua
{

/// A file named by a mod: "<" mod id ">/" and a path inside that mod.
struct ModFileReference
{
    std::string mod_id;
    /// The path after "<id>/", with every "<LANGUAGE>" replaced.
    std::string relative_path;
};

/// Splits a mod file reference; every "<LANGUAGE>" of the path becomes
/// `language`. Throws std::runtime_error "Invalid filepath syntax: " and the
/// text when it is not of that form.
ModFileReference parse_mod_file_reference(
    const std::string& text,
    const std::string& language);

/// `base` joined with the reference's path. The path comes from data, so
/// it must stay inside `base`: an absolute path, a ".." part, or a path whose
/// existing folder lies elsewhere (through a link) throws
/// std::runtime_error naming the reference `text`.
///
/// With `top_folders_may_be_links`, the first folder of the path (for the
/// program folder: "graphic", "sound" ...) may itself be a link to a folder
/// elsewhere; the path must then stay inside where that folder resolves to.
lib::filesystem::path join_inside_mod_folder(
    const lib::filesystem::path& base,
    const ModFileReference& reference,
    const std::string& text,
    bool top_folders_may_be_links = false);

} // namespace lua
} // namespace quarn
