// Drawing the offers of the quest givers: whether a record gets an offer,
// of which type, with which targets, deadline, difficulty and gold.

#include <algorithm>
#include <cmath>

#include "app/log.hpp"
#include "app/random.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item_create.hpp"
#include "game/item/randomgen.hpp"
#include "game/map/area_data.hpp"
#include "game/quest/quest.hpp"
#include "game/state/variables.hpp"

namespace quarn
{

namespace
{

// The game's draws of this file have their bound capped at 32768.
int quest_gen_rnd(int n)
{
    return rnd_capped(n);
}

// rnd(first) + 1 + rnd(second), drawn in that order, kept within 1 to
// `most`.
int quest_gen_two_draws(int first, int second, int most)
{
    // The first draw gets its own statement because C++ does not fix the order in which the
    // operands of + are evaluated. In one expression the two draws could swap. With bounds 20 and
    // 3 the sum runs from 1 to 22 before the clamp.
    const int a = quest_gen_rnd(first);
    return std::clamp(a + 1 + quest_gen_rnd(second), 1, most);
}

// Straight-line distance between two areas, cut to a whole number: offsets of 3 and 4 give 5.
int quest_gen_area_distance(int a, int b)
{
    const auto& pa = area_data[a].position;
    const auto& pb = area_data[b].position;
    const double dx = pa.x - pb.x;
    const double dy = pa.y - pb.y;
    return static_cast<int>(std::sqrt(dx * dx + dy * dy));
}

constexpr int collect_tries = 300;
constexpr int monster_tries = 50;
constexpr int area_with_bonus = 33;
constexpr int area_of_parties = 15;
constexpr int area_of_harvests = 12;

// Collect: a resident of the town holds the wanted item.
bool quest_gen_collect(Quest& q)
{
    int holder = -1;
    for (int i = 0; i < collect_tries; ++i)
    {
        // Tries slots 57 to 244 at random and accepts a living character with role 4 or 14 who is
        // not the client. The number of tries is limited, so a town without such a resident ends
        // with no holder.
        const int s = 57 + quest_gen_rnd(188);
        const auto& c = cdata[s];
        if (s != q.client_index && c.state() == Character::State::alive && c.relationship == 0 &&
            (c.role == 4 || c.role == 14))
        {
            holder = s;
            break;
        }
    }
    // Leaving before anything is written to q keeps the type 0 that quest_generate set, so the
    // record simply has no offer.
    if (holder == -1 || fsetcollect.size() == 0)
        return false;
    flt(40, static_cast<int>(Quality::good));
    flttypemajor = choice(fsetcollect);
    const auto item = itemcreate_chara_inv(cdata[holder], 0, 0);
    if (!item)
        return false;
    // The flag marks this one item as the wanted one, while target_item keeps only its id.
    item.unwrap()->set_flag(ItemFlag::is_quest_target);
    q.target_index = holder;
    q.target_item = static_cast<int>(item.unwrap()->id);
    q.client_area = game_data.current_map;
    // rewardfix is a percentage that quest_gen_scale_by_level later applies to the gold. Each kind
    // of offer has to set it.
    rewardfix = 60;
    q.reward_item_kind = 5;
    q.type = QuestType::collect;
    q.group = 3;
    q.escort_kind = 0;
    q.deadline_days = quest_gen_rnd(3) + 2;
    q.difficulty = cdata[holder].level / 3;
    return true;
}

// Hunt-ex and conquer: a strong monster kind drawn in the scratch slot.
void quest_gen_strong_monster(Quest& q, int level, int fame, int minlevel_divisor)
{
    q.difficulty = quest_gen_rnd(level + 10);
    q.difficulty += quest_gen_rnd(fame / 2500 + 1);
    q.difficulty = roundmargin(q.difficulty, level);
    // The divisor decides how strong the monster must be. Difficulty 70 asks for level 10 with
    // divisor 7, but for 17 with divisor 4, within the limits of 5 and 30.
    minlevel = std::clamp(q.difficulty / minlevel_divisor, 5, 30);
    // Stops at the first creature that is created, has cmshade at 0 and reaches minlevel. If all
    // tries miss, the scratch slot's last content becomes the target.
    for (int i = 0; i < monster_tries; ++i)
    {
        flt(q.difficulty, static_cast<int>(Quality::good));
        const auto* made = chara_create(CData::scratch_slot, 0, -3, 0);
        if (made && cmshade == 0 && cdata[CData::scratch_slot].level >= minlevel)
            break;
    }
    q.target_value = cdata[CData::scratch_slot].legacy_id;
    // Offers of this kind stay open for 48 to 168 hours, in steps of a day. The deadline of -1
    // below keeps the daily count away from the quest once it is taken.
    q.offer_expiry = quest_now_hours() + quest_gen_rnd(6) * 24 + 48;
    q.escort_kind = 0;
    q.deadline_days = -1;
}

// Escort: the client must reach another town. The destination is drawn
// until it is another town, at most max_escort_destination_draws times;
// without one the offer and what it wrote are withdrawn.
bool quest_gen_escort(Quest& q, int level, int fame)
{
    // A copy of the whole record, because the fields below are written before it is known whether
    // another town exists. Restoring it also brings back type 0.
    const Quest before = q;
    q.offer_expiry = quest_now_hours() + quest_gen_rnd(6) * 24 + 48;
    q.type = QuestType::escort;
    q.group = 6;
    q.escort_kind = quest_gen_rnd(3);
    q.target_index = 0;
    q.reward_item_kind = 5;
    const int here = game_data.current_map;
    bool found = false;
    if (asettown.size() > 0)
    {
        for (int i = 0; i < max_escort_destination_draws; ++i)
        {
            q.target_value = choice(asettown);
            if (q.target_value != here)
            {
                found = true;
                break;
            }
        }
    }
    if (!found)
    {
        log::warn("quest") << "No town other than area " << here << " for an escort";
        q = before;
        return false;
    }
    const int d = quest_gen_area_distance(here, q.target_value);
    switch (q.escort_kind)
    {
    case 0:
        // The percentage grows with the distance: at distance 30, kind 0 gives 200, kind 1 gives
        // 190 and the default 140.
        rewardfix = 2 * d + 140;
        q.deadline_days = quest_gen_rnd(8) + 6;
        q.difficulty = quest_gen_two_draws(level + 10, fame / 500 + 1, 80);
        break;
    case 1:
        rewardfix = 2 * d + 130;
        q.deadline_days = quest_gen_rnd(5) + 2;
        // Difficulty follows the percentage before the area bonus below is added, so 190 gives 20.
        // Moving the bonus up would make these escorts harder as well as better paid.
        q.difficulty = std::clamp(rewardfix / 10 + 1, 1, 40);
        break;
    default:
        rewardfix = 2 * d + 80;
        q.deadline_days = quest_gen_rnd(8) + 6;
        q.difficulty = std::clamp(rewardfix / 20 + 1, 1, 40);
        break;
    }
    // Either end of the trip in this area raises the percentage by 80%, for example from 200 to
    // 360.
    if (q.target_value == area_with_bonus || here == area_with_bonus)
        rewardfix = rewardfix * 180 / 100;
    return true;
}

// Deliver: a parcel for a client of another town that no other delivery
// targets yet.
bool quest_gen_deliver(Quest& q)
{
    const int count = game_data.number_of_existing_quests;
    const int here = game_data.current_map;
    int recipient = -1;
    for (int i = 0; i < count; ++i)
    {
        // Draws as many times as there are records, but may draw the same one twice. A suitable
        // recipient can therefore be missed, and the offer then falls through.
        const int c = quest_gen_rnd(count);
        bool taken = false;
        for (int k = 0; k < count; ++k)
        {
            // A recipient that already appears in another delivery offer is skipped, whether that
            // delivery has been accepted or not.
            const auto& other = quest_data[k];
            if (other.type == QuestType::deliver && other.target_index == c)
            {
                taken = true;
                break;
            }
        }
        if (taken)
            continue;
        const auto& candidate = quest_data[c];
        if (candidate.client_index != 0 && candidate.client_area != here)
        {
            recipient = c;
            break;
        }
    }
    if (recipient == -1 || fsetdeliver.size() == 0)
        return false;
    const int there = quest_data[recipient].client_area;
    rewardfix = 2 * quest_gen_area_distance(here, there) + 70;
    if (there == area_with_bonus || here == area_with_bonus)
        rewardfix = rewardfix * 175 / 100;
    q.target_index = recipient;
    flt(0, 0);
    flttypemajor = choice(fsetdeliver);
    // The parcel's category is kept as the target value and also picks the reward. Rewards of
    // 60000 and 77000 are categories that quest_reward_category returns as they are, while 2, 3
    // and 5 name sets to draw from.
    q.target_value = flttypemajor;
    q.reward_item_kind = 5;
    switch (q.target_value)
    {
    case 54000: q.reward_item_kind = 2; break;
    case 77000: q.reward_item_kind = 3; break;
    case 64000: q.reward_item_kind = 77000; break;
    case 60000: q.reward_item_kind = 60000; break;
    default: break;
    }
    q.target_item = get_random_item_id();
    q.type = QuestType::deliver;
    q.group = 2;
    q.escort_kind = 0;
    q.deadline_days = quest_gen_rnd(12) + 3;
    q.difficulty = std::clamp(rewardfix / 20 + 1, 1, 25);
    return true;
}

void quest_gen_cook(Quest& q)
{
    q.type = QuestType::cook;
    q.group = 3;
    q.deadline_days = quest_gen_rnd(6) + 2;
    q.reward_item_kind = 5;
    // The value from 1 to 8 is also the index into cook_quest_rewards, so that table needs an
    // entry for each of them.
    q.target_value = quest_gen_rnd(8) + 1;
    q.reward_item_kind = cook_quest_rewards[static_cast<std::size_t>(q.target_value)];
    q.current_value = quest_gen_rnd(7) + 3;
    // With current_value from 3 to 9, difficulty runs from 9 to 27 and the percentage from 69 to
    // 87.
    q.difficulty = q.current_value * 3;
    rewardfix = q.difficulty + 60;
}

bool quest_gen_supply(Quest& q, int level)
{
    if (fsetsupply.size() == 0)
        return false;
    q.type = QuestType::supply;
    q.group = 3;
    q.deadline_days = quest_gen_rnd(6) + 2;
    flt(0, 0);
    flttypemajor = choice(fsetsupply);
    q.reward_item_kind = 5;
    q.target_item = get_random_item_id();
    // At level 20 this draws 1 to 25. The limit of 30 starts to matter above level 25.
    q.difficulty = std::min(quest_gen_rnd(level + 5) + 1, 30);
    rewardfix = q.difficulty + 65;
    return true;
}

} // namespace



// Renews offers of the current area that have expired and were not accepted. Quests in progress
// are left alone. rq is set first because both calls work on that record, and the scaling comes
// second because it needs the new difficulty and rewardfix.
void quest_refresh_list()
{
    const int now = quest_now_hours();
    for (int i = 0; i < game_data.number_of_existing_quests; ++i)
    {
        const auto& q = quest_data[i];
        if (q.client_index != 0 && q.client_area == game_data.current_map && q.progress == 0 &&
            q.offer_expiry < now)
        {
            rq = i;
            quest_generate();
            quest_gen_scale_by_level();
        }
    }
}

// Draws one offer for the record at rq. The tests run in order and the first hit returns, so each
// chance applies only when the earlier tests missed. Reordering them changes how often every type
// appears.
void quest_generate()
{
    auto& q = quest_data[rq];
    const auto& pc = cdata.player();
    const int level = pc.level;
    const int fame = pc.fame;
    const int here = game_data.current_map;

    // Clearing the type first means that any return without a new offer leaves the record empty
    // until its expiry, 24 to 72 hours ahead.
    q.type = 0;
    q.group = 0;
    q.progress = 0;
    q.offer_expiry = quest_now_hours() + quest_gen_rnd(3) * 24 + 24;
    q.reward_item_kind = 0;

    if (quest_gen_rnd(3) == 0)
        return;
    if (quest_gen_rnd(14) == 0)
    {
        // The result is not needed: a failed attempt leaves type 0, and no other type is tried in
        // its place.
        quest_gen_collect(q);
        return;
    }
    // The fame test comes first, so below 30000 no random number is used up here.
    if (fame >= 30000 && quest_gen_rnd(13) == 0)
    {
        // The helper fills in the monster, difficulty and times. Type, group and reward are set
        // afterwards by each of its two callers.
        quest_gen_strong_monster(q, level, fame, 7);
        q.type = QuestType::hunt_ex;
        q.group = 1;
        q.reward_item_kind = 5;
        rewardfix = 140;
        return;
    }
    if (fame >= 50000 && quest_gen_rnd(20) == 0)
    {
        quest_gen_strong_monster(q, level, fame, 4);
        q.type = QuestType::conquer;
        q.group = 8;
        q.reward_item_kind = 1;
        rewardfix = 175;
        return;
    }
    if (quest_gen_rnd(11) == 0)
    {
        quest_gen_escort(q, level, fame);
        return;
    }
    if (quest_gen_rnd(23) == 0 || (here == area_of_parties && quest_gen_rnd(8) == 0))
    {
        const int skill = pc.skills.level(183);
        // The skill sets a floor under the draw: skill 100 gives at least 16. Fame then limits the
        // result, so with 2000 fame it drops to 12.
        q.difficulty = std::max(
            quest_gen_rnd(skill + 10), static_cast<int>(std::sqrt(static_cast<double>(skill)) * 1.5) + 1);
        q.difficulty = std::min(q.difficulty, fame / 1000 + 10);
        q.offer_expiry = quest_now_hours() + quest_gen_rnd(6) * 24 + 48;
        q.type = QuestType::party;
        q.group = 7;
        q.escort_kind = 0;
        q.reward_item_kind = 0;
        q.target_value = quest_gen_rnd(50) + q.difficulty * 10;
        q.current_value = 0;
        q.deadline_days = -1;
        // A percentage of 0 makes the gold come out as 0, and quest_complete then puts no gold on
        // the ground.
        rewardfix = 0;
        return;
    }
    if (quest_gen_rnd(30) == 0 || (here == area_of_harvests && quest_gen_rnd(2) == 0))
    {
        q.difficulty = quest_gen_two_draws(level + 5, fame / 800 + 1, 50);
        q.offer_expiry = quest_now_hours() + quest_gen_rnd(6) * 24 + 48;
        q.type = QuestType::harvest;
        q.group = 5;
        q.escort_kind = 0;
        q.reward_item_kind = 5;
        q.deadline_days = -1;
        q.target_value = q.difficulty * 2500 + 15000;
        q.current_value = 0;
        rewardfix = q.difficulty * 2 + 60;
        return;
    }
    if (quest_gen_rnd(8) == 0)
    {
        q.difficulty = quest_gen_two_draws(level + 10, fame / 500 + 1, 80);
        q.difficulty = roundmargin(q.difficulty, level);
        q.offer_expiry = quest_now_hours() + quest_gen_rnd(6) * 24 + 48;
        q.type = QuestType::hunt;
        q.group = 1;
        q.escort_kind = 0;
        q.reward_item_kind = 1;
        q.deadline_days = -1;
        rewardfix = 135;
        return;
    }
    if (quest_gen_rnd(6) <= 1)
    {
        quest_gen_deliver(q);
        return;
    }
    if (quest_gen_rnd(6) <= 1)
    {
        quest_gen_cook(q);
        return;
    }
    if (quest_gen_rnd(5) == 0)
        quest_gen_supply(q, level);
}

// Turns difficulty and rewardfix into gold. With difficulty 10, rewardfix 135 and a draw of 0, the
// first line gives 1700 * 135 / 100 = 2295 and the second divides by 106%, leaving 2165.
void quest_gen_scale_by_level()
{
    auto& q = quest_data[rq];
    const int d = q.difficulty;
    q.reward_gold = (d * 100 + quest_gen_rnd(std::min(d * 30 + 200, 32768)) + 700) * rewardfix / 100;
    q.reward_gold = q.reward_gold * 100 / ((d * 2) / 3 + 100);
    // Deliver, collect, cook and supply offers belong to these groups, so their pay does not
    // depend on the player's level.
    if (q.group == 2 || q.group == 3)
        return;
    const int level = cdata.player().level;
    if (level < d)
    {
        // Each full 5 levels below the difficulty adds 25%, up to 200%. At level 5 against
        // difficulty 10, 2165 becomes 2706.
        const int bonus = std::min(std::max(((d - level) / 5) * 25, 0), 200);
        q.reward_gold = q.reward_gold * (bonus + 100) / 100;
    }
    else
    {
        // Each level above the difficulty adds 10 points to the divisor. At level 20 against
        // difficulty 10 it is 200, which halves 2165 to 1082.
        q.reward_gold = q.reward_gold * 100 / ((level - d) * 10 + 100);
    }
}

} // namespace quarn
