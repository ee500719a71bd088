/*
 * Closes a character's turn: ailments take their toll and count down, hunger and tiredness weigh
 * on the player, and HP and MP recover if nothing has spoiled it. proc_turn_end passes one flag,
 * `regenerates`, through these steps; they may clear it, but none turns it back on. It stops at
 * once when damage kills the character. The steps share emotion_icon, where a later one overwrites
 * an earlier one. update_emoicon is separate: it ages that icon, wets characters in the rain and
 * turns experience into levels.
 */
#include <algorithm>

#include "app/random.hpp"
#include "game/activity/activity.hpp"
#include "game/ai/ai.hpp"
#include "game/ai/ai_common.hpp"
#include "config/wizard.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/combat/damage.hpp"
#include "game/combat/pools.hpp"
#include "game/item/enchantment.hpp"
#include "game/map/map_services.hpp"
#include "game/quest/quest.hpp"
#include "ui/input_prompts.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/map/map_data.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

constexpr int color_cyan = 9;
constexpr int indoors_flag_outdoors = 2;
constexpr int weather_rain = 3;
constexpr int quest_type_party = 1009;
constexpr int activity_eating = 1;
// Levels one update can raise: more experience than this is left for the
// next action.
constexpr int max_levels_at_once = 1000;

using ai_common::alive;
using ai_common::print;
using ai_common::in_view;

// A field of a quest record; `quest` counts from 1, and a number that names
// no record gives 0.
int related_quest_field(int quest, int field)
{
    const int index = quest - 1;
    if (index < 0 || index >= QuestData::max_quests)
        return 0;
    return quest_data[index].field(field);
}

// The character's quest is still offered, and it has progress.
bool quest_is_offered(int quest)
{
    return related_quest_field(quest, 15) > 0;
}

bool quest_has_progress(int quest)
{
    return related_quest_field(quest, 8) != 0;
}

void heal_ailment(Character& chara, StatusAilment ailment, int amount)
{
    status_ailment_heal(chara, ailment, amount);
}

// Lowers an ailment by one step; while it lasts the icon shows it.
void count_down(Character& chara, int& counter, StatusAilment ailment, int icon)
{
    // `counter` has to be the field that belongs to `ailment`: healing goes through the character,
    // and the second test reads the lowered value through the reference.
    if (counter <= 0)
        return;
    heal_ailment(chara, ailment, 1);
    if (counter > 0)
        chara.emotion_icon = icon;
}

// Damages and tells whether the character lives on.
bool hurt(Character& chara, int amount, DamageSource source)
{
    // On false the caller has to stop, or the remaining effects would run on a dead character.
    damage_hp(chara, amount, static_cast<int>(source));
    return alive(chara);
}

// The player's hunger and sleepiness; false when regeneration stops.
bool player_needs(Character& player, bool regenerates)
{
    if (player.nutrition < 2000)
    {
        regenerates = false;
        // Starving costs a fiftieth of max HP plus 0 or 1, so 2 or 3 at 120. A player who is
        // eating is spared.
        if (player.nutrition < 1000 && player.activity.type != activity_eating)
        {
            if (!hurt(player, player.max_hp / 50 + rnd(2), DamageSource::starvation))
                return false;
            if (game_data.play_turns % 10 == 0)
            {
                rowact_check(player);
                if (rnd(50) == 0)
                    modify_weight(player, -1);
            }
        }
    }

    // From 30 hours awake half the turns lose regeneration; from 50 all of them do, and each costs
    // 1 SP.
    auto& awake = game_data.continuous_active_hours;
    if (awake >= 30)
    {
        if (debug_has_wizard_flag("core.wizard.no_sleepy"))
        {
            awake = 0;
        }
        else
        {
            if (game_data.play_turns % 100 == 0)
                print(i18n::s.get("core.misc.status_ailment.sleepy"), 0);
            if (rnd(2) == 0)
                regenerates = false;
            if (awake >= 50)
            {
                regenerates = false;
                damage_sp(player, 1);
            }
        }
    }
    return regenerates;
}

} // namespace



