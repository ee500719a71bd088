// Quest records, offers, quest maps, completion and failure.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/default_options.hpp"
#include "app/random.hpp"
#include "config/config.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/game_state_fixture.hpp"
#include "game/map/area_data.hpp"
#include "game/map/map_data.hpp"
#include "game/map/map_entry.hpp"
#include "game/item/inventory.hpp"
#include "game/quest/quest.hpp"
#include "game/turn/deferred_event.hpp"
#include "game/state/variables.hpp"
#include "saves/save_game.hpp"

using namespace quarn;

namespace
{

// A plain copy of what lies on the ground, so that tests can compare kinds and numbers without
// holding on to the items.
struct PutItem
{
    int id;
    int number;
};

// Gives each test an empty world with the player at level 10 in map 5. The quest functions take
// their record from the global rq or from game_data, so tests set those before calling, and they
// read the outcome from the records, the ground and the messages.
class QuestTest : public quarn::testing::GameStateTest
{
protected:
    void SetUp() override
    {
        GameStateTest::SetUp();
        fresh_world();
        // The legacy grid has 20 columns for each of 500 records, more columns than a record
        // fills.
        qdata.allocate_and_clear(20, 500);
        allocate_and_clear_vector(qname, 500);
        // The kinds of the rewards put at the player's feet.
        define_item_kind(54, 68000);
        define_item_kind(55, 69000);
        // gold_paid looks for kind 54. The delivery test expects platinum as kind 55, and the
        // bonus test counts kind 724 as tickets.
        define_item_kind(724, 77000);
        // The message window's "more" prompt does not wait for a key.
        g_config.is_test = true;
        quarn::testing::prepare_more_label();
        // The rewards are put on the ground of the fixture's 50 x 40 map,
        // at the player's feet.
        map_data.width = 50;
        map_data.height = 40;
        cdata.player().position = {10, 10};
        game_data.current_map = 5;
        game_data.date = DateTime{517, 8, 12, 16, 0, 0};
        cdata.player().set_state(Character::State::alive);
        cdata.player().level = 10;
        // A fixed seed makes the random draws repeat from run to run.
        randomize(99);
    }

    void TearDown() override
    {
        g_inv.ground().clear();
        forget_item_kinds();
        g_config.is_test = false;
        fresh_world();
        GameStateTest::TearDown();
    }

    static void fresh_world()
    {
        for (int k = 0; k < CData::max_chara; ++k)
        {
            cdata[k] = Character{};
            // The default character knows nothing of its slot, so the index has to be written
            // again after each reset.
            cdata[k].index = k;
        }
        game_data = GameData{};
        map_data = MapData{};
        quest_data.clear();
        event_clear();
        // Drops a requested autosave: never in map 40.
        {
            const quarn::testing::DefaultOptions options;
            game_data.current_map = 40;
            // A request left by an earlier test is used up here without a save. Otherwise
            // save_autosave_requested could be true before a test has completed anything.
            save_autosave_if_needed();
        }
        game_data.current_map = 0;
        asettown.vector().clear();
    }

    // A resident of the current map in `slot` with a role.
    static Character& resident(int slot, int role, const std::string& name)
    {
        auto& c = cdata[slot];
        c.set_state(Character::State::alive);
        c.role = role;
        c.basename = name;
        return c;
    }

    // Record i as a quest of the given type that the player took.
    static Quest& taken(int i, int type, int taken_slot = 0)
    {
        // The client is slot 60 + i in area 5, the map SetUp puts the player in. Tests that take
        // several quests need a different taken_slot for each, or the later one overwrites the
        // earlier in taken_quests. The number of existing quests is raised to cover record i but
        // is not lowered.
        auto& q = quest_data[i];
        q.client_index = 60 + i;
        q.client_area = 5;
        q.type = type;
        q.progress = 1;
        game_data.taken_quests.at(static_cast<std::size_t>(taken_slot)) = i;
        game_data.number_of_existing_quests = std::max(game_data.number_of_existing_quests, i + 1);
        return q;
    }

    // The items on the ground, in the order they were put there.
    static std::vector<PutItem> put()
    {
        std::vector<PutItem> items;
        for (const auto& item : g_inv.ground())
            items.push_back({static_cast<int>(item->id), item->number});
        return items;
    }

