#pragma once

#include <optional>
#include <string>

#include <boost/filesystem/path.hpp>

namespace quarn::lua
{
class ConfigTable;
}

namespace quarn::data
{

/// Where a chip's or portrait's picture lies: a place in the shared sheet,
/// or a picture file of a mod (the file holds the picture alone).
struct PictureSource
{
    int x = 0;
    int y = 0;
    /// The table's "width" and "height" when they are numbers.
    std::optional<int> width;
    std::optional<int> height;
    std::optional<boost::filesystem::path> file;
};

/// Reads the required field "source": a table gives "x" and "y" (and, as
/// optional numbers, "width" and "height") in the sheet; any other value is
/// a mod file reference, which must name an existing file ("<id>: Image
/// file doesn't exist: <path>" otherwise).
PictureSource read_picture_source(const lua::ConfigTable& data, const std::string& id);

/// Resolves a mod file reference that must name an existing file; throws
/// "<id>: <what> file doesn't exist: <path>" otherwise.
boost::filesystem::path resolve_existing_file(const std::string& reference, const std::string& id, const char* what);

} // namespace quarn::data