void proc_turn_end(Character& chara)
{
    bool regenerates = true;

    // This recovery of 1 HP and 1 MP is separate from the regeneration at the end, which sleep
    // does not block.
    if (chara.sleep > 0)
    {
        heal_ailment(chara, StatusAilment::sleep, 1);
        if (chara.sleep > 0)
            chara.emotion_icon = 114;
        heal_hp(chara, 1);
        heal_mp(chara, 1);
    }

    if (chara.poisoned > 0)
    {
        // The damage bound grows with skill 11: level 35 gives 35 / 10 + 1 = 4.
        const int bound = chara.skills.level(11) / 10 + 1;
        if (!hurt(chara, rnd_capped(bound), DamageSource::poisoning))
            return;
        heal_ailment(chara, StatusAilment::poisoned, 1);
        if (chara.poisoned > 0)
            chara.emotion_icon = 108;
        regenerates = false;
    }

    if (chara.choked > 0)
    {
        if (chara.choked % 3 == 0 && in_view(chara))
            print(i18n::s.get("core.misc.status_ailment.choked"), 0);
        // Choking counts up, and nothing in this function ends it. The value before the increment
        // is tested, so the 500 damage starts on the turn that begins with 15.
        const int before = chara.choked;
        ++chara.choked;
        if (before > 14 && !hurt(chara, 500, DamageSource::mochi))
            return;
        regenerates = false;
    }

    if (chara.gravity > 0)
    {
        // Lowered directly rather than through heal_ailment, with a message on the turn it reaches
        // 0.
        --chara.gravity;
        if (chara.gravity == 0 && in_view(chara))
            print(i18n::s.get("core.misc.status_ailment.breaks_away_from_gravity", chara), 0);
    }
    if (chara.furious > 0)
    {
        --chara.furious;
        if (chara.furious == 0 && in_view(chara))
            print(i18n::s.get("core.misc.status_ailment.calms_down", chara), 0);
    }

    if (chara.sick > 0)
    {
        if (rnd(80) == 0)
        {
            // Picks one of ten attributes, skills 10 to 19. Unless enchantment 60010 + i protects
            // it, it drops by a 25th of its base level plus 1, so by 3 at base 60.
            const int i = rnd(10);
            const bool sustained = enchantment_find(chara, 60010 + i).has_value();
            if (!sustained)
            {
                chara.attr_adjs[static_cast<std::size_t>(i)] -=
                    chara.skills.base_level(10 + i) / 25 + 1;
                chara_refresh(chara);
            }
        }
        if (rnd(5) != 0)
            regenerates = false;
        // Sickness does not wear off turn by turn here; this rare roll is for strong characters
        // outside the party.
        if (!chara.is_player_or_ally() && chara.quality > Quality::great && rnd(200) == 0)
            heal_ailment(chara, StatusAilment::sick, 0);
    }

    count_down(chara, chara.blinded, StatusAilment::blinded, 110);
    // Tested before the countdown, so the turn on which paralysis ends still gives no
    // regeneration.
    if (chara.paralyzed > 0)
        regenerates = false;
    count_down(chara, chara.paralyzed, StatusAilment::paralyzed, 115);
    count_down(chara, chara.confused, StatusAilment::confused, 111);
    count_down(chara, chara.fear, StatusAilment::fear, 113);
    count_down(chara, chara.dimmed, StatusAilment::dimmed, 112);
    count_down(chara, chara.drunk, StatusAilment::drunk, 106);

    if (chara.bleeding > 0)
    {
        // Scales with current HP, so the loss shrinks as the character weakens. Bleeding 10 at 200
        // HP gives (10 / 4 + 1) * 200 / 100 + 3 = 9.
        const int bound = (chara.bleeding / 4 + 1) * chara.hp / 100 + 3;
        if (!hurt(chara, 1 + rnd_capped(bound), DamageSource::blood_loss))
            return;
        heal_ailment(chara,
            StatusAilment::bleeding,
            chara.flag(CharaFlag::cures_bleeding_quickly) ? 4 : 1);
        if (chara.bleeding > 0)
            chara.emotion_icon = 109;
        spillblood(chara.position.x, chara.position.y, 0);
        regenerates = false;
    }

    if (chara.wet > 0)
        --chara.wet;

    if (chara.insane > 0)
    {
        if (in_view(chara) && rnd(3) == 0)
            print(i18n::s.get("core.misc.status_ailment.insane", chara), color_cyan);
        // These raise the counters after their own countdown above, so what is added first wears
        // down next turn.
        if (rnd(5) == 0)
            chara.confused += rnd(10);
        if (rnd(5) == 0)
            chara.dimmed += rnd(10);
        if (rnd(5) == 0)
            chara.sleep += rnd(5);
        if (rnd(5) == 0)
            chara.fear += rnd(10);
        heal_ailment(chara, StatusAilment::insane, 1);
        if (chara.insane > 0)
            chara.emotion_icon = 124;
    }

    if (chara.is_player())
    {
        regenerates = player_needs(chara, regenerates);
        // player_needs returns false both for death and for lost regeneration, so life is checked
        // separately.
        if (!alive(chara))
            return;
    }
    else if (chara.related_quest != 0)
    {
        if (quest_is_offered(chara.related_quest))
            chara.emotion_icon = 122;
        // On odd turns this replaces the icon set just above, so the two alternate when both
        // conditions hold.
        if (chara.turns % 2 == 1 && quest_has_progress(chara.related_quest))
            chara.emotion_icon = 123;
    }

    if (game_data.executing_immediate_quest_type == quest_type_party &&
        chara.is_map_local() && chara.impression > 52)
        chara.emotion_icon = 225;

    if (!regenerates)
        return;
    // One turn in six restores HP and one in five MP. Level 30 in skill 154 gives a bound of 30 /
    // 3 + 1 = 11.
    if (rnd(6) == 0)
        heal_hp(chara, 1 + rnd_capped(chara.skills.level(154) / 3 + 1));
    if (rnd(5) == 0)
        heal_mp(chara, 1 + rnd_capped(chara.skills.level(155) / 2 + 1));
}



void update_emoicon(Character& chara)
{
    // The hundreds of an icon act as its lifetime: 114 falls to 14 and then 0, while 225 passes
    // through 125 and 25.
    chara.emotion_icon = std::max(0, chara.emotion_icon - 100);

    // proc_turn_end takes 1 off per turn, so a character dries 50 turns after the rain last
    // reached it.
    if (map_data.indoors_flag == indoors_flag_outdoors && game_data.weather >= weather_rain)
        chara.wet = 50;

    // A record without a requirement (never set up) gains nothing.
    for (int n = 0; n < max_levels_at_once && chara.required_experience > 0 &&
         chara.experience >= chara.required_experience;
         ++n)
    {
        // The loop relies on gain_level to change experience or the requirement; the cap ends it
        // if the two never cross.
        if (chara.is_player())
        {
            snd("core.ding1");
            input_halt_input(HaltInput::alert);
        }
        // npc_turn leaves a character index in this shared global, so it is reset before
        // gain_level.
        r2 = 0;
        gain_level(chara);
    }
}

} // namespace quarn
