#pragma once

#include <optional>
#include <string>

#include <boost/filesystem/path.hpp>

namespace quarn
{

/// When an asset's picture is loaded into its buffer.
enum class AssetLoadType : int
{
    /// Only when asked for.
    none = 0,
    /// At start-up; the asset owns its buffer, made at its size.
    buffer = 1,
    /// When asked for; the buffer takes the picture's size.
    buffer_deferred = 2,
    /// At start-up, into the existing buffer.
    startup = 3,
};

/// A named rectangle of an off-screen buffer.
struct AssetData
{
    std::string id;
    int window_id = 3;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int count_x = 1;
    int count_y = 1;
    std::optional<boost::filesystem::path> file;
    AssetLoadType load_type = AssetLoadType::none;
};

} // namespace quarn
