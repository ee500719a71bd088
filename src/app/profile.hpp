#pragma once

// Profiles: one player's configuration, saves, scripts and screenshots, in
// the folder profile/<id>/ of the program folder.

#include <string>

#include "app/filesystem.hpp"

namespace quarn::profile
{

// The text of script/console.lua in a new profile.
extern const char* const console_script_text;

// One or more ASCII letters, digits or underscores, and not a reserved
// device name.
bool is_valid_id(const std::string& id);
// "default", the profile used when none is named.
bool is_reserved_id(const std::string& id);
bool exists(const std::string& id);
lib::filesystem::path get_dir_for(const std::string& id);

class ProfileManager
{
public:
    static ProfileManager& instance();

    // Selects the profile for this run, creating it when missing. An invalid
    // id throws std::runtime_error.
    void init(const std::string& id);
    // Creates the profile's folder, its script/ folder and
    // script/console.lua. Makes profile/ first when it is missing.
    void create(const std::string& id);
    // Makes the profile the selected one.
    void load(const std::string& id);
    // "profile_<n>" for the lowest n of at least 1 whose name no entry of
    // profile/ takes (a folder, a file or a link, even a dangling one).
    std::string generate_new_id();
    // Removes the profile's folder with everything in it. An invalid id
    // throws std::runtime_error.
    void delete_(const std::string& id);

private:
    ProfileManager() = default;
};

} // namespace quarn::profile
