/*
 * Finds the data folder, prints fatal messages and gives the version text.
 */
#include "lua_env/startup_seams.hpp"

#include <iostream>
#include <system_error>

namespace quarn::lua::seam
{

std::filesystem::path data_dir()
{
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // When the link cannot be read, the folder is looked for under the current directory.
    const auto dir = ec ? std::filesystem::current_path() : exe.parent_path();
    return dir / "data";
}

void log_fatal(std::string_view tag, std::string_view text)
{
    std::cerr << "FATAL [" << tag << "] " << text << std::endl;
}

std::string version_short_string()
{
    return "0.7.5";
}

} // namespace quarn::lua::seam
