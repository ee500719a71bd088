#pragma once

// Which mods' locale files the store loads, and in which order.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/filesystem.hpp"

namespace quarn::i18n
{

/// A loaded mod as the store sees it: its id and its folder (none for a mod
/// made from a script, which has no locale files).
struct ModLocale
{
    std::string id;
    std::optional<lib::filesystem::path> folder;
};

/// The loaded mods in load order. The mod manager answers here once it
/// loads mods; until then the answer is the core mod of the program folder.
std::function<std::vector<ModLocale>()>& loaded_mods_source();

/// Runs the locale file of each mod, in the order given, for the configured
/// language. The first failing file stops the loop with std::runtime_error;
/// the mods before it keep their texts.
void load_mod_locales(const std::vector<ModLocale>& mods);

} // namespace quarn::i18n
