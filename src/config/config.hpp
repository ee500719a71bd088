#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/config_mirror.hpp"
#include "app/filesystem.hpp"

namespace quarn
{

// The option's current value, asked of the option object each time. Defined
// for bool, int and std::string. A Lua error of the option object (such as
// an unknown key) comes out as the binding layer's error.
template <typename T>
T config_get(const std::string& key);

// Gives the option a value; its setter, if any, runs before this returns.
template <typename T>
void config_set(const std::string& key, const T& value);

extern template bool config_get<bool>(const std::string&);
extern template int config_get<int>(const std::string&);
extern template std::string config_get<std::string>(const std::string&);
extern template void config_set<bool>(const std::string&, const bool&);
extern template void config_set<int>(const std::string&, const int&);
extern template void config_set<std::string>(const std::string&, const std::string&);

// A loaded mod whose folder may hold a configuration schema.
struct ModWithOptions
{
    std::string id;
    // None for a mod made from a script.
    std::optional<lib::filesystem::path> folder;
};

// The loaded mods in load order, for their schemas.
std::vector<ModWithOptions> loaded_mods_with_options();

// Loads "config-schema.lua" of every loaded mod that has one. A faulty
// schema comes out as the binding layer's error.
void config_load_all_schema();

// Loads one schema given as text.
void config_load_schema(const std::string& source, const std::string& mod_id);

// Binds the setters, supplies the display modes, languages and save folders,
// loads the profile's config.json and, on the first run, asks for the
// language.
void config_load_options();

// The same over an option text instead of the profile's file.
void config_load_options(const std::string& source);

// Writes the options to the profile's config.json: to a temporary file in
// the same folder, renamed over the old file once written whole.
void config_save();

// Resets the mirror and discards the option object's values.
void config_clear();

// The full-window prompt of the first start: "en" or "jp".
std::string query_language();


// True when a file named by an option stays inside the folder it is looked
// for in: a relative path without "..". The empty text (no file) passes.
bool is_contained_relative_path(const std::string& value);

} // namespace quarn
