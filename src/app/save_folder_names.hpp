#pragma once

// The names of the save directory's folders that are no saves: a save is
// staged beside its folder and the previous one kept as a backup until the
// new one stands (saves/save_game.hpp).

#include <string>
#include <string_view>

namespace quarn
{

inline constexpr const char* staging_suffix = ".~staging";
inline constexpr const char* backup_suffix = ".~backup";

/// Whether a folder name in the save directory is a staging or backup
/// folder rather than a save.
inline bool is_save_work_folder(const std::string& folder_name)
{
    const auto ends_with = [&](std::string_view suffix) {
        return folder_name.size() >= suffix.size() &&
            folder_name.compare(folder_name.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    return ends_with(staging_suffix) || ends_with(backup_suffix);
}

} // namespace quarn
