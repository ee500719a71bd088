#pragma once

// Wishing: one wish runs through fixed stages (the game's special wishes,
// wishes that name a character, the item wish, the skill wish), with mods'
// Lua hooks before, between and after them; the first hook or stage that
// grants the wish ends it. The built-in stages are game/wish's; an empty
// stage grants nothing. The text of the wish is kept in `inputlog(0)`.
//
//     wish_add(WishHook::last, lua::WrappedFunction{"wish(last)", fn});
//     if (what_do_you_wish_for(cdata.player(), "holy water")) ...

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/core/enums.hpp"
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

namespace wish_seams
{

/// The built-in stages, each given the (lower-cased) wish text; true when
/// it granted the wish. Left out until the wish effects fill them: each
/// grants nothing.
struct WishStages
{
    std::function<bool(Character&, const std::string&)> special;
    std::function<bool(Character&, const std::string&)> character;
    std::function<bool(Character&, const std::string&)> item;
    std::function<bool(Character&, const std::string&)> skill;

    // Every member by name, for the wiring check (app/step_table.hpp).
    template <class V>
    void each(V&& v)
    {
        v("special", special);
        v("character", character);
        v("item", item);
        v("skill", skill);
    }
};
WishStages& stages();

/// Asks the player for the wish text. Until the text prompt is connected
/// the wish is empty.
std::function<std::string()>& ask_text();

/// Hands a granted wish (its line) and the lines printed while granting it
/// to the community server.
std::function<void(const std::string& wish_line, const std::string& result_text)>& send_wish();

/// Asks for the save to be written at the next chance; empty: nothing.
std::function<void()>& request_autosave();

/// The alias menu: 1 with the chosen alias in `cmaka`, 0 when cancelled.
/// Left out until the menu lands: the alias stays.
std::function<int(int mode)>& select_alias();

} // namespace wish_seams

} // namespace quarn