    int gold_paid() const
    {
        // Returns the first pile of gold and 0 if there is none. Later piles are not added, so a
        // test with several payments has to clear the ground between them.
        for (const auto& item : put())
            if (item.id == 54)
                return item.number;
        return 0;
    }

    bool said(const std::string& key) const
    {
        // The key may stand anywhere within a message, so other text around it does not matter.
        return std::any_of(messages.begin(), messages.end(), [&](const std::string& m) {
            return m.find(key) != std::string::npos;
        });
    }

};

} // namespace



TEST_F(QuestTest, RecordsPackToTheLegacyGridAndBack)
{
    quest_data[0].client_index = 70;
    quest_data[499].pending_deliveries = 2;
    // Each field gets its own value, so two swapped columns would show: field 13 must come back as
    // 1013.
    for (int i = 0; i < Quest::field_count; ++i)
        quest_data[250].field(i) = 1000 + i;
    quest_data.pack_to(qdata);
    EXPECT_EQ(qdata(0, 0), 70);
    EXPECT_EQ(qdata(15, 499), 2);
    EXPECT_EQ(qdata(13, 250), 1013);
    // Column 16 lies past the last field of a record, and packing leaves it at 0.
    EXPECT_EQ(qdata(16, 250), 0);

    const Quest kept = quest_data[250];
    // With the records emptied first, whatever returns must have come from the grid.
    quest_data.clear();
    EXPECT_EQ(quest_data[250], Quest{});
    quest_data.unpack_from(qdata);
    EXPECT_EQ(quest_data[250], kept);
    EXPECT_EQ(quest_data[0].client_index, 70);

    // Clearing the legacy list leaves the records alone.
    const int regenerated = game_data.world_regenerate_count;
    clear_existing_quest_list();
    EXPECT_EQ(quest_data[250], kept);
    EXPECT_EQ(qdata(13, 250), 0);
    EXPECT_EQ(game_data.world_regenerate_count, regenerated + 1);
    EXPECT_EQ(game_data.number_of_existing_quests, 0);

    EXPECT_THROW(quest_data[500], std::out_of_range);
    EXPECT_THROW(quest_data[-1], std::out_of_range);
    // immediate() uses this number as its index and has the same bounds: 499 is the last record,
    // so 500 throws.
    game_data.executing_immediate_quest = 500;
    EXPECT_THROW(quest_data.immediate(), std::out_of_range);
}

TEST_F(QuestTest, TownResidentsAreLinkedToTheLowestFreeRecordsOnce)
{
    quest_data[0].client_index = 200; // taken by a client of another town
    quest_data[0].client_area = 9;
    // Roles 0 and 3 get no record, while 4, 14 and 1005 do. Slot 59 has a fitting role but is
    // passed over for its special quality.
    resident(57, 0, "no role");
    resident(58, 3, "role three");
    resident(59, 4, "Bera").quality = Quality::special;
    resident(60, 14, "Ados");
    resident(61, 4, "Kiri").load_state(Character::State::villager_dead);
    resident(62, 1005, "Mera");

    quest_on_map_initialize();
    EXPECT_EQ(quest_data[1].client_index, 60);
    EXPECT_EQ(quest_data[1].client_area, 5);
    EXPECT_EQ(qname(1), "Ados");
    // A resident stores the record number plus one, so that 0 can mean no quest. Record 1 becomes
    // 2.
    EXPECT_EQ(cdata[60].related_quest, 2);
    EXPECT_EQ(quest_data[2].client_index, 61); // away, yet linked
    EXPECT_EQ(quest_data[3].client_index, 62);
    // Three residents were linked, and the record of the other town makes four.
    EXPECT_EQ(game_data.number_of_existing_quests, 4);
    EXPECT_EQ(cdata[57].related_quest, 0);
    EXPECT_EQ(cdata[59].related_quest, 0);

    // Building the town again stops at the first client already linked.
    resident(63, 4, "Late");
    // The walk meets slot 60, finds it linked and ends there, so slot 63 gets no record although
    // its role would fit.
    quest_on_map_initialize();
    EXPECT_EQ(quest_data[4].client_index, 0);
    EXPECT_EQ(game_data.number_of_existing_quests, 4);
}

