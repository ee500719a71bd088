#pragma once

// Where the save code calls into subsystems that fill themselves in
// elsewhere (characters, messages, the turn sequence's deferred events,
// map entry, items). Each is a replaceable function: the owner installs
// its function at start-up, tests install recorders. An empty function
// leaves its step out, as each comment says.

#include <functional>
#include <string>

#include "app/filesystem.hpp"

namespace quarn
{
class Character;
}

namespace quarn::saves
{

struct Neighbours
{
    /// The floor text of the current map (the messages' maplevel());
    /// empty when not installed.
    std::function<std::string()> maplevel;
    /// The localised name of a race id; the id itself when not installed.
    std::function<std::string(const std::string&)> race_name;

    /// The deferred event queue to and from its file. Without them the
    /// file is written empty (a count of 0) and reading it is skipped.
    std::function<void(const lib::filesystem::path&)> event_save;
    std::function<void(const lib::filesystem::path&)> event_load;

    /// Characters: create_pcpic(character, rebuild), which draws into the
    /// window's buffers. Left out when not installed.
    std::function<void(Character&, bool)> create_pcpic;
    /// Maps: prepare_charas_for_map_unload() before a map is written for
    /// leaving it.
    std::function<void()> prepare_charas_for_map_unload;
    /// Messages: prints a localised text in a colour (ColorIndex value),
    /// and update_screen(). Left out when not installed.
    std::function<void(const std::string&, int)> print;
    std::function<void()> update_screen;
    /// Messages: empties the message window (before a quick load).
    std::function<void()> clear_messages;
    /// Runs when a save has been read: what only the running game knew (a
    /// blending in progress) is forgotten. Empty: nothing.
    std::function<void()> game_loaded;
    /// Map entry: initialises the current map after a quick load, reading
    /// its files through the working-file table. Left out until map entry
    /// is in place.
    std::function<void()> enter_loaded_map;
    /// Sound: snd(id).
    std::function<void(const std::string&)> play_sound;

    // Every member by name, for the wiring check (app/step_table.hpp).
    template <class V>
    void each(V&& v)
    {
        v("maplevel", maplevel);
        v("race_name", race_name);
        v("event_save", event_save);
        v("event_load", event_load);
        v("create_pcpic", create_pcpic);
        v("prepare_charas_for_map_unload", prepare_charas_for_map_unload);
        v("print", print);
        v("update_screen", update_screen);
        v("clear_messages", clear_messages);
        v("game_loaded", game_loaded);
        v("enter_loaded_map", enter_loaded_map);
        v("play_sound", play_sound);
    }
};

Neighbours& neighbours();

} // namespace quarn::saves
