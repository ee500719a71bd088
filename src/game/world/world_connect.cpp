// The world's messages and the economy's deferred event.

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

// ColorIndex::none stands for no choice of colour: the text then goes to the overload that takes
// none.
void world_message(const std::string& text, ColorIndex color)
{
    if (color == ColorIndex::none)
        seams::print_message(text);
    else
        seams::print_message(text, color);
}

// The flag goes up before the call, so initialize_economy() already runs with `initeco` at 1.
void initialize_economy_event()
{
    initeco = 1;
    initialize_economy();
}

} // namespace quarn
