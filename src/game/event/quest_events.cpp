// The events that close the time of an immediate quest and the penalty
// after the player's death. The other quest events (hunts won, deadlines,
// escorts) and the economy's set-up are the quests' and the world's own.

#include "app/random.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/combat/calc_skill.hpp"
#include "game/event/events.hpp"
#include "game/state/game_data.hpp"
#include "game/quest/quest.hpp"
#include "game/seams.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "saves/save_game.hpp"
#include "text/message.hpp"

namespace quarn
{

namespace
{

constexpr int quest_event_immediate_area = 13;

void quest_event_halt()
{
    msg_halt();
}

// Below level 6 only the skill loss and the karma change are left out. The ether disease, money
// and fame steps apply at every level.
void quest_event_death_penalty()
{
    auto& pc = cdata.player();
    if (pc.level < 6)
        seams::print_message(i18n::s.get("core.event.death_penalty_not_applied"));
    else
    {
        for (int id = 10; id <= 17; ++id)
        {
            // Each of the ids 10 to 17 that the player has is hit on its own with a chance of 1 in
            // 3, so one death can cost several or none.
            if (pc.skills.level(id) != 0 && rnd(3) == 0)
                chara_gain_skill_exp(pc, id, -500, 0, 0);
        }
        // Low karma recovers a little: -50 is changed by 10 towards zero, while -30 itself is left
        // alone.
        if (pc.karma < -30)
            modify_karma(pc, 10);
    }
    // From 20000 on, the stage drops by 2000, so it is not pushed below zero here.
    if (game_data.ether_disease_stage >= 20000)
        modify_ether_disease_stage(-2000);
    // One line says what the death took, with the amount.
    seams::print_message(i18n::s.get("core.event.you_lost_some_money", pc.gold / 3));
    // The message above must come before this line, as both take a third of the same gold. With
    // 1000 gold it reports 333 and leaves 667; below 3 gold nothing is lost.
    pc.gold -= pc.gold / 3;
    decrease_fame(pc, 10);
    chara_refresh(pc);
    save_set_autosave();
}

// Marks success in both places, the running state and the quest record; the two are set together.
void quest_event_reached(Quest& quest)
{
    game_data.immediate_quest_status = 3;
    quest.progress = 3;
}

// Judges the quest when its time is over, then sends the player out of the quest area. Success
// waits for a key before leaving, failure does not.
void quest_event_immediate_time_up()
{
    auto& quest = quest_data.immediate();
    switch (game_data.executing_immediate_quest_type)
    {
    case QuestType::harvest:
        // The crop must exceed its target.
        if (quest.current_value > quest.target_value)
        {
            quest_event_reached(quest);
            seams::print_message(i18n::s.get("core.quest.collect.complete"), ColorIndex::green);
            quest_event_halt();
        }
        else
            seams::print_message(i18n::s.get("core.quest.collect.fail"), ColorIndex::purple);
        break;
    // No success is possible here: running out of time fails this type whatever the progress.
    case QuestType::conquer:
        seams::print_message(i18n::s.get("core.quest.conquer.fail"), ColorIndex::purple);
        break;
    case QuestType::party:
        seams::print_message(i18n::s.get("core.quest.party.is_over"));
        // The scoring must run before the score is printed and compared below.
        calcpartyscore();
        calcpartyscore2();
        seams::print_message(i18n::s.get("core.quest.party.final_score", quest.current_value));
        // Reaching the target score is enough.
        if (quest.current_value >= quest.target_value)
        {
            quest_event_reached(quest);
            seams::print_message(i18n::s.get("core.quest.party.complete"), ColorIndex::green);
            quest_event_halt();
        }
        else
            seams::print_message(i18n::s.get("core.quest.party.fail"), ColorIndex::purple);
        break;
    // Other types get no verdict but still go through the exit below.
    default: break;
    }
    // The exit is set up only if the player is still in the quest area, so a player on another map
    // is not moved.
    if (game_data.current_map == quest_event_immediate_area)
    {
        levelexitby = 4;
        snd("core.exitmap1");
        chatteleport = 1;
    }
}

} // namespace



bool run_quest_event(int id)
{
    switch (id)
    {
    case DeferredEventId::death_penalty: quest_event_death_penalty(); return true;
    case DeferredEventId::immediate_quest_time_up: quest_event_immediate_time_up(); return true;
    default: return false;
    }
}

} // namespace quarn