TEST_F(QuestTest, EveryDrawnOfferKeepsTheRulesOfItsType)
{
    // The player is in town 5, which leaves 11 as the only goal for an escort. The same holds for
    // deliveries: record 1 is in town 11 and can receive, while record 2 shares the client's town
    // and must not be chosen.
    asettown.vector().push_back(5);
    asettown.vector().push_back(11);
    area_data[5].position = {10, 10};
    area_data[11].position = {40, 50};
    cdata.player().fame = 1000;
    // Two records of other towns may receive a delivery.
    quest_data[1].client_index = 80;
    quest_data[1].client_area = 11;
    quest_data[2].client_index = 81;
    quest_data[2].client_area = 5;
    game_data.number_of_existing_quests = 3;
    quest_data[0].client_index = 90;
    quest_data[0].client_area = 5;

    std::vector<int> seen;
    for (int seed = 0; seed < 600; ++seed)
    {
        randomize(seed);
        // rq tells both functions below which record to fill. Scaling comes second because it
        // works from the difficulty and group that the draw has set.
        rq = 0;
        // A stale value from an earlier quest. An escort has to bring it back to 0.
        quest_data[0].target_index = 77;
        quest_generate();
        quest_gen_scale_by_level();
        const auto& q = quest_data[0];
        const int now = game_data.date.hours();
        seen.push_back(q.type);
        SCOPED_TRACE(seed);
        EXPECT_GT(q.offer_expiry, now);
        switch (q.type)
        {
        case 0:
            EXPECT_EQ(q.group, 0);
            EXPECT_EQ(q.progress, 0);
            break;
        case QuestType::escort:
            EXPECT_EQ(q.target_value, 11);
            EXPECT_EQ(q.group, 6);
            EXPECT_EQ(q.target_index, 0);
            EXPECT_GE(q.deadline_days, 2);
            EXPECT_LE(q.deadline_days, 13);
            break;
        case QuestType::deliver:
            EXPECT_EQ(q.target_index, 1);
            EXPECT_GE(q.deadline_days, 3);
            EXPECT_LE(q.deadline_days, 14);
            EXPECT_GE(q.difficulty, 1);
            EXPECT_LE(q.difficulty, 25);
            break;
        case QuestType::party:
            EXPECT_EQ(q.reward_gold, 0);
            EXPECT_EQ(q.deadline_days, -1);
            break;
        case QuestType::harvest:
            // A difficulty of 10, for example, asks for 10 * 2500 + 15000 = 40000.
            EXPECT_EQ(q.target_value, q.difficulty * 2500 + 15000);
            break;
        case QuestType::hunt:
            EXPECT_EQ(q.group, 1);
            EXPECT_EQ(q.deadline_days, -1);
            break;
        case QuestType::cook:
            EXPECT_GE(q.target_value, 1);
            EXPECT_LE(q.target_value, 8);
            EXPECT_EQ(q.difficulty, q.current_value * 3);
            break;
        case QuestType::supply:
            EXPECT_EQ(q.group, 3);
            EXPECT_GE(q.difficulty, 1);
            EXPECT_LE(q.difficulty, 30);
            break;
        default:
            // Collect needs a resident; hunt-ex and conquer more fame.
            ADD_FAILURE() << "type " << q.type;
        }
        // The record starts afresh for the next seed, so that no field of this offer can satisfy a
        // rule there. Only the client is put back.
        quest_data[0] = Quest{};
        quest_data[0].client_index = 90;
        quest_data[0].client_area = 5;
    }
    // Each of these types has to turn up within the 600 seeds, or its rules above would have
    // passed without being tested.
    for (const int type : {0, (int)QuestType::escort, (int)QuestType::deliver, (int)QuestType::party,
                           (int)QuestType::harvest, (int)QuestType::hunt, (int)QuestType::cook})
        EXPECT_NE(std::find(seen.begin(), seen.end(), type), seen.end()) << type;
}

