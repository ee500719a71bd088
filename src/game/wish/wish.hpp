#pragma once

// Wishing: one wish runs through fixed stages (the game's special wishes,
// wishes that name a character, the item wish, the skill wish), with mods'
// Lua hooks before, between and after them; the first hook or stage that
// grants the wish ends it. The built-in stages are wish_granting.hpp's. The
// text of the wish is kept in `inputlog(0)`.
//
//     wish_add(WishHook::last, lua::WrappedFunction{"wish(last)", fn});
//     if (what_do_you_wish_for(cdata.player(), "holy water")) ...

#include <optional>
#include <string>
#include <vector>

#include "app/enums.hpp"
#include "lua_env/wrapped_function.hpp"

namespace quarn
{

class Character;

/// Runs one wish of `wisher`: the text given, or one the player types.
/// True when a hook or a stage granted it.
bool what_do_you_wish_for(Character& wisher, const std::optional<std::string>& text);

/// Whether `text` names one of the words: the localised list under `key`
/// followed by `extra_words`. Byte-wise and case-sensitive; the empty word
/// passes prefix, suffix and include for every text. A type of no
/// comparison throws std::logic_error.
bool wish_match(
    const std::string& text,
    WishMatchType type,
    const std::string& key,
    const std::vector<std::string>& extra_words);

/// Appends a hook to the list of its stage; the lists live for the run.
void wish_add(WishHook hook, lua::WrappedFunction function);

} // namespace quarn
