/*
 * Loads a prepared map in two stages, so that a bad file throws before the current map changes.
 * The readers fill a CustomMapFiles from disk and check it; custom_map_read and custom_map_reload
 * then copy it into the global map state. A full read replaces header, grid and map effects, while
 * a reload takes its size from the standing grid and replaces only floor chips and objects.
 */
#include "saves/custom_map.hpp"

#include <boost/filesystem/operations.hpp>

#include "game/state/variables.hpp"
#include "saves/ctrl_file.hpp"
#include "saves/map_record.hpp"
#include "saves/save_checks.hpp"
#include "saves/save_files.hpp"
#include "saves/archive.hpp"

namespace fs = boost::filesystem;

namespace quarn
{

namespace
{

lib::filesystem::path with_ext(const std::string& base, const char* ext)
{
    return lib::filesystem::from_u8string(base + ext);
}

// Expects the header's width and height to be set already, from .idx or by the caller. The size is
// checked before it sizes the tile vector, which therefore holds at most 1000 * 1000 entries.
void read_tiles_and_objects(const std::string& base, CustomMapFiles& files)
{
    const auto w = files.width();
    const auto h = files.height();
    if (w <= 0 || h <= 0 || w > max_map_extent || h > max_map_extent)
    {
        throw std::runtime_error{
            "Damaged map file " + base + ".idx: size " + std::to_string(w) +
            " x " + std::to_string(h) + " is out of range"};
    }
    files.tiles.assign(static_cast<std::size_t>(w) * h, 0);
    load_vec(with_ext(base, ".map"), files.tiles, "Damaged map file");
    try
    {
        // Cells are stored row after row: with width 10, the cell x 3, y 2 is entry 2 * 10 + 3 =
        // 23.
        for (int y = 0; y < h; ++y)
        {
            for (int x = 0; x < w; ++x)
                saves::check_tile(files.tiles[static_cast<std::size_t>(y * w + x)], x, y);
        }
    }
    catch (const serialization::binary::ArchiveError& e)
    {
        throw std::runtime_error{"Damaged map file " + base + ".map: " + e.what()};
    }
    // Zeroed up front, so a map without .obj yields 400 empty rows instead of an error.
    files.objects.assign(400 * 5, 0);
    files.has_objects = fs::exists(with_ext(base, ".obj"));
    if (files.has_objects)
    {
        load_vec(with_ext(base, ".obj"), files.objects, "Damaged map file");
    }
}

// The file keeps the five fields of a row together, while cmapdata takes the field first: entry 13
// is row 2, field 3, and goes to cmapdata(3, 2).
void apply_objects(const CustomMapFiles& files)
{
    cmapdata.allocate_and_clear(5, 400);
    for (int i = 0; i < 400; ++i)
    {
        for (int j = 0; j < 5; ++j)
        {
            cmapdata(j, i) = files.objects[static_cast<std::size_t>(i * 5 + j)];
        }
    }
}

} // namespace



CustomMapFiles read_custom_map_files(const std::string& base)
{
    CustomMapFiles files;
    files.header.assign(100, 0);
    load_vec(with_ext(base, ".idx"), files.header, "Damaged map file");
    // Only the first five words reach the map header.
    quarn_vector1<int> used;
    allocate_and_clear_vector(used, 100);
    for (std::size_t i = 0; i < 5; ++i)
        used(i) = files.header[i];
    try
    {
        saves::check_map_header_words(used);
    }
    catch (const serialization::binary::ArchiveError& e)
    {
        throw std::runtime_error{"Damaged map file " + base + ".idx: " + e.what()};
    }
    read_tiles_and_objects(base, files);
    return files;
}



// Only the two size entries of the header are filled here; the other 98 stay 0 and must not be
// taken for the map's real header.
CustomMapFiles read_custom_map_files(const std::string& base, int width, int height)
{
    CustomMapFiles files;
    files.header.assign(100, 0);
    files.header[0] = width;
    files.header[1] = height;
    read_tiles_and_objects(base, files);
    return files;
}



void custom_map_read(const std::string& base)
{
    const auto files = read_custom_map_files(base);
    apply_objects(files);
    mef.allocate_and_clear(9, 200);
    // Packing first brings mdata in line with the current map_data. Entries 0 to 4 are then
    // overwritten, and the unpack below hands the other header fields back unchanged instead of
    // whatever mdata held before.
    saves::map_pack_header();
    for (int i = 0; i < 100; ++i)
    {
        mdatatmp(i) = files.header[static_cast<std::size_t>(i)];
    }
    for (int i = 0; i < 5; ++i)
    {
        mdata(i) = files.header[static_cast<std::size_t>(i)];
    }
    saves::map_unpack_header();
    mapsync.allocate_and_clear(files.width(), files.height());
    // The grid must have its new size before the chips are loaded into it.
    saves::init_cells(files.width(), files.height());
    saves::load_tile_grid(files.tiles);
}



void custom_map_reload(const std::string& base)
{
    const auto files =
        read_custom_map_files(base, saves::map_width(), saves::map_height());
    apply_objects(files);
    saves::load_tile_grid(files.tiles);
}

} // namespace quarn