TEST_F(QuestTest, AnEscortWithNoOtherTownIsNoOfferAndLeavesNoTrace)
{
    // Puts marks into the record, 77 and 2, before drawing, so that a caller can tell whether a
    // rejected offer has touched them.
    const auto draw = [](int seed) {
        randomize(seed);
        rq = 0;
        quest_data[0] = Quest{};
        quest_data[0].target_index = 77;
        quest_data[0].escort_kind = 2;
        quest_generate();
        return quest_data[0];
    };
    int escorts = 0;
    for (int seed = 0; seed < 300; ++seed)
    {
        // The first draw, with two towns, finds the seeds that lead to an escort. The second
        // repeats the seed with only the player's own town, so it takes the same path and must
        // give up without changing the marks.
        asettown.vector().clear();
        asettown.vector().push_back(5);
        asettown.vector().push_back(11);
        if (draw(seed).type != QuestType::escort)
            continue;
        ++escorts;
        asettown.vector().clear();
        asettown.vector().push_back(5);
        const auto q = draw(seed);
        EXPECT_EQ(q.type, 0) << seed;
        EXPECT_EQ(q.group, 0);
        EXPECT_EQ(q.target_index, 77);
        EXPECT_EQ(q.escort_kind, 2);
        EXPECT_EQ(q.reward_item_kind, 0);
    }
    // Without at least one escort the loop would have checked nothing.
    EXPECT_GT(escorts, 0);
}

TEST_F(QuestTest, WithoutRecordsOrFameSomeOffersCannotBeDrawn)
{
    asettown.vector().push_back(5);
    asettown.vector().push_back(11);
    for (int seed = 0; seed < 400; ++seed)
    {
        randomize(seed);
        rq = 0;
        // No record has a client who could receive a delivery, and the fresh player has no fame,
        // so these three types must stay out for all 400 seeds.
        quest_data[0] = Quest{};
        quest_generate();
        EXPECT_NE(quest_data[0].type, QuestType::deliver);
        EXPECT_NE(quest_data[0].type, QuestType::hunt_ex);
        EXPECT_NE(quest_data[0].type, QuestType::conquer);
    }
}

TEST_F(QuestTest, RewardGoldScalesWithTheGapToThePlayersLevel)
{
    struct Case
    {
        int difficulty, level, numerator, denominator;
    };
    // A quest above the player's level pays more and one below pays less: difficulty 20 at level
    // 10 gives one and a half times the base, 10 at level 20 half of it, and equal numbers leave
    // it unchanged.
    for (const auto& c : {Case{20, 10, 150, 100}, Case{10, 20, 100, 200}, Case{10, 10, 100, 100}})
    {
        rq = 3;
        rewardfix = 120;
        cdata.player().level = c.level;
        auto& q = quest_data[3];
        q.difficulty = c.difficulty;
        q.group = 2; // no level adjustment
        // The reward has a random part. Seeding with the same number before both calls makes it
        // equal, so the two results differ by the level adjustment alone.
        randomize(7);
        quest_gen_scale_by_level();
        const int base = q.reward_gold;
        q.group = 1;
        randomize(7);
        quest_gen_scale_by_level();
        EXPECT_EQ(q.reward_gold, base * c.numerator / c.denominator) << c.difficulty;
    }
}

TEST_F(QuestTest, HarvestAndPartyBonusesFollowTheirTables)
{
    struct Case
    {
        int type, target, reached, gold, tickets;
    };
    // A harvest pays by whole multiples of its target: 2500 of 1000 is 2.5, which counts as 2 and
    // makes 2 * 300 = 600. A target of 0 pays the plain reward, with no ratio to take.
    const Case cases[] = {
        {QuestType::harvest, 1000, 1250, 300, 0}, // exactly 125 %: the reward
        {QuestType::harvest, 1000, 1251, 300, 0}, // floor(1.251) = 1
        {QuestType::harvest, 1000, 2500, 600, 0},
        {QuestType::harvest, 1000, 4000, 900, 0},
        {QuestType::harvest, 1000, 9000, 900, 0}, // capped at 3 times
        {QuestType::harvest, 0, 9000, 300, 0},
        {QuestType::party, 100, 150, 300, 0}, // exactly 150 %: no tickets
        {QuestType::party, 100, 151, 300, 16},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.reached);
        // Gold left from the previous case would be found first by gold_paid.
        g_inv.ground().clear();
        auto& q = taken(4, c.type);
        q.reward_gold = 300;
        q.target_value = c.target;
        q.current_value = c.reached;
        rq = 4;
        quest_complete();
        EXPECT_EQ(gold_paid(), c.gold);
        int tickets = 0;
        for (const auto& item : put())
            tickets += item.id == 724 ? item.number : 0;
        EXPECT_EQ(tickets, c.tickets);
        // Completion empties the record, which is what lets the next case take number 4 again.
        EXPECT_EQ(quest_data[4].type, 0);
        EXPECT_EQ(quest_data[4].progress, 0);
        EXPECT_TRUE(save_autosave_requested());
    }
}

