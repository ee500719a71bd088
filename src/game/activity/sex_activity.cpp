// The sex activity: two characters bound for a number of turns; at the end
// the initiator gains charisma, the partner suffers and learns, and the
// partner pays.

#include <string>

#include "app/random.hpp"
#include "game/activity/activity.hpp"
#include "game/activity/steal_sex_perform.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/character.hpp"
#include "game/combat/pools.hpp"
#include "app/enums.hpp"
#include "game/item/item_create.hpp"
#include "game/item/randomgen.hpp"
#include "game/map/fov.hpp"
#include "game/seams.hpp"
#include "i18n/i18n.hpp"
#include "text/text_convert.hpp"

namespace quarn
{

namespace
{

// Runs a timed activity that binds two characters, each storing the other's index in
// activity_partner. A call on an idle character sets up both sides; later calls handle one
// character's turn and first check that the other side is still bound. When the initiator's
// counter is spent, the effects and the payment are settled and both sides are released. The
// partner's stored index is raised by 10000, and that offset is how later calls tell the two roles
// apart.
constexpr int sex_partner_mark = 10000;
constexpr int sex_gold_pieces = 54;

void sex_finish_both(Character& c, Character& other)
{
    activity_finish(c);
    activity_finish(other);
}

void sex_impression(Character& c, int delta)
{
    chara_modify_impression(c, delta);
}

// The initiator's end: charisma, the partner's ailments and lessons, and
// the payment.
void sex_end(Character& c, Character& other)
{
    const bool seen = is_in_fov(c);
    // Characters that are map-local gain five times the experience of the others, 1250 against
    // 250.
    const auto scale = [](const Character& who) { return who.is_map_local() ? 1250 : 250; };
    c.drunk = 0;
    if (rnd(15) == 0)
        status_ailment_damage(c, StatusAilment::sick, 200);
    chara_gain_skill_exp(c, 17, scale(c), 0, 0);
    if (rnd(3) == 0)
        status_ailment_damage(other, StatusAilment::insane, 500);
    if (rnd(5) == 0)
        status_ailment_damage(other, StatusAilment::paralyzed, 500);
    status_ailment_damage(other, StatusAilment::insane, 300);
    heal_insanity(other, 10);
    chara_gain_skill_exp(other, 11, scale(other), 0, 0);
    chara_gain_skill_exp(other, 15, scale(other), 0, 0);
    if (rnd(15) == 0)
        status_ailment_damage(other, StatusAilment::sick, 200);
    chara_gain_skill_exp(other, 17, scale(other), 0, 0);

    // The roll gives 50 to 99 gold per level of skill 17, plus a flat 100. At level 10 the price
    // lies between 600 and 1090.
    int price = (rnd(50) + 50) * c.skills.level(17) + 100;
    std::string first, second, third;
    ColorIndex color = ColorIndex::none;
    if (seen)
    {
        first = i18n::s.get("core.activity.sex.after_dialog", other);
        color = ColorIndex::yellow_green;
    }
    // A player in the partner's role pays nothing, since the whole payment is skipped.
    if (!other.is_player())
    {
        if (other.gold < price)
        {
            if (seen)
            {
                second = i18n::s.get("core.activity.sex.take_all_i_have", other);
                // The anger roll sits inside the visible case, and a player initiator is exempt,
                // so an unseen short payment leaves enemy_id and hate as they were.
                if (rnd(3) == 0 && !c.is_player())
                {
                    third = i18n::s.get("core.activity.sex.gets_furious", c);
                    c.enemy_id = other.index;
                    c.hate = 20;
                }
            }
            price = other.gold;
            // A penniless partner is first given one piece, so the subtraction below ends at 0
            // rather than below it and the initiator still receives 1.
            if (price < 1)
            {
                other.gold = 1;
                price = 1;
            }
        }
        else if (seen)
        {
            second = i18n::s.get("core.activity.sex.take", other);
        }
        other.gold -= price;
        // A player initiator finds the gold as an item on the ground and loses karma, while an NPC
        // is credited directly.
        if (c.is_player())
        {
            sex_impression(other, 5);
            flt(0, 0);
            itemcreate_map_inv(sex_gold_pieces, cdata.player().position, price);
            third += i18n::s.get("core.common.something_is_put_on_the_ground");
            modify_karma(cdata.player(), -1);
        }
        else
        {
            earn_gold(c, price);
        }
    }
    if (!first.empty() || !second.empty() || !third.empty())
    {
        // The third sentence follows the quoted speech after a blank in
        // English ("...I have." The hare gets furious).
        auto text = i18n::s.get("core.activity.sex.format", first, second);
        if (!third.empty() && !text.empty() && text.back() != ' ')
            text += i18n::space_if_needed();
        seams::print_message(text + cnven(third), color);
    }
    sex_finish_both(c, other);
}

} // namespace

void activity_sex(Character& c, Character* partner)
{
    if (c.activity.type == 0)
    {
        if (!partner)
            return;
        // One roll sets both counters. With n = 4 the initiator gets 29 turns and the partner 58,
        // so the initiator, who settles the payment, has the shorter count.
        const int n = rnd(10);
        c.activity.type = ActivityKind::sex;
        c.activity.turns = n + 25;
        c.activity_partner = partner->index;
        partner->activity.type = ActivityKind::sex;
        partner->activity.turns = n * 2 + 50;
        partner->activity_partner = c.index + sex_partner_mark;
        if (is_in_fov(c))
            seams::print_message(i18n::s.get("core.activity.sex.take_clothes_off", c));
        return;
    }
    // An initiator with index 57 is stored on the partner as 10057; the partner's turn sees a
    // value of at least 10000 and subtracts the offset to get 57 back.
    const int t = c.activity_partner;
    const bool initiator = t < sex_partner_mark;
    const int slot = initiator ? t : t - sex_partner_mark;
    // The index must be in range before cdata is read. With no valid other side, just this
    // character is released.
    if (slot < 0 || slot >= CData::max_chara)
    {
        activity_finish(c);
        return;
    }
    auto& other = cdata[slot];
    if (other.state() != Character::State::alive || other.activity.type != ActivityKind::sex)
    {
        if (is_in_fov(c))
            seams::print_message(
                i18n::s.get("core.activity.sex.spare_life", i18n::s.get_enum("core.ui.sex2", other.sex), other));
        sex_finish_both(c, other);
        return;
    }
    // The player alone spends stamina, 1 or 2 points a turn; running out ends the activity for
    // both without payment.
    if (c.is_player() && !action_sp(c, rnd(2) + 1))
    {
        seams::print_message(i18n::s.get("core.magic.common.too_exhausted"));
        sex_finish_both(c, other);
        return;
    }
    c.emotion_icon = 317;
    if (c.activity.turns > 0)
    {
        // The line is printed from the partner's side alone, so the pair does not print it twice.
        if (!initiator && c.activity.turns % 5 == 0 && is_in_fov(c))
            seams::print_message(i18n::s.get("core.activity.sex.dialog"), ColorIndex::cyan);
        return;
    }
    // A partner whose counter runs out releases itself only; the payment belongs to the
    // initiator's turn.
    if (!initiator)
    {
        activity_finish(c);
        return;
    }
    sex_end(c, other);
}

} // namespace quarn
