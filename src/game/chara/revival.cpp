// Bringing the dead back, and ending a character's temporary conditions.

#include "app/random.hpp"
#include "game/chara/chara.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/conditions_detail.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/seams.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

// The buff that outlasts every cure.
constexpr int lasting_buff_legacy_id = 13;
// Event id queued by revive_player when the player comes back outside an immediate quest.
constexpr int death_penalty_event = 6;

} // namespace



// Gives back a third of each pool, rounded down, so a maximum of 100 HP gives 33. The maxima are
// those of the last refresh, because chara_clear_status_effects refreshes later.
void chara_set_revived_status(Character& chara)
{
    for (const auto flag : {CharaFlag::will_explode_soon, CharaFlag::is_sentenced_daeth,
                            CharaFlag::is_pregnant, CharaFlag::is_contracting_with_reaper,
                            CharaFlag::has_anorexia})
    {
        chara.set_flag(flag, false);
    }
    chara.hp = chara.max_hp / 3;
    chara.mp = chara.max_mp / 3;
    chara.sp = chara.max_sp / 3;
    chara.insanity = 0;
    chara.current_map = 0;
    chara.relationship = chara.original_relationship;
    chara.nutrition = 8000;
    if (chara.state() == Character::State::empty)
    {
        // set_state renews the Lua handle of a slot that comes to life.
        chara.set_state(Character::State::alive);
    }
    else if (chara.state() != Character::State::alive)
    {
        chara.load_state(Character::State::alive);
    }
}

// Ends ailments, forgets the current enemy and hate, drops attribute adjustments and removes buffs
// except the lasting one. The closing refresh is needed because levels and derived values still
// include what was removed.
void chara_clear_status_effects(Character& chara)
{
    chara.set_flag(CharaFlag::is_contracting_with_reaper, false);
    conditions_detail::break_off_activity(chara);
    chara.ai_item = nullptr;
    for (int* field : {&chara.poisoned, &chara.sleep, &chara.paralyzed, &chara.blinded,
                       &chara.confused, &chara.dimmed, &chara.drunk, &chara.bleeding,
                       &chara.sick, &chara.gravity, &chara.choked, &chara.furious,
                       &chara.hate, &chara.enemy_id, &chara.emotion_icon})
    {
        *field = 0;
    }
    for (auto& adjustment : chara.attr_adjs)
    {
        adjustment = 0;
    }
    int slot = 0;
    // The slot stays put after a deletion because the next buff is expected to move down into it.
    // With ids 5, 13, 7, slot 0 is deleted, 13 is stepped over, and 7 is deleted from slot 1.
    // Counting visits ends the loop even if nothing moves down.
    for (int visits = 0; visits < static_cast<int>(Character::buff_count) &&
         slot < static_cast<int>(Character::buff_count);
         ++visits)
    {
        const int id = chara.buffs[static_cast<std::size_t>(slot)].id;
        if (id == 0)
        {
            break;
        }
        if (id == lasting_buff_legacy_id)
        {
            ++slot;
            continue;
        }
        buff_delete(chara, slot);
    }
    chara_refresh(chara);
}

void chara_clear_status_effects_b(Character& chara)
{
    chara_clear_status_effects(chara);
}

void do_chara_revival(Character& chara)
{
    chara_set_revived_status(chara);
    chara_clear_status_effects(chara);
}

// The revival comes first, so the character is alive and refreshed by the time it is placed from
// the player's position.
void revive_character(Character& chara)
{
    do_chara_revival(chara);
    cxinit = cdata.player().position.x;
    cyinit = cdata.player().position.y;
    chara_place(chara);
    chara.current_map = 0;
    snd("core.pray1");
    conditions_detail::say(
        i18n::s.get("core.misc.resurrect", chara.basename, chara), ColorIndex::orange);
}

void revive_player(Character& chara)
{
    do_chara_revival(chara);
    if (chara.is_player())
    {
        game_data.return_countdown = 0;
        traveldone = 0;
        // No penalty is queued while an immediate quest is running.
        if (game_data.executing_immediate_quest_type == 0)
        {
            event_add(death_penalty_event, 0, 0);
        }
    }
    if (chara.role == 14)
    {
        // Between 1 and 5 levels, as rnd(5) yields 0 to 4.
        const int levels = rnd(5) + 1;
        p(0) = levels;
        for (int i = 0; i < levels; ++i)
        {
            r2 = 1;
            gain_level(chara);
        }
    }
    if (chara.legacy_id == 326)
    {
        // With nonzero potential, 1000 is exactly one level, and the experience already held is
        // kept.
        chara_gain_fixed_skill_exp(chara, 183, 1000);
    }
    // Refreshes again because the level gains came after the refresh inside do_chara_revival.
    chara_refresh(chara);
}

} // namespace quarn