TEST_F(QuestTest, CompletingADeliveryPaysPlatinumAndFreesTheRecipientOnce)
{
    auto& q = taken(2, QuestType::deliver);
    // For a delivery this is the number of the recipient's record, whose count of pending
    // deliveries must drop from 1 to 0.
    q.target_index = 6;
    q.reward_gold = 500;
    q.reward_item_kind = 0;
    quest_data[6].pending_deliveries = 1;
    rq = 2;
    quest_complete();
    const auto items = put();
    // Stops the test before it indexes a list that is too short. The gold is put down first and
    // the platinum after it.
    ASSERT_GE(items.size(), 2u);
    EXPECT_EQ(items[0].id, 54);
    EXPECT_EQ(items[1].id, 55);
    EXPECT_GE(items[1].number, 1);
    EXPECT_LE(items[1].number, 2);
    EXPECT_EQ(quest_data[6].pending_deliveries, 0);
    EXPECT_TRUE(said("core.quest.completed_taken_from"));
    // The finished delivery no longer holds the player back. The answer is also left in the global
    // f.
    EXPECT_FALSE(quest_is_return_forbidden());
    EXPECT_EQ(f, 0);
}

TEST_F(QuestTest, DeadlinesCountDownDailyAndFailAtZero)
{
    // The daily check brings 1 down to 0 and fails that quest at once. A deadline of -1 means none
    // and stays as it is, and 3 becomes 2. Each quest has its own taken slot so that the check
    // meets all three.
    taken(0, QuestType::supply).deadline_days = 1;
    taken(1, QuestType::hunt, 1).deadline_days = -1;
    taken(2, QuestType::cook, 2).deadline_days = 3;
    quest_check_all_for_failed();
    EXPECT_EQ(quest_data[0].type, 0);
    EXPECT_EQ(quest_data[0].progress, 0);
    EXPECT_TRUE(said("core.quest.failed_taken_from"));
    EXPECT_TRUE(said("core.quest.lose_fame"));
    EXPECT_EQ(quest_data[1].type, QuestType::hunt);
    EXPECT_EQ(quest_data[1].deadline_days, -1);
    EXPECT_EQ(quest_data[2].deadline_days, 2);
}

TEST_F(QuestTest, AFailedDeliveryCostsKarmaAndAFailedEscortItsClient)
{
    auto& d = taken(0, QuestType::deliver);
    d.target_index = 3;
    quest_data[3].pending_deliveries = 1;
    cdata.player().karma = 0;
    rq = 0;
    quest_failed(QuestType::deliver);
    EXPECT_EQ(quest_data[3].pending_deliveries, 0);
    EXPECT_EQ(cdata.player().karma, -20);
    EXPECT_TRUE(said("core.quest.deliver.you_commit_a_serious_crime"));

    auto& e = taken(1, QuestType::escort);
    // The escorted character is found by comparing this value with its legacy_id, so both are 321
    // here.
    e.current_value = 321;
    e.escort_kind = 0;
    auto& client = cdata[4];
    // The client is already dead, yet its slot must still be emptied and its escort flag taken
    // off.
    client.set_state(Character::State::pet_dead);
    client.legacy_id = 321;
    client.set_flag(CharaFlag::is_escorted);
    rq = 1;
    quest_failed(QuestType::escort);
    EXPECT_EQ(client.state(), Character::State::empty);
    EXPECT_FALSE(client.flag(CharaFlag::is_escorted));
    // The failed delivery above took 20 karma and the escort takes another 10.
    EXPECT_EQ(cdata.player().karma, -30);
    EXPECT_EQ(quest_data[1].type, 0);

    // Below 1000 (and not an arena fight) only fame is lost.
    messages.clear();
    quest_failed(0);
    EXPECT_FALSE(said("core.quest.failed_taken_from"));
    EXPECT_TRUE(said("core.quest.lose_fame"));
}

