// Access to the tile art of the installed tile package: whole sheets,
// 32 px grid cells and the packed sprites of the irregular sheets.
#pragma once

#include "image.hpp"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace assetgen
{

class TileLibrary
{
public:
    explicit TileLibrary(std::string dir) : dir_(std::move(dir)) {}

    const Image& sheet(const std::string& name);
    // The 32 x 32 cell (col, row) of a grid sheet.
    Image grid(const std::string& name, int col, int row);
    // The sprites of a region of a packed sheet, found as connected
    // opaque areas and returned in reading order (bands of 32 rows, then x).
    const std::vector<Image>& blobs(const std::string& name, Rect region);

    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
    std::mutex mutex_;
    std::map<std::string, Image> sheets_;
    std::map<std::string, std::vector<Image>> blobs_;
};

} // namespace assetgen
