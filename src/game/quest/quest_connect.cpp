// Where the quests meet the rest of the game: map entry and exit, kills,
// the Return, the player's death, the deferred events and the creature
// filter of quest maps.

#include <algorithm>

#include "game/seams.hpp"
#include "game/chara/character.hpp"
#include "game/chara/conditions.hpp"
#include "game/state/game_data.hpp"
#include "game/quest/adventurers.hpp"
#include "game/quest/quest.hpp"
#include "game/quest/quest_texts.hpp"
#include "game/talk/talk.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/message.hpp"

namespace quarn
{

namespace
{

// Deferred event 15: the escorted character `kind` died or was sold; the
// first running escort of that character fails.
void quest_event_escort_failed(int kind, int)
{
    for (int i = 0; i < game_data.number_of_existing_quests; ++i)
    {
        const auto& q = quest_data[i];
        if (q.type == QuestType::escort && q.progress == 1 && q.current_value == kind)
        {
            rq = i;
            quest_failed(QuestType::escort);
            return;
        }
    }
}

// Deferred event 16: the escorted character in slot `slot` reached the
// town of quest `quest`. Values that name no quest or no slot do nothing.
void quest_event_escort_complete(int quest, int slot)
{
    // Parameters from a mod may name no quest that exists, or no slot.
    if (quest < 0 || quest >= std::min(game_data.number_of_existing_quests, QuestData::max_quests) ||
        slot < 0 || slot >= CData::max_chara)
        return;
    seams::print_message(i18n::s.get("core.quest.escort.complete"));
    talk_to_npc(cdata[slot]);
    rq = quest;
    quest_complete();
    chara_vanquish(cdata[slot]);
}

} // namespace



bool run_quest_deferred_event(int id, int param1, int param2)
{
    switch (id)
    {
    case DeferredEventId::quest_all_targets_killed: quest_all_targets_killed(); return true;
    case DeferredEventId::quest_check_deadlines: quest_check_all_for_failed(); return true;
    case DeferredEventId::escort_failed: quest_event_escort_failed(param1, param2); return true;
    case DeferredEventId::escort_complete: quest_event_escort_complete(param1, param2); return true;
    default: return false;
    }
}

} // namespace quarn