TEST_F(QuestTest, RunningDeliveriesAndEscortsForbidTheReturn)
{
    struct Case
    {
        int type, progress;
        bool forbidden;
    };
    for (const auto& c : {Case{QuestType::deliver, 1, true}, Case{QuestType::escort, 1, true},
                          Case{QuestType::escort, 0, false}, Case{QuestType::hunt, 1, false},
                          Case{QuestType::supply, 1, false}})
    {
        auto& q = taken(7, c.type, 3);
        // taken() sets progress to 1, so the case's own value has to be written after it. At
        // progress 0 an escort does not forbid the return.
        q.progress = c.progress;
        q.deadline_days = -1;
        EXPECT_EQ(quest_is_return_forbidden(), c.forbidden) << c.type;
        EXPECT_EQ(f, c.forbidden ? 1 : 0);
    }
}

TEST_F(QuestTest, LeavingAQuestMapCountsSuccessOnlyAtStatusThree)
{
    taken(5, QuestType::hunt);
    game_data.executing_immediate_quest_type = QuestType::hunt;
    game_data.executing_immediate_quest = 5;
    game_data.immediate_quest_group = 1;
    // Status 3 counts as success: the quest keeps its record when the player leaves, and only the
    // fields of the running quest map are cleared.
    game_data.immediate_quest_status = 3;
    quest_exit_map();
    EXPECT_EQ(quest_data[5].type, QuestType::hunt);
    EXPECT_FALSE(said("core.quest.failed_taken_from"));
    EXPECT_EQ(game_data.executing_immediate_quest_type, 0);
    EXPECT_EQ(game_data.immediate_quest_group, 0);

    // The first exit cleared these fields, so they are set again. With status 1 the same exit
    // fails the quest and empties its record.
    game_data.executing_immediate_quest_type = QuestType::hunt;
    game_data.executing_immediate_quest = 5;
    game_data.immediate_quest_status = 1;
    quest_exit_map();
    EXPECT_EQ(quest_data[5].type, 0);
    EXPECT_TRUE(said("core.quest.failed_taken_from"));
    EXPECT_EQ(game_data.immediate_quest_status, 0);
}

TEST_F(QuestTest, KillsOnAHuntMapCountDownToTheGoal)
{
    taken(5, QuestType::hunt);
    game_data.executing_immediate_quest_type = QuestType::hunt;
    game_data.executing_immediate_quest = 5;
    game_data.immediate_quest_group = 1;
    game_data.immediate_quest_status = 1;
    // One living character on the map is one target left, which makes the check tell the remaining
    // number and queue nothing.
    cdata[70].set_state(Character::State::alive);
    quest_check();
    EXPECT_TRUE(said("core.quest.hunt.remaining"));
    EXPECT_FALSE(event_find(DeferredEventId::quest_all_targets_killed));

    // With the last target gone the check queues the event in place of the message.
    cdata[70].set_state(Character::State::empty);
    messages.clear();
    quest_check();
    EXPECT_FALSE(said("core.quest.hunt.remaining"));
    EXPECT_TRUE(event_find(DeferredEventId::quest_all_targets_killed));

    // The event has only been queued, so its effect is called directly. It raises both the map's
    // status and the quest's progress to 3, the value quest_exit_map takes as success.
    quest_all_targets_killed();
    EXPECT_EQ(game_data.immediate_quest_status, 3);
    EXPECT_EQ(quest_data[5].progress, 3);
}

TEST_F(QuestTest, AConquestEndsWhenNoneOfTheTargetKindLives)
{
    taken(5, QuestType::conquer).target_value = 44;
    game_data.executing_immediate_quest_type = QuestType::conquer;
    game_data.executing_immediate_quest = 5;
    game_data.immediate_quest_group = 8;
    game_data.immediate_quest_status = 1;
    cdata[70].set_state(Character::State::alive);
    // Alive, but of kind 12 and not the target kind 44. A hunt would still count this character,
    // while a conquest is over.
    cdata[70].legacy_id = 12;
    quest_check();
    EXPECT_TRUE(event_find(DeferredEventId::quest_all_targets_killed));
}
