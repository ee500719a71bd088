#pragma once

// The conversion steps of the save migration (migration.hpp runs them in
// order): step n rewrites the files of a save folder whose layout changed
// between save format n and n + 1.
//
//   15  character files: item references as index + 1, equipment type and
//       item apart
//   16  map files: ten planes of int32 become the cell grid
//   17  character and item records get object ids; per-mod data files go
//   18  item files keep only present slots; characters name items by id
//   19  shop files keep only the 400 slots of the shop's goods
//   20  skill files are folded into the character records
//
// Each step works on the folder in place; the driver gives it a copy of the
// save. Every file is read whole and checked: a file shorter than the
// records a step reads, a map without a usable header, a short skill file
// throws std::runtime_error naming the file. A converted file replaces the
// old one only once written completely.

#include <cstdint>
#include <map>
#include <string>

#include "app/filesystem.hpp"
#include "app/eobject.hpp"

namespace quarn
{

void _update_save_data_15(const lib::filesystem::path& save_dir);
void _update_save_data_16(const lib::filesystem::path& save_dir);
void _update_save_data_17(const lib::filesystem::path& save_dir);
void _update_save_data_18(const lib::filesystem::path& save_dir);
void _update_save_data_19(const lib::filesystem::path& save_dir);
void _update_save_data_20(const lib::filesystem::path& save_dir);

/// Object ids of the items of a format-18 save: file key, then flat item
/// index.
using MigrationItemIdTable =
    std::map<std::string, std::map<std::int64_t, eobject::Id>>;

/// The object id that a format-18 item reference (flat index + 1, 0 for
/// none) of a character file with the given key stands for; the nil id when
/// there is none. References above 1320 name items of the character file's
/// own map, the others global items.
eobject::Id _update_save_data_18_convert_item_index_to_object_id(
    const MigrationItemIdTable& table,
    const std::string& file_key,
    std::int64_t reference);

} // namespace quarn
