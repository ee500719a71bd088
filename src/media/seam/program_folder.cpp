// TEMPORARY: see program_folder.hpp.
#include "media/seam/program_folder.hpp"

#include <boost/filesystem/operations.hpp>
#include <string>

namespace quarn::filesystem
{
boost::filesystem::path path(std::string_view name)
{
    // The link names the running executable, so the result does not depend on the current working
    // directory.
    const auto exe = boost::filesystem::read_symlink("/proc/self/exe");
    return exe.parent_path() / std::string{name};
}
} // namespace quarn::filesystem
