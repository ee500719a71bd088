#pragma once

// Stand-ins for the program core's path, logger and version helpers, used by
// the Lua environment until those land; each names the helper it stands for
// and goes away when the environment switches to it.

#include <filesystem>
#include <string>
#include <string_view>

namespace quarn::lua::seam
{

/// Stands for `filesystem::dirs::data()`: the "data" folder beside the
/// executable.
std::filesystem::path data_dir();

/// Stands for `log::fatal(tag) << text`.
void log_fatal(std::string_view tag, std::string_view text);

/// Stands for `latest_version.short_string()`.
std::string version_short_string();

} // namespace quarn::lua::seam
