// Where the world's routines join the game: map entry's world-map and
// regeneration hooks, the travel activity and the world-map step, and the
// economy's deferred event.

#include "game/activity/activity.hpp"
#include "game/chara/character.hpp"
#include "game/command/command.hpp"
#include "game/talk/talk.hpp"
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
    talk_steps().map_proc_regen_and_update = [] { map_proc_regen_and_update(); };

    deferred_event_handlers().at(DeferredEventId::initialize_economy) = [](int, int) {
        initeco = 1;
        initialize_economy();
    };
}

} // namespace quarn
