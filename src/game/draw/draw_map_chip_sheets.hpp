#pragma once

// The map chip table built from its database with the map sheets (map0.bmp
// to map2.bmp) of a given folder: the data layer builds it so when the
// table is first read, with the sheets of the program folder of the data
// initialisation.

#include <boost/filesystem/path.hpp>

namespace quarn
{

class MapChipDB;

void initialize_map_chips(const MapChipDB& db, const boost::filesystem::path& sheet_folder);

} // namespace quarn
