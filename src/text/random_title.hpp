#pragma once

// Invented names and titles: personal names glued from the parts of the
// core mod's name.csv, and titles ("aliases") of characters, weapons and
// parties made of two words of ndata.csv. Both tables are read once at
// start-up in the configured language.
//
//     load_random_name_table(path_of_name_csv);
//     const auto name = random_name();
//     const auto alias = random_title(RandomTitleType::character);

#include <string>
#include <vector>

#include "app/filesystem.hpp"
#include "game/core/enums.hpp"

namespace quarn
{

/// Reads name.csv: the text before the first comma of each line is a first
/// part, the rest a second part. A missing file, a non-empty line without
/// a comma or a table without a first part throws, naming the file.
void load_random_name_table(const lib::filesystem::path& path);
/// Reads ndata.csv: one word a line, its forms in columns 0 to 13 and its
/// category in column 14. A missing file, or a table in which no two rows
/// can make a title, throws, naming the file.
void load_random_title_table(const lib::filesystem::path& path);

/// A new personal name, capitalised in English. When many attempts give
/// no name of a usable length, the table's first part (a warning is
/// logged).
std::string random_name();
/// A title of two words (or of one word with an article). When many
/// attempts give none within 27 units, the table's first word (a warning
/// is logged).
std::string random_title_base(RandomTitleType type);
/// `random_title_base` with the party words added for `party`.
std::string random_title(RandomTitleType type);

/// The encouragement added to the report of `hours` hours of play; empty
/// when the locale has none for that hour.
std::string cheer_up_message(int hours);

/// The loaded tables, for tests: the two name part lists, and the rows of
/// the word table.
const std::vector<std::string>& random_name_parts(int list);
std::vector<std::vector<std::string>>& random_title_rows();

} // namespace quarn
