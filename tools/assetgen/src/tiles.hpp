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

    // The tile of a packed sheet under the point (x, y), with only its own
    // pixels. The packed sheets hold trimmed tiles side by side in shelves:
    // each shelf is a band of rows whose tiles share its top row and touch
    // their neighbours left and right, so a tile's true box is a run of
    // columns of one shelf. The shape nearest to the point is taken within
    // its shelf (which frees it of the tiles above and below); a shape wider
    // than a tile (32 columns) is a knot of touching neighbours and is cut
    // where they touch least, and a thin joint between two solid parts is
    // cut as well; loose pieces lying mostly within the tile's columns
    // (shadows, sparkles, a stand) belong to it. Empty when nothing opaque
    // lies within 12 px of the point. `where` receives the tile's rectangle.
    Image tile_at(const std::string& name, int x, int y, Rect* where = nullptr);
    // The top rows of the shelves of a packed sheet, in order, from 0.
    const std::vector<int>& shelves(const std::string& name);
    // Whether the sheet is a plain 32 px grid (each tile in its own cell).
    bool is_grid(const std::string& name);

    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
    std::mutex mutex_;
    std::map<std::string, Image> sheets_;
    std::map<std::string, std::vector<Image>> blobs_;
    std::map<std::string, std::vector<int>> shelves_;
};

} // namespace assetgen
