#pragma once

// The mod screens of the title: the mod list with its switches, a mod's
// information with its readme, and mod creation from a template. The
// screens themselves are steps of the title menu; what they decide is here.
//
//     auto rows = mod_list_rows(mods.installed_mods(), mods.mod_versions);
//     if (const auto fault = switch_mod_row(rows[i], mods)) notify(*fault);

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "lua_env/mod_manifest.hpp"

namespace quarn::lua
{
class ModManager;
}

namespace quarn
{

/// One row of the mod list: the manifest and whether the row is switched on.
struct ModRow
{
    lua::ModManifest manifest;
    bool enabled = false;
};

/// For the page keys of the mod screens: turns the page by one with the
/// title's sound when there is more than one page, and tells whether it
/// turned. False for every other action.
bool mod_screen_turn_page(const std::string& action);

/// The rows of the installed mods: the reserved ids left out, in natural
/// order of the id, a row enabled when its mod was loaded at start-up.
std::vector<ModRow> mod_list_rows(
    const std::vector<lua::ModManifest>& installed,
    const std::unordered_map<std::string, semver::Version>& loaded);

/// Switches the row for the next start and writes the profile's mod list
/// to match the row's new colour. "core" is refused; a failed write leaves
/// the row as it was. The text to show the player, or none.
std::optional<std::string> switch_mod_row(ModRow& row, lua::ModManager& mods);

/// The readme of a mod folder: "README.md", else "README.txt".
std::optional<lib::filesystem::path> find_readme(const lib::filesystem::path& dir);

/// The readme's lines wrapped to `width` in pages of 15 text lines, each
/// line ended by "\n"; blank lines join the page before them without
/// taking a place (those before the first text are dropped). No text
/// gives the one page of the no-readme notice.
std::vector<std::string> readme_pages(const std::vector<std::string>& lines, int width);

/// Runs the information screen of the row until it is cancelled.
void show_mod_info(const ModRow& row);

/// The locale key of the fault of a new mod's id ("invalid_id" or
/// "exist" of mod creation), or none when a mod of that id can be made.
std::optional<std::string> new_mod_id_fault(const std::string& id, const lua::ModManager& mods);

} // namespace quarn
