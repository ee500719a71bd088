// Where talking meets the rest of the game: the talk file of the core mod.

#include "game/talk/talk.hpp"

namespace quarn
{

void connect_talk()
{
}

} // namespace quarn
