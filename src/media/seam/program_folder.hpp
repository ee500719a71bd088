#pragma once

// TEMPORARY stand-in for app/filesystem.hpp's path function, removed when
// that header lands: the same name and signature.

#include <boost/filesystem/path.hpp>
#include <string_view>

namespace quarn::filesystem
{
// `name` inside the program folder.
boost::filesystem::path path(std::string_view name);
} // namespace quarn::filesystem
