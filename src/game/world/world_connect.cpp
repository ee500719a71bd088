// Where the world's routines join the game: map entry's world-map and
// regeneration hooks, the travel activity and the world-map step, the
// ranks that quests and Lua change, and the economy's deferred event.

#include "game/activity/activity.hpp"
#include "game/chara/character.hpp"
#include "game/command/command.hpp"
#include "game/map/map_entry.hpp"
#include "game/talk/talk.hpp"
#include "game/quest/quest.hpp"
#include "game/seams.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/state/variables.hpp"
#include "game/world/world.hpp"
#include "text/message.hpp"
#include "ui/prompt.hpp"

namespace quarn
{

void world_message(const std::string& text, ColorIndex color)
{
    if (color == ColorIndex::none)
        seams::print_message(text);
    else
        seams::print_message(text, color);
}

void connect_world()
{
    auto& entry = map_entry::hooks();
    entry.map_global_prepare = [] { map_global_prepare(); };
    entry.map_global_proc_diastrophism = [] { map_global_proc_diastrophism(); };
    entry.map_proc_regen_and_update = [] { map_proc_regen_and_update(); };
    entry.map_reload = [](const std::string& name) { map_reload(name); };
    entry.map_reload_zorav = [] { map_reload_zorav(); };

    quest_steps().modrank = [](int id, int amount, int cap) { modrank(id, amount, cap); };

    deferred_event_handlers().at(DeferredEventId::initialize_economy) = [](int, int) {
        initeco = 1;
        initialize_economy();
    };
}

} // namespace quarn
