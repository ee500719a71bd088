// How characters stand towards the player's side: hostile acts, guards
// turning on the player, noise waking sleepers, the player's disguise and
// the impression scale.

#include <cmath>
#include <string>

#include "app/random.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/conditions_detail.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

using conditions_detail::in_sight;
using conditions_detail::say;

// Moves characters along a relationship scale where lower is more hostile, and keeps hate,
// enemy_id and emotion_icon in step with it. Attacks by the player's side push a target down in
// steps, while go_hostile and turn_aggro can jump straight to the bottom. The disguise pair works
// against that: incognitobegin restores original_relationship, and incognitoend turns one role
// hostile again if karma is low. Impression is a separate number whose level decides how fast it
// can still grow.
constexpr int aggressive = -3;
constexpr int nonaggressive = -2;
constexpr int friendly = 10;

constexpr int icon_angry = 218;
constexpr int icon_calm = 221;
constexpr int icon_excited = 318;
constexpr int icon_attacked = 418;

/// The side of a relationship: -1 hostile, 0 unconcerned, 1 friendly.
int side_of(int relationship)
{
    if (relationship <= nonaggressive)
    {
        return -1;
    }
    // Only -1 is unconcerned; 0 already counts as friendly, so belong_to_same_team puts 0 and 10
    // together, and likewise -2 and -3.
    return relationship == -1 ? 0 : 1;
}

void excite_livestock()
{
    say(i18n::s.get("core.misc.hostile_action.get_excited"), ColorIndex::red);
    for (auto& c : cdata)
    {
        // Every flagged entry is changed, wherever it stands, not just the animal that was hit.
        if (c.flag(CharaFlag::is_livestock))
        {
            c.enemy_id = 0;
            c.hate = 20;
            c.emotion_icon = icon_excited;
        }
    }
}

} // namespace



bool belong_to_same_team(const Character& a, const Character& b)
{
    return side_of(a.relationship) == side_of(b.relationship);
}

void chara_act_hostile_action(Character& attacker, Character& target)
{
    // Only acts of the player's side against someone other than the player count here.
    if (!attacker.is_player_or_ally() || target.is_player())
    {
        return;
    }
    bool reacts = true;
    if (target.relationship != aggressive)
    {
        target.emotion_icon = icon_attacked;
        // Karma is lost only at exactly 0. The first hit lowers the relationship below, so further
        // hits on the same target cost nothing unless it is restored.
        if (target.relationship == 0)
        {
            modify_karma(cdata.player(), -2);
        }
        if (target.relationship == friendly)
        {
            say(i18n::s.get("core.misc.hostile_action.glares_at_you", target));
            // A target at exactly 10 only glares and keeps its relationship, however often it is
            // hit.
            reacts = false;
        }
    }
    if (reacts)
    {
        if (target.legacy_id == 202 && game_data.zorav_event_flag == 0)
        {
            say(i18n::s.get("core.misc.hostile_action.glares_at_you", target));
            // Leaving here also skips the livestock roll and the interruption of the target's
            // activity.
            return;
        }
        // Anger takes two steps: a target at 0 drops to -2 on the first hit and to -3 on the
        // second. At -3 a hit silently renews hate and switches enemy_id to the latest attacker.
        if (target.relationship <= nonaggressive)
        {
            if (target.relationship != aggressive)
            {
                say(i18n::s.get("core.misc.hostile_action.gets_furious", target));
            }
            target.relationship = aggressive;
            target.hate = 80;
            target.enemy_id = attacker.index;
        }
        else
        {
            say(i18n::s.get("core.misc.hostile_action.glares_at_you", target));
            target.relationship = nonaggressive;
        }
        chara_custom_talk(target, 101);
    }
    if (target.flag(CharaFlag::is_livestock) && rnd(50) == 0)
    {
        excite_livestock();
    }
    conditions_detail::break_off_activity(target);
}

void go_hostile()
{
    for (int i = CData::first_map_local; i < CData::max_chara; ++i)
    {
        auto& c = cdata[i];
        // These roles turn regardless of state. No enemy_id is set, unlike in turn_aggro.
        if (c.role == 14 || c.role == 16 || c.role == 1010)
        {
            c.relationship = aggressive;
            c.hate = 80;
            c.emotion_icon = icon_angry;
        }
    }
}

void turn_aggro(Character& target, Character& source, int hate)
{
    // The relationship describes the stance towards the player's side, so a quarrel with anyone
    // else changes only hate and enemy_id.
    if (source.is_player_or_ally())
    {
        target.relationship = aggressive;
    }
    target.hate = hate;
    target.emotion_icon = icon_angry;
    target.enemy_id = source.index;
}

