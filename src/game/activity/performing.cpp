// Performing: a character plays an instrument for 61 turns; the music is
// described, the audience reacts (loses interest, throws rocks, tips, likes
// or dislikes it, throws gifts to the player), and at the end the
// performance is graded and the performer learns.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "app/random.hpp"
#include "game/activity/activity.hpp"
#include "game/activity/steal_sex_perform.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/character.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/combat/calc_skill.hpp"
#include "game/combat/damage.hpp"
#include "game/command/map_commands.hpp"
#include "app/enums.hpp"
#include "game/state/game_data.hpp"
#include "game/item/enchantment.hpp"
#include "game/item/item_create.hpp"
#include "game/item/randomgen.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/fov.hpp"
#include "game/map/map_data.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "game/screen/animation.hpp"

namespace quarn
{

// Counts the gifts thrown to the player in this performance, not gold. It widens the draw for the
// next gift: one in 2 at first, one in 4 after one gift, one in 8 after three.
int performance_tips = 0;

namespace
{

constexpr int perform_performance_turns = 61;
// performance_grade keeps a grade of its own for exactly this score, and the instrument's bonus at
// the end applies only above it.
constexpr int perform_start_quality = 40;
constexpr int perform_skill_performer = 183;
constexpr int perform_party_quest = 1009;
constexpr int perform_rock_thrower = 29;
constexpr int perform_enchantment_gifts = 49;
constexpr int perform_enchantment_drunk = 60;

const std::vector<int>& perform_gift_categories()
{
    // Repeated entries weight the draw: 57000 fills three of the twelve places, 64000 two.
    static const std::vector<int> categories{
        18000, 20000, 32000, 34000, 52000, 57000, 57000, 57000, 60000, 64000, 64000, 77000};
    return categories;
}

int perform_distance(const Position& a, const Position& b)
{
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

bool perform_in_party_quest()
{
    return game_data.executing_immediate_quest_type == perform_party_quest;
}

// The gift's flight from the listener to the cell where it lands.
void perform_throw_animation(const Character& thrower, const Position& to, int image, int color)
{
    ThrowingObjectAnimation{thrower.position, to, image, color}.play();
}

void perform_throw_gift(Character& c, Character& listener, const ItemRef& instrument, int q)
{
    // Picks one of the nine cells around the performer, pulled back onto the map at its edge: at x
    // 0 a draw of 0 gives -1, which becomes 0. The inner max keeps the upper bound from falling
    // below the lower one, which std::clamp does not allow.
    const int x = std::clamp(c.position.x - 1 + rnd(3), 0, std::max(map_data.width - 1, 0));
    const int y = std::clamp(c.position.y - 1 + rnd(3), 0, std::max(map_data.height - 1, 0));
    cell_check(x, y);
    if (cellaccess == 0 || !fov_los(listener.position, Position{x, y}))
        return;
    if (enchantment_find(instrument, perform_enchantment_gifts))
        flt(calcobjlv(q / 8), calcfixlv(rnd(4) == 0 ? Quality::miracle : Quality::great));
    else
        flt(calcobjlv(q / 10), calcfixlv(Quality::good));
    flttypemajor = choice(perform_gift_categories());
    int id = 0;
    if (perform_in_party_quest())
    {
        // The draws are independent and a later hit replaces an earlier one, so 726 wins over 725
        // when both come up. With no hit the id stays 0.
        if (rnd(150) == 0)
            id = 241;
        if (rnd(150) == 0)
            id = 622;
        if (listener.level >= 16 && rnd(1000) == 0)
            id = 725;
        if (listener.level >= 11 && rnd(200) == 0)
            id = 726;
    }
    else
    {
        if (rnd(10) == 0)
            id = 724;
        if (rnd(250) == 0)
            id = 55;
    }
    if (!cell_data.contains(x, y))
        return;
    auto& cell = cell_data.at(x, y);
    // Taken before the item is created, so that the flight can be drawn over the cell as it looked
    // until then.
    const auto shown = cell.shown_items;
    const auto remembered = cell.remembered_items;
    const auto gift = itemcreate_map_inv(id, x, y, 1);
    if (!gift)
        return;
    // The gift shows on the map only once it has landed.
    const auto new_shown = cell.shown_items;
    const auto new_remembered = cell.remembered_items;
    cell.shown_items = shown;
    cell.remembered_items = remembered;
    perform_throw_animation(listener, gift->pos, gift->image, gift->color);
    cell.shown_items = new_shown;
    cell.remembered_items = new_remembered;
    // Reached only when a gift was really created, so a blocked cell or a failed creation does not
    // make the next gift rarer.
    ++performance_tips;
}

// Whether a listener in the player's view expects more than the performer
// can play, so may throw rocks at the performance on an audience pass: one
// awake, not set on a fight, neither the performer nor tired of its music
// until its interest comes back.
bool perform_may_throw_rocks(const Character& c, const Character& p, int skill)
{
    if (&p == &c || p.state() != Character::State::alive || p.fov_stamp != msync)
        return false;
    if (p.sleep > 0 || p.relationship == -3 || p.level <= skill)
        return false;
    // A listener with no interest left still counts once its renewal hour has come, because
    // perform_audience sets its interest back to 100 before asking for a reaction.
    return p.interest > 0 || game_data.date.hours() >= p.interest_renew_date;
}

bool perform_faces_a_tough_crowd(const Character& c)
{
    const int skill = c.skills.level(perform_skill_performer);
    for (int i = 0; i < CData::max_chara; ++i)
    {
        const auto& p = cdata[i];
        // Allies are left out of the warning, whereas performance_rock_risk counts them.
        if (!p.is_player_or_ally() && perform_may_throw_rocks(c, p, skill))
            return true;
    }
    return false;
}

void perform_start(Character& c, const ItemRef& instrument)
{
    if (is_in_fov(c))
        seams::print_message(i18n::s.get("core.activity.perform.start", c, instrument));
    if (c.is_player() && perform_faces_a_tough_crowd(c))
        seams::print_message(i18n::s.get("core.activity.perform.tough_crowd"), ColorIndex::orange);
    c.activity.type = ActivityKind::perform;
    c.activity.turns = perform_performance_turns;
    c.activity.item = instrument;
    c.performance_score = perform_start_quality;
    c.performance_reward = 0;
    // Gifts are thrown only to the player, so another character's performance must not reset the
    // player's count.
    if (c.is_player())
        performance_tips = 0;
}

// One listener's reaction; false when the performer died of it. The rocks of
// one audience pass share `rocks_left` of the performer's life between them.
bool perform_listener(Character& c, Character& p, const ItemRef& instrument, bool seen, int& tips, int& rocks_left)
{
    const int skill = c.skills.level(perform_skill_performer);
    // The anger message shows only when hate was still 0, but hate is set back to 30 on each pass.
    // Such a listener neither tips nor throws rocks.
    if (p.relationship == -3)
    {
        if (p.hate == 0 && is_in_fov(p))
            seams::print_message(i18n::s.get("core.activity.perform.gets_angry", p));
        p.hate = 30;
        return true;
    }
    if (c.is_player())
    {
        // Only the player's music wears interest down, by 0 to 14 a pass, and each pass moves the
        // renewal to 12 hours from now. Three passes cost at most 42, so a listener starting at
        // 100 stays through a whole performance.
        p.interest -= rnd(15);
        p.interest_renew_date = game_data.date.hours() + 12;
    }
    if (p.interest <= 0)
    {
        if (seen)
            seams::print_message(i18n::s.get("core.activity.perform.dialog.disinterest"), ColorIndex::cyan);
        p.interest = 0;
        return true;
    }
    if (skill < p.level && rnd(3) == 0)
    {
        // The score drops by half the listener's level even if the rock does no damage because the
        // pass has used up its share of life.
        c.performance_score -= p.level / 2;
        if (seen)
        {
            seams::print_message(i18n::s.get("core.activity.perform.dialog.angry"), ColorIndex::cyan);
            seams::print_message(i18n::s.get("core.activity.perform.throws_rock", p));
        }
        // At level 10 an ordinary listener deals 1 to 11 and the rock thrower 20 to 119.
        // performance_rock_risk uses the upper ends of these ranges, so the two must change
        // together.
        dmg = p.legacy_id == perform_rock_thrower ? p.level * 2 + rnd(100) : rnd_capped(p.level + 1) + 1;
        // A performer at full life lives through one turn of its audience:
        // the rocks of a pass together take at most half its life (one
        // guard's rock could otherwise kill a new performer outright).
        dmg = std::min(dmg, rocks_left);
        rocks_left -= dmg;
        if (dmg > 0)
            damage_hp(c, dmg, static_cast<int>(DamageSource::audience), 0, 0);
        return c.state() != Character::State::empty;
    }
    if (rnd(3) == 0)
    {
        // The tip is limited to the listener's gold, and what leaves the listener is what the
        // performer earns.
        const int tip = performance_tip(c.performance_score, instrument->param1, p, skill, rnd(10));
        p.gold -= tip;
        earn_gold(c, tip);
        tips += tip;
    }
    if (p.level > skill)
        return true;
    // Two contests of skill against level follow, this one the easier. With skill 50 and level 10
    // the performer draws 0 to 50 against 0 to 20 here, but against 0 to 50 in the second.
    const int a = rnd_capped(skill + 1);
    const int b = rnd_capped(p.level * 2 + 1);
    if (a > b)
    {
        if (perform_in_party_quest() && p.is_map_local())
        {
            p.impression += rnd(3);
            calcpartyscore();
        }
        // After a won contest the score rises by r in half the cases, falls by r in a quarter and
        // stays in the rest.
        const int r = rnd_capped(p.level + 1) + 1;
        if (rnd(2) == 0)
            c.performance_score += r;
        else if (rnd(2) == 0)
            c.performance_score -= r;
    }
    if (enchantment_find(instrument, perform_enchantment_drunk) && rnd(15) == 0)
        status_ailment_damage(p, StatusAilment::drunk, 500);
    const int a2 = rnd_capped(skill + 1);
    const int b2 = rnd_capped(p.level * 5 + 1);
    if (a2 > b2 && rnd(3) == 0)
    {
        if (seen)
            seams::print_message(i18n::s.get("core.activity.perform.dialog.interest", p, c), ColorIndex::cyan);
        c.performance_score += p.level + 5;
        if (c.is_player() && !p.is_player_or_ally() && rnd_capped(performance_tips * 2 + 2) == 0)
            perform_throw_gift(c, p, instrument, c.performance_score);
    }
    return true;
}

void perform_audience(Character& c, const ItemRef& instrument)
{
    make_sound(c, 5, 1, true);
    const bool seen = is_in_fov(c);
    int tips = 0;
    // One allowance for the whole pass, handed by reference from listener to listener, so those
    // later in the character list may find it spent.
    int rocks_left = std::max(c.max_hp / 2, 1);
    for (int i = 0; i < CData::max_chara; ++i)
    {
        auto& p = cdata[i];
        if (p.state() != Character::State::alive)
            continue;
        // Must come before the interest test below, or a listener whose interest had run out would
        // be skipped for good.
        if (game_data.date.hours() >= p.interest_renew_date)
            p.interest = 100;
        // Seen in this view pass: the player's mount is not taken as seen
        // for riding along.
        if (seen ? p.fov_stamp != msync : perform_distance(p.position, c.position) > 3)
            continue;
        if (p.interest <= 0 || p.sleep > 0 || &p == &c)
            continue;
        if (!cell_data.contains(p.position.x, p.position.y) ||
            cell_data.at(p.position.x, p.position.y).chara_plus_one == 0)
            continue;
        // Ends the pass early, but tips collected so far are still added to the reward below.
        if (!perform_listener(c, p, instrument, seen, tips, rocks_left))
            break;
    }
    if (tips != 0)
    {
        c.performance_reward += tips;
        if (seen)
            snd("core.getgold1", false, true);
    }
}

// The count is already lowered when this runs, so the 61 turns show up as 60 down to 1. Sounds
// come at 60, 50 and so on to 10, audience passes at 60, 40 and 20.
void perform_turn(Character& c, const ItemRef& instrument)
{
    const int turn = c.activity.turns;
    if (turn % 10 == 0 && is_in_fov(c))
    {
        if (rnd(10) == 0)
            seams::print_message(i18n::s.get("core.activity.perform.sound.random"), ColorIndex::blue);
        seams::print_message(i18n::s.get("core.activity.perform.sound.cha"), ColorIndex::blue);
    }
    if (turn % 20 == 0)
        perform_audience(c, instrument);
}

// The grade is told from the raw score, while learning uses the score with the instrument's bonus.
// A score of 80 with param1 100 is graded as 80, then becomes 80 * 120 / 100 = 96.
void perform_complete(Character& c, const ItemRef& instrument)
{
    const int q = c.performance_score;
    if (c.is_player())
        seams::print_message(i18n::s.get_enum("core.activity.perform.quality", performance_grade(q)));
    if (q > 40)
        c.performance_score = q * (instrument->param1 / 5 + 100) / 100;
    if (c.performance_reward != 0 && is_in_fov(c))
        seams::print_message(i18n::s.get("core.activity.perform.tip", c, c.performance_reward));
    activity_finish(c);
    // The score survives activity_finish, which clears only kind, turns and item. A final score of
    // 40 teaches nothing from skill 90 on, as 40 - 90 + 50 is 0.
    const int e = c.performance_score - c.skills.level(perform_skill_performer) + 50;
    if (e > 0)
        chara_gain_skill_exp(c, perform_skill_performer, e, 0, 0);
}

} // namespace

int performance_rock_risk(const Character& c)
{
    // Has to match the turn count and the every-20-turns rule of perform_turn.
    constexpr int audience_passes = 3;
    const int skill = c.skills.level(perform_skill_performer);
    int one_pass = 0;
    for (int i = 0; i < CData::max_chara; ++i)
    {
        const auto& p = cdata[i];
        if (perform_may_throw_rocks(c, p, skill))
            one_pass += p.legacy_id == perform_rock_thrower ? p.level * 2 + 99 : p.level + 1;
    }
    // A worst case: each possible thrower hits on each pass with its highest roll, up to the same
    // half of full life that perform_audience allows. With 40 max_hp, one level 10 thrower gives 3
    // * 11 = 33, two give 3 * 20 = 60.
    return audience_passes * std::min(one_pass, std::max(c.max_hp / 2, 1));
}

int performance_tip(int q, int bonus, const Character& listener, int skill, int draw)
{
    // Worked in 64 bits, as q * q could overflow an int. With q 100, bonus 100 and draw 5 this is
    // 5 + 12 = 17; a listener with 500 gold then gives 17 * 500 / 125 = 68.
    std::int64_t t = draw + std::int64_t{q} * q * (bonus / 5 + 100) / 100000;
    t = std::clamp<std::int64_t>(t, 1, 100);
    // The share stops at 100 of 125, so at most four fifths of the purse goes in one tip. The next
    // line caps it at 100 gold per skill level, which means nothing at skill 0.
    t = std::max<std::int64_t>(t * listener.gold / 125, 0);
    t = std::min<std::int64_t>(t, std::int64_t{100} * skill);
    // For the player and allies the amount becomes a random 1 to at most 100. The final limit
    // brings it back to 0 for an empty purse.
    if (listener.is_player_or_ally())
        t = rnd(static_cast<int>(std::clamp<std::int64_t>(t, 1, 100))) + 1;
    if ((listener.role >= 1000 && listener.role < 2000) || listener.role == 2003)
        t /= 5;
    t = std::max<std::int64_t>(t, 0);
    return static_cast<int>(std::min<std::int64_t>(t, listener.gold));
}

// Upper bounds are exclusive: 39 gives 2, 40 gives 3, 41 gives 4. The result picks the quality
// text, so the order of the grades must follow that list.
int performance_grade(int q)
{
    if (q < 0)
        return 0;
    if (q < 20)
        return 1;
    if (q < 40)
        return 2;
    if (q == 40)
        return 3;
    if (q < 60)
        return 4;
    if (q < 80)
        return 5;
    if (q < 100)
        return 6;
    if (q < 120)
        return 7;
    if (q < 150)
        return 8;
    return 9;
}

// Zero turns with the activity still set marks the last step, because activity_proc lowers the
// count first and clears the record only afterwards.
void activity_perform(Character& c, const ItemRef& instrument)
{
    if (c.activity.type == 0)
        perform_start(c, instrument);
    else if (c.activity.turns > 0)
        perform_turn(c, instrument);
    else
        perform_complete(c, instrument);
}

} // namespace quarn
