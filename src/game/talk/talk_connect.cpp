// Where talking meets the rest of the game: the talk file of the core mod.

#include "game/talk/talk.hpp"

namespace quarn
{

void connect_talk()
{
    talk_steps().talk_file_path = [] { return core_talk_file_path(); };
}

} // namespace quarn
