// Where talking meets the rest of the game: bumping into a friendly
// character, the escort's farewell of the quests.

#include "game/chara/character.hpp"
#include "game/quest/quest.hpp"
#include "game/talk/talk.hpp"

namespace quarn
{

void connect_talk()
{
    quest_steps().talk_to_npc = [](Character& chara) { talk_to_npc(chara); };
}

} // namespace quarn