void make_sound(Character& source, int distance, int wake_chance, bool may_anger)
{
    // Index 0 is left out, so noise never wakes that entry.
    for (int i = 1; i < CData::max_chara; ++i)
    {
        auto& c = cdata[i];
        if (c.state() != Character::State::alive)
        {
            continue;
        }
        const double dx = c.position.x - source.position.x;
        const double dy = c.position.y - source.position.y;
        // The distance is truncated and must be below the limit. With limit 5, an offset of 4 and
        // 2 gives 4 and is heard; 3 and 4 gives 5 and is not.
        if (static_cast<int>(std::sqrt(dx * dx + dy * dy)) >= distance || c.sleep == 0)
        {
            continue;
        }
        // A sleeper wakes one time in wake_chance; values of 1 or less wake everyone in range.
        if (wake_chance >= 2 && rnd(wake_chance) != 0)
        {
            continue;
        }
        c.sleep = 0;
        if (in_sight(c))
        {
            say(i18n::s.get("core.misc.sound.waken", c));
        }
        c.emotion_icon = icon_calm;
        // Anger is rolled only for those just woken, one time in 500.
        if (may_anger && rnd(500) == 0)
        {
            if (in_sight(c))
            {
                say(i18n::s.get("core.misc.sound.get_anger", c), ColorIndex::cyan);
                say(i18n::s.get("core.misc.sound.can_no_longer_stand"));
            }
            if (source.is_player_or_ally())
            {
                c.relationship = aggressive;
            }
            c.hate = 80;
            c.emotion_icon = icon_angry;
            c.enemy_id = source.index;
        }
    }
}

void wake_up()
{
    const int hour = game_data.date.hour;
    // Waking happens from hour 7 through hour 22, both included.
    if (hour < 7 || hour > 22)
    {
        return;
    }
    for (int i = CData::first_map_local; i < CData::max_chara; ++i)
    {
        auto& c = cdata[i];
        // Nine in ten sleepers wake per call; the rest stay asleep until a later one.
        if (c.sleep > 0 && rnd(10) != 0)
        {
            c.sleep = 0;
        }
    }
}

void incognitobegin()
{
    for (int i = CData::first_adventurer; i < CData::max_chara; ++i)
    {
        auto& c = cdata[i];
        if (c.state() != Character::State::alive || c.role == 16 || c.role == 1010)
        {
            continue;
        }
        // Only those who became hostile are calmed: an original 0 now at -3 returns to 0, while an
        // original -3 stays hostile. Role 14 is included, which is why incognitoend has to turn it
        // back.
        if (c.original_relationship >= nonaggressive && c.relationship < -1)
        {
            c.hate = 0;
            c.relationship = c.original_relationship;
            c.emotion_icon = icon_calm;
        }
    }
}

void incognitoend()
{
    // With karma of -30 or more, nobody turns hostile when the disguise ends.
    if (cdata.player().karma >= -30)
    {
        return;
    }
    for (int i = CData::first_adventurer; i < CData::max_chara; ++i)
    {
        auto& c = cdata[i];
        if (c.state() == Character::State::alive && c.role == 14)
        {
            c.relationship = aggressive;
            c.hate = 80;
            c.emotion_icon = icon_angry;
        }
    }
}

int chara_impression_level(int impression)
{
    constexpr int bounds[] = {10, 25, 40, 75, 100, 150, 200, 300};
    int level = 0;
    for (const int bound : bounds)
    {
        // A bound belongs to the level above it: 39 gives level 2 and 40 gives level 3. Negative
        // values give 0, and 300 or more gives 8.
        if (impression < bound)
        {
            break;
        }
        ++level;
    }
    return level;
}

void chara_modify_impression(Character& chara, int delta)
{
    const int old_level = chara_impression_level(chara.impression);
    if (delta >= 0)
    {
        // Gains shrink with the cube of the level, while losses apply in full. A delta of 10
        // becomes 20 at level 0, 12 at level 3 and 1 at level 8.
        delta = delta * 100 / (old_level * old_level * old_level + 50);
        if (delta == 0)
        {
            // A gain rounded down to 0 still has a chance to add 1, smaller at higher levels: at
            // level 8 only a roll of 9 succeeds.
            delta = rnd(10) > old_level ? 1 : 0;
        }
    }
    chara.impression += delta;
    const int new_level = chara_impression_level(chara.impression);
    const auto level_text = i18n::s.get_enum("core.ui.impression", new_level);
    if (new_level < old_level)
    {
        // Messages appear only when the level changes, and a rise is kept silent for an aggressive
        // character.
        say(i18n::s.get("core.chara.impression.lose", chara, level_text), ColorIndex::purple);
    }
    else if (new_level > old_level && chara.relationship != aggressive)
    {
        say(i18n::s.get("core.chara.impression.gain", chara, level_text), ColorIndex::green);
    }
}

} // namespace quarn
