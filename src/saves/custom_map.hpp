#pragma once

// Reader of the custom map files: the prepared maps of the program's map/
// folder, each three files beside each other with one base path:
//
//     <base>.idx  header: 100 int32; entries 0 to 4 are the map's width,
//                 height, atlas number, next regenerate date and down-stair
//                 cell (x + y * 1000); the rest is kept in `mdatatmp`
//     <base>.map  width * height int32 chip ids, row after row
//     <base>.obj  optional: 400 rows of 5 int32, one placed object a row
//                 (kept in `cmapdata`)
//
// Map generation builds maps from these; the save code reaches them through
// ctrl_file(custom_map_read) and ctrl_file(custom_map_reload) with the base
// path in `fmapfile`.
//
// Every file is checked: .idx and .map are required and must have exactly
// their size, a width or height outside 1 to max_map_extent is refused, and
// a failure throws std::runtime_error naming the file before the current
// map changes.

#include <string>
#include <vector>

#include "app/filesystem.hpp"

namespace quarn
{

struct CustomMapFiles
{
    std::vector<int> header; // the 100 entries of .idx
    std::vector<int> tiles; // width * height chip ids
    std::vector<int> objects; // 400 * 5 entries of .obj, all 0 without one
    bool has_objects = false;

    int width() const
    {
        return header.at(0);
    }
    int height() const
    {
        return header.at(1);
    }
};

/// Reads and checks the three files of a custom map without touching any
/// game state. With `known_size` (width, height) the .idx file is not read
/// and the .map file must hold that grid.
CustomMapFiles read_custom_map_files(const std::string& base);
CustomMapFiles read_custom_map_files(const std::string& base, int width, int height);

/// The whole custom map: cmapdata and mef cleared, the header into
/// `mdatatmp`, `mdata` 0 to 4 and the map header, mapsync sized, the cell
/// grid made anew with the floor chips of .map, the objects into cmapdata.
void custom_map_read(const std::string& base);

/// Floor chips and objects only, for a map that already stands; its size,
/// header, effects and mapsync stay as they were.
void custom_map_reload(const std::string& base);

} // namespace quarn
