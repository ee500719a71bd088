// Closing quests: the daily deadline count, failing with its penalties and
// completing with its rewards on the ground at the player's feet.

#include <algorithm>

#include "app/random.hpp"
#include "game/seams.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/combat/damage.hpp"
#include "game/state/game_data.hpp"
#include "game/item/item_elemental.hpp"
#include "game/item/randomgen.hpp"
#include "game/map/area_data.hpp"
#include "game/mef/mef.hpp"
#include "game/quest/quest.hpp"
#include "game/quest/quest_texts.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "saves/save_game.hpp"
#include "text/message.hpp"
#include "game/item/item_create.hpp"
#include "game/world/world.hpp"

namespace quarn
{

namespace
{

constexpr int item_gold = 54;
constexpr int item_platinum = 55;
constexpr int item_music_ticket = 724;

// Clears the filter with flt(0, 0) before creating the item, because the reward loop in
// quest_complete leaves its own level, quality and category settings behind. The position is read
// from the player at the moment of the call.
void quest_put_at_feet(int legacy_id, int number)
{
    flt(0, 0);
    itemcreate_map_inv(legacy_id, cdata.player().position, number);
}

// The escorted client of a failed escort dies on the spot, as its kind of
// escort says.
void quest_escort_dies(Character& client, int escort_kind)
{
    // The flag goes first, so it is cleared on both paths below. A client that is not alive just
    // has its slot emptied, with no message and no damage.
    client.set_flag(CharaFlag::is_escorted, false);
    if (client.state() != Character::State::alive)
    {
        client.set_state(Character::State::empty);
        return;
    }
    switch (escort_kind)
    {
    case 0:
        s(0) = i18n::s.get("core.quest.escort.failed.assassin");
        // p(0) carries the cause of death from the chosen case to the damage_hp call after the
        // switch, so each case has to set both s(0) and p(0).
        p(0) = -11;
        break;
    case 1:
        s(0) = i18n::s.get("core.quest.escort.failed.poison");
        p(0) = -4;
        break;
    default: {
        s(0) = i18n::s.get("core.quest.escort.failed.deadline", client);
        const auto& pc = cdata.player();
        mef_add(pc.position.x, pc.position.y, 5, 24, rnd(15) + 25, efp, 0, 0, 0, 0);
        mapitem_fire(nullptr, client.position.x, client.position.y);
        p(0) = -9;
        break;
    }
    }
    seams::print_message(s(0), ColorIndex::cyan);
    // The state is set to empty after the damage, so the slot ends up free whatever state the
    // death itself left behind.
    damage_hp(client, 999999, p(0), 0, 0);
    client.set_state(Character::State::empty);
}

int quest_reward_category(int kind)
{
    // Kinds above 9999 are item categories already and pass through unchanged, such as the 77000
    // that a delivery can store. Small kinds choose a set to draw from, and 5 lands in the default
    // supply set.
    if (kind > 9999)
        return kind;
    switch (kind)
    {
    case 1: return choice(fsetwear);
    case 2: return choice(fsetmagic);
    case 3: return choice(fsetarmor);
    case 4: return choice(fsetweapon);
    default: return choice(fsetrewardsupply);
    }
}

} // namespace



void quest_check_all_for_failed()
{
    for (int i = 0; i < game_data.number_of_existing_quests; ++i)
    {
        auto& q = quest_data[i];
        // Only running quests are counted down. A negative deadline, which the generator writes as
        // -1, means there is no day limit.
        if (q.type == 0 || q.progress != 1 || q.deadline_days < 0)
            continue;
        // rq must be set before the failure, since quest_failed finds its record through rq and
        // not through its argument. With 2 days left, the first call leaves 1 and the second
        // reaches 0 and fails the quest.
        rq = i;
        --q.deadline_days;
        if (q.deadline_days == 0)
        {
            // The failure says why, in the words of the job's own days.
            seams::print_message(i18n::s.get("core.quest.deadline_passed", quest_client_name(rq)));
            quest_failed(q.type);
        }
    }
}

// Type 1 is an arena defeat and touches no quest record. Types from 1000 up fail the record at rq.
// Any other value skips both branches and costs only the fame at the end.
void quest_failed(int type)
{
    if (type == 1)
    {
        area_data[game_data.previous_map].winning_streak_in_arena = 0;
        seams::print_message(i18n::s.get("core.quest.you_were_defeated"));
        modrank(0, -100, 0);
    }
    else if (type >= 1000)
    {
        auto& q = quest_data[rq];
        seams::print_message(i18n::s.get("core.quest.failed_taken_from", quest_client_name(rq)));
        if (q.type == QuestType::deliver)
        {
            // For a delivery, target_index is the recipient's quest record, whose count of
            // expected parcels must drop again. This has to happen while q.type still says
            // deliver.
            --quest_data[q.target_index].pending_deliveries;
            seams::print_message(i18n::s.get("core.quest.deliver.you_commit_a_serious_crime"), ColorIndex::purple);
            modify_karma(cdata.player(), -20);
        }
        if (q.type == QuestType::escort)
        {
            seams::print_message(i18n::s.get("core.quest.escort.you_failed_to_protect"), ColorIndex::purple);
            for (int slot = CData::first_ally; slot <= CData::last_ally; ++slot)
            {
                // current_value holds the legacy id of the escorted character. The loop stops at
                // the first flagged ally that matches, so one failure removes one client even if
                // two share an id.
                auto& ally = cdata[slot];
                if (ally.flag(CharaFlag::is_escorted) && ally.legacy_id == q.current_value)
                {
                    quest_escort_dies(ally, q.escort_kind);
                    break;
                }
            }
            modify_karma(cdata.player(), -10);
        }
        // Type 0 with progress 0 frees the record. The branches above read q.type, so it is
        // cleared after them.
        q.type = 0;
        q.progress = 0;
    }
    p(0) = decrease_fame(cdata.player(), 40);
    seams::print_message(i18n::s.get("core.quest.lose_fame", p(0)), ColorIndex::red);
}

void quest_complete()
{
    auto& q = quest_data[rq];
    auto& pc = cdata.player();
    snd("core.complete1");

    int gold = q.reward_gold;
    // Harvest pay grows once the delivered weight passes 125% of the target. The quotient is
    // whole: target 20000 with 50000 gives 2 and doubles the gold, while 26000 gives 1 and changes
    // nothing. The clamp stops at triple pay, and the test for 0 protects the division.
    if (q.type == QuestType::harvest && q.target_value != 0 &&
        q.target_value * 125 / 100 < q.current_value)
    {
        gold = std::clamp(q.reward_gold * (q.current_value / q.target_value), q.reward_gold,
                          q.reward_gold * 3);
    }
    if (gold != 0)
        quest_put_at_feet(item_gold, gold);

    int platinum = 1;
    if (q.type == QuestType::deliver)
        platinum = rnd(2) + 1;
    if (q.type == QuestType::conquer || q.type == QuestType::hunt_ex)
    {
        // The third platinum needs b above a, and b reaches at most fame / 5000. Below 5000 fame b
        // is 0, so the reward is 2.
        const int a = rnd(100);
        const int b = rnd_capped(pc.fame / 5000 + 1);
        platinum = b > a ? 3 : 2;
    }
    quest_put_at_feet(item_platinum, platinum);

    // Needs more than 150% of the party's target. With target 100 and a score of 160, the player
    // gets 160 / 10 + 1 = 17 tickets.
    if (q.type == QuestType::party && q.target_value * 150 / 100 < q.current_value)
        quest_put_at_feet(item_music_ticket, q.current_value / 10 + 1);

    if (q.reward_item_kind != 0)
    {
        const bool strong = q.type == QuestType::conquer || q.type == QuestType::hunt_ex;
        // The nested draw gives 0 to 3 and favours low numbers, so there are 1 to 4 items, or 3 to
        // 6 for conquer and hunt-ex.
        const int n = rnd(rnd(4) + 1) + (strong ? 3 : 1);
        for (int i = 0; i < n; ++i)
        {
            // Half of the items stay at quality 2. One in 24 reaches 4 and the rest get 3.
            fixlv = 2;
            if (rnd(2) == 1)
            {
                fixlv = 3;
                if (rnd(12) == 0)
                    fixlv = 4;
            }
            flt((pc.level + q.difficulty) / 2 + 1, calcfixlv(static_cast<Quality>(fixlv)));
            flttypemajor = quest_reward_category(q.reward_item_kind);
            itemcreate_map_inv(0, pc.position, 0);
        }
    }

    modify_karma(pc, 1);
    // The gain is worked out from the player before the fame is added, and kept in game_data so
    // that the message and the addition use the same number.
    game_data.quest_fame_reward = calc_gained_fame(pc, q.difficulty * 3 + 10);
    seams::print_message(i18n::s.get("core.quest.completed_taken_from", quest_client_name(rq)),
                  ColorIndex::green);
    seams::print_message(i18n::s.get("core.quest.gain_fame", game_data.quest_fame_reward), ColorIndex::green);
    pc.fame += game_data.quest_fame_reward;
    seams::print_message(i18n::s.get("core.common.something_is_put_on_the_ground"));
    if (q.type == QuestType::deliver)
        --quest_data[q.target_index].pending_deliveries;
    // Cleared last, because the rewards and the delivery count above depend on q.type. The
    // autosave is requested once the record is free again.
    q.type = 0;
    q.progress = 0;
    save_set_autosave();
}

} // namespace quarn
