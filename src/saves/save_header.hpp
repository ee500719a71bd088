#pragma once

// The header of a save folder, which lets the save list show a saved game
// without loading it. Written with every save in two files side by side:
// header.json (every field) and the one-line header.txt that saves of the
// classic game also carry. Reading prefers header.json.

#include <cstdint>
#include <string>
#include <vector>

#include "app/filesystem.hpp"

namespace quarn
{

extern const std::string vantor_filename; // "header.json"
extern const std::string classic_filename; // "header.txt"

struct SaveHeader
{
    int kind = 1; // 1 from the running game or header.json, 0 header.txt
    std::string folder_name;
    std::string version;
    std::string name;
    std::string alias;
    std::int64_t level = 0;
    std::string race;
    std::string class_name;
    std::string location;
    std::string ingame_time;
    std::int64_t last_played_at = -1;
    std::int64_t play_seconds = 0;

    /// The header of the running game (empty folder name).
    static SaveHeader current_state();

    /// Writes dir/header.txt and dir/header.json of the running game. Each
    /// file replaces the old one whole; a failure throws.
    static void save(const lib::filesystem::path& dir);

    /// header.json when it exists, else header.txt.
    static SaveHeader load(const lib::filesystem::path& dir);
    /// Throws when the file cannot be read or parsed, or a member is
    /// missing or of another type (json5::invalid_type_error).
    static SaveHeader load_vantor(const lib::filesystem::path& dir);
    static SaveHeader load_classic(const lib::filesystem::path& dir);

    /// Whether dir holds header.txt or header.json.
    static bool exists(const lib::filesystem::path& dir);

    /// The texts of the two files.
    std::string to_json_text() const;
    std::string to_classic_text() const;

    /// folder_name + three blanks + version.
    std::string title() const;
    /// The lines the save list shows under the title.
    std::vector<std::string> to_string() const;
};

} // namespace quarn
