// Home visitors, the quest offer, allies and adventurers, the arenas, the
// guards and the maid in conversation.

#include <gtest/gtest.h>

#include "app/random.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/game_state_fixture.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item_create.hpp"
#include "game/map/area_data.hpp"
#include "game/map/map_data.hpp"
#include "game/quest/quest.hpp"
#include "game/talk/talk.hpp"
#include "game/talk/talk_services.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "ui/ui_support.hpp"

using namespace quarn;

namespace
{

// Drives the talk services with scripted key presses and checks what they leave in the global game
// state: the returned TalkResult, the reply text in buff(0), gold, karma, quest progress and
// travel targets. SetUp makes a living NPC in slot 90 and a living player. A test then sets the
// NPC's role and the fields the service reads, pushes the keys its windows will take, and calls
// the service, often with a menu choice number. Keys have to be pushed before the call, because
// the windows read them while it runs. The quest slots, lists, scene flags and chatteleport are
// globals that outlive a test, so they are reset around it.
class HouseholdTalkTest : public quarn::testing::GameStateTest
{
protected:
    void SetUp() override
    {
        GameStateTest::SetUp();
        // offer() and the tests fill only some fields of a quest, so each slot has to start from
        // the default values.
        for (int q = 0; q < QuestData::max_quests; ++q)
            quest_data[q] = Quest{};
        // The talk windows take their rows from these two globals, the value of a row from list
        // and its label from listn.
        list.allocate_and_clear(3, 500);
        listn.allocate_and_clear(2, 500);
        buff(0) = "";
        scenemode = 0;
        scene_cut = 0;
        chatteleport = 0;
        cdata.player().set_state(Character::State::alive);
        // Slot 90 keeps the speaker apart from slots 1, 56 and 91, which some tests use or check
        // for other characters.
        npc = &cdata[90];
        npc->set_state(Character::State::alive);
        npc->basename = "Vesk";
        // A fixed seed makes the random draws of a test the same on each run.
        randomize(7);
    }

    void TearDown() override
    {
        buff(0) = "";
        // Some tests return with both scene flags still set to 1. Left that way, the next scene
        // would be cut after its first window.
        scenemode = 0;
        scene_cut = 0;
        chatteleport = 0;
        GameStateTest::TearDown();
    }

    // Quest `index` offered by the NPC, of the type and deadline.
    Quest& offer(int index, int type, int deadline)
    {
        // Fills quest slot `index` and makes it the current offer. The reference returned points
        // into quest_data, so a test sees the changes that the service makes later.
        auto& q = quest_data[index];
        q.client_index = npc->index;
        q.type = type;
        q.deadline_days = deadline;
        q.difficulty = 3;
        // talk_quest_offer takes only the NPC. The quest it is to offer reaches it through this
        // global index.
        rq = index;
        // The count is only ever raised here. After a test has set it to 20, offering index 0
        // keeps 20 instead of shrinking it to 1.
        game_data.number_of_existing_quests = std::max(game_data.number_of_existing_quests, index + 1);
        return q;
    }

    Character* npc = nullptr;
};

TEST_F(HouseholdTalkTest, ABeggarGetsATwentiethOfTheGoldAndOne)
{
    quarn_test::ScreenFixture screen;
    npc->role = 2000;
    auto& player = cdata.player();
    // The gift is gold / 20 + 1 in whole numbers: 39 gives 1 + 1 = 2, 1 gives 0 + 1 = 1 and 400
    // gives 20 + 1 = 21. A player with a single coin therefore gives it away and ends at 0, not
    // below.
    for (const auto& [gold, given] : {std::pair{39, 2}, std::pair{1, 1}, std::pair{400, 21}})
    {
        player.gold = gold;
        // Karma and the beggar's purse start at 0 in each round, so the checks below see the
        // effect of one gift and not a running sum.
        player.karma = 0;
        npc->gold = 0;
        screen.push({"enter", "enter"});
        EXPECT_EQ(talk_house_visitor(*npc), TalkResult::talk_end);
        EXPECT_EQ(player.gold, gold - given) << gold;
        EXPECT_EQ(npc->gold, given) << gold;
        EXPECT_EQ(player.karma, 2) << gold;
        EXPECT_EQ(buff(0), i18n::s.get("core.talk.visitor.beggar.after", *npc));
    }
    // With no gold the only answer is the refusal.
    player.gold = 0;
    // The same keys as above now reach the other reply, because the top row is the refusal once
    // the choice to give is gone.
    screen.push({"enter", "enter"});
    talk_house_visitor(*npc);
    EXPECT_EQ(buff(0), i18n::s.get("core.talk.visitor.beggar.cheap"));
}

TEST_F(HouseholdTalkTest, AVisitingTrainerComesOnceAMonthByTheMonthAlone)
{
    quarn_test::ScreenFixture screen;
    npc->role = 2005;
    // Taken once up front, so that the later rounds can be compared with it both for equality and
    // for difference.
    const auto refused = i18n::s.get("core.talk.visitor.trainer.no_more_this_month", *npc);
    game_data.date.year = 517;
    game_data.date.month = 3;
    screen.push({"cancel", "enter"});
    talk_house_visitor(*npc);
    EXPECT_EQ(buff(0), i18n::s.get("core.talk.visitor.trainer.regret", *npc));
    // The month is stored although the player cancelled. The visit itself counts, not a training
    // that was paid for.
    EXPECT_EQ(game_data.last_trainer_visit_month, 3);

    // Declining used up the month; a later year's March is refused too.
    for (const int year : {517, 518})
    {
        game_data.date.year = year;
        // One key is enough here: the refusal shows a single window and asks nothing.
        screen.push({"enter"});
        talk_house_visitor(*npc);
        EXPECT_EQ(buff(0), refused) << year;
    }
    // Any month other than the stored 3 opens the offer again, and the year has no part in it.
    game_data.date.month = 4;
    screen.push({"cancel", "enter"});
    talk_house_visitor(*npc);
    EXPECT_NE(buff(0), refused);
}

TEST_F(HouseholdTalkTest, AnAdventurerOfImpressionTwentyFourHatesThePlayer)
{
    quarn_test::ScreenFixture screen;
    npc->role = 13;
    game_data.date.month = 5;
    // The scene is cut after the first window: only that window's text is
    // left, and nothing is thrown.
    scenemode = 1;
    scene_cut = 1;
    const auto hate = i18n::s.get("core.talk.visitor.adventurer.hate.dialog", *npc);
    // Pins the limit from both sides: 24 still brings the hateful line, while 25 in the loop below
    // must not.
    npc->impression = 24;
    screen.push({"enter"});
    talk_hv_adventurer(*npc);
    EXPECT_EQ(buff(0), hate);
    for (int seed = 0; seed < 10; ++seed)
    {
        // What a tolerated visitor does may depend on the draw, so ten seeds are tried and none of
        // them may lead to the hateful line.
        randomize(seed);
        npc->impression = 25;
        screen.push({"enter", "enter", "enter"});
        talk_hv_adventurer(*npc);
        EXPECT_NE(buff(0), hate) << seed;
    }
}

TEST_F(HouseholdTalkTest, TrainingRaisesThePotentialLessAsItGrows)
{
    struct Case
    {
        int skill, potential, trainer, adventurer;
    };
    // The trainer's amounts fit 15 - potential / 15, held between 2 and 15. Potential 100 gives 15
    // - 6 = 9 and 195 gives 15 - 13 = 2; 300 would give -5 and is held at 2, and -40 would give 17
    // and is held at 15. The adventurer gives the same for skills 18 and 150, but skill 12 at
    // potential 0 gets 5 instead of 15.
    for (const auto& c : {Case{150, 100, 9, 9}, Case{150, 195, 2, 2}, Case{150, 180, 3, 3},
             Case{150, 200, 2, 2}, Case{150, 300, 2, 2}, Case{150, 0, 15, 15}, Case{150, -40, 15, 15},
             Case{12, 0, 15, 5}, Case{17, 195, 2, 2}, Case{18, 0, 15, 15}})
    {
        EXPECT_EQ(trainer_training_amount(c.potential), c.trainer) << c.potential;
        EXPECT_EQ(adventurer_training_amount(c.skill, c.potential), c.adventurer)
            << c.skill << " " << c.potential;
    }
}

TEST_F(HouseholdTalkTest, AQuestIsTakenWithinTheLimitAndAnImmediateHuntTravels)
{
    quarn_test::ScreenFixture screen;
    game_data.current_map = 5;
    // Five quests in progress fill the limit. They lie in slots 10 to 14, away from the offered
    // quest in slot 0.
    for (int i = 0; i < 5; ++i)
    {
        quest_data[10 + i].type = QuestType::harvest;
        quest_data[10 + i].progress = 1;
    }
    // Raised past slot 14 so that the five taken quests lie inside the range of existing quests.
    game_data.number_of_existing_quests = 20;
    // The deadline of -1 marks a hunt that starts at once, which is why accepting it below also
    // sets a destination.
    auto& q = offer(0, QuestType::hunt, -1);
    screen.push({"enter"});
    EXPECT_EQ(talk_quest_offer(*npc), TalkResult::talk_npc);
    EXPECT_EQ(buff(0), i18n::s.get("core.talk.npc.quest_giver.about.too_many_unfinished", *npc));
    EXPECT_EQ(q.progress, 0);

    // Giving up one quest leaves four in progress. The same offer, untouched by the refusal, can
    // now be taken.
    quest_data[14].progress = 0;
    screen.push({"enter", "enter"});
    EXPECT_EQ(talk_quest_offer(*npc), TalkResult::talk_end);
    EXPECT_EQ(q.progress, 1);
    EXPECT_EQ(game_data.destination_map, 13);
    EXPECT_EQ(game_data.destination_dungeon_level, 1);
    // The map the player stood on is kept as the previous one, next to the new destination.
    EXPECT_EQ(game_data.previous_map, 5);
    // This holds the index of the running quest, and the offered one is in slot 0.
    EXPECT_EQ(game_data.executing_immediate_quest, 0);
    EXPECT_EQ(chatteleport, 1);
}

TEST_F(HouseholdTalkTest, AnEscortOrAPackageThatCannotBeMadeLeavesTheQuestUntaken)
{
    quarn_test::ScreenFixture screen;
    // Only nameless people can be drawn here, and the player escorts one
    // already: every draw is refused, the last one (of a kind that does not
    // exist) as well.
    auto& escorted = cdata[1];
    escorted.set_state(Character::State::alive);
    escorted.set_flag(CharaFlag::is_escorted);
    auto& escort = offer(0, QuestType::escort, 5);
    screen.push({"enter"});
    EXPECT_EQ(talk_quest_offer(*npc), TalkResult::talk_npc);
    EXPECT_EQ(buff(0), i18n::s.get("core.talk.npc.quest_giver.about.party_full", *npc));
    EXPECT_EQ(escort.progress, 0);
    // A refused draw must not leave a half-made character behind in slot 56.
    EXPECT_EQ(cdata[56].state(), Character::State::empty);

    // Offering index 1 also moves rq to 1, so the escort in slot 0 plays no part in the second
    // call.
    auto& delivery = offer(1, QuestType::deliver, 5);
    delivery.target_item = 99999;
    // For a delivery this is the quest slot of the receiver. Its pending count is checked below
    // and must stay 0 when no package was handed over.
    delivery.target_index = 2;
    screen.push({"enter"});
    EXPECT_EQ(talk_quest_offer(*npc), TalkResult::talk_npc);
    EXPECT_EQ(buff(0), i18n::s.get("core.talk.npc.quest_giver.about.backpack_full", *npc));
    EXPECT_EQ(delivery.progress, 0);
    EXPECT_EQ(quest_data[2].pending_deliveries, 0);
}

TEST_F(HouseholdTalkTest, AnAdventurerJoinsUpToHalfAgainThePlayersLevelPlusTen)
{
    quarn_test::ScreenFixture screen;
    npc->role = 13;
    npc->impression = 250;
    // Impression and hire count are set high enough first, so that the level alone decides the
    // first two calls.
    npc->hire_count = 3;
    cdata.player().level = 10;
    const auto too_weak = i18n::s.get("core.talk.npc.adventurer.join.too_weak", *npc);
    // The limit for a player of level 10 is 10 * 3 / 2 + 10 = 25. Level 26 is therefore one too
    // many, and 25 is still accepted.
    npc->level = 26;
    EXPECT_EQ(talk_household_service(*npc, 51), TalkResult::talk_npc);
    EXPECT_EQ(buff(0), too_weak);
    npc->level = 25;
    // With the scene cut, one enter is enough to get through the joining.
    scenemode = 1;
    scene_cut = 1;
    screen.push({"enter"});
    EXPECT_EQ(talk_household_service(*npc, 51), TalkResult::talk_end);
    EXPECT_EQ(buff(0), i18n::s.get("core.talk.npc.adventurer.join.accept", *npc));

    // Two hires are not enough to know each other.
    npc->hire_count = 2;
    EXPECT_EQ(talk_household_service(*npc, 51), TalkResult::talk_npc);
    EXPECT_EQ(buff(0), i18n::s.get("core.talk.npc.adventurer.join.not_known", *npc));
}

TEST_F(HouseholdTalkTest, ASellerWithNothingToSellRefusesAndPricesNothing)
{
    quarn_test::ScreenFixture screen;
    // A full purse rules out lack of money as the reason for the refusal.
    cdata.player().gold = 1000000;
    for (const int choice : {36, 57})
    {
        // The two choices belong to different sellers, so the role has to change along with the
        // choice.
        npc->role = choice == 36 ? 17 : 22;
        EXPECT_EQ(talk_household_service(*npc, choice), TalkResult::talk_npc);
        EXPECT_EQ(buff(0), i18n::s.get("core.talk.npc.common.you_kidding", *npc));
        EXPECT_EQ(cdata.player().gold, 1000000);
        // No character may be left in slot 56 when there was nothing to sell.
        EXPECT_EQ(cdata[56].state(), Character::State::empty);
    }
}

TEST_F(HouseholdTalkTest, ArenaGroupsShrinkWithTheRankAndNoOpponentMeansNoFight)
{
    quarn_test::ScreenFixture screen;
    npc->role = 10;
    game_data.current_map = 1;
    game_data.date.year = 517;
    // The group sizes fit (100 - rank / 100) / 2 + 1 in whole numbers: rank 100 gives 99 / 2 + 1 =
    // 50 and rank 9000 gives 10 / 2 + 1 = 6.
    for (const auto& [rank, size] : {std::pair{100, 50}, std::pair{9000, 6}})
    {
        game_data.ranks.at(0) = rank;
        // The second row declines. The group is already stored in arenaop by then, so its size can
        // be read without a fight.
        screen.push({"south", "enter"});
        EXPECT_EQ(talk_arena_guard_maid_service(*npc, 22), TalkResult::talk_npc);
        EXPECT_EQ(arenaop(0), 1);
        EXPECT_EQ(arenaop(1), size) << rank;
        EXPECT_EQ(buff(0), i18n::s.get("core.talk.npc.arena_master.enter.cancel", *npc));
    }
    // Entering books the next rumble a day later and leaves for the arena.
    screen.push({"enter"});
    EXPECT_EQ(talk_arena_guard_maid_service(*npc, 22), TalkResult::talk_end);
    // Declining twice above booked nothing, otherwise this third call could not have entered. The
    // booking is kept per area, in hours.
    EXPECT_EQ(area_data.current().time_of_next_rumble, game_data.date.hours() + 24);
    EXPECT_EQ(game_data.destination_map, 6);
    EXPECT_EQ(chatteleport, 1);

    // No opponent can be made: no fight is offered, and the level is never
    // left as an opponent's kind.
    chatteleport = 0;
    // Clears the group size of 6 left by the rumble, so that the next call does not start from an
    // old value.
    arenaop(1) = 0;
    EXPECT_EQ(talk_arena_guard_maid_service(*npc, 21), TalkResult::talk_npc);
    EXPECT_EQ(buff(0), i18n::s.get("core.talk.npc.arena_master.enter.cancel", *npc));
    EXPECT_EQ(chatteleport, 0);
    // Without a fight no waiting time is booked, and the player may ask again at once. Single
    // fights and rumbles keep separate times.
    EXPECT_EQ(area_data.current().time_of_next_arena, 0);
}

TEST_F(HouseholdTalkTest, AGuardTellsHowFarTheClientIs)
{
    npc->role = 14;
    game_data.current_dungeon_level = 1;
    game_data.current_map = 3;
    auto& client = cdata[91];
    client.set_state(Character::State::alive);
    auto& q = quest_data[0];
    q.type = QuestType::collect;
    q.progress = 1;
    // The same number as current_map, so the person asked for counts as being in this town.
    q.client_area = 3;
    // For a collect quest the guard points to the target in slot 91; the client_index of the quest
    // is not set here.
    q.target_index = 91;
    game_data.taken_quests = {0, -1, -1, -1, -1};
    // Player and target share y = 10, so x alone is the distance and the direction is east in each
    // case.
    cdata.player().position = {0, 10};
    struct Case
    {
        int x;
        const char* key;
    };
    // Pins where the wording changes: 5 is the last very close distance and 6 the first close one,
    // 34 is still far and 35 already very far.
    for (const auto& c : {Case{5, "core.talk.npc.guard.where_is.very_close"},
             Case{6, "core.talk.npc.guard.where_is.close"}, Case{19, "core.talk.npc.guard.where_is.moderate"},
             Case{34, "core.talk.npc.guard.where_is.far"}, Case{35, "core.talk.npc.guard.where_is.very_far"}})
    {
        client.position = {c.x, 10};
        EXPECT_EQ(talk_arena_guard_maid_service(*npc, 10000), TalkResult::talk_npc);
        EXPECT_EQ(buff(0),
            i18n::s.get(c.key, i18n::s.get("core.talk.npc.guard.where_is.direction.east"), client, *npc))
            << c.x;
    }
    // The state is looked at before the distance: the target still stands at x = 35, yet the
    // answer is now that of a dead person.
    client.set_state(Character::State::villager_dead);
    talk_arena_guard_maid_service(*npc, 10000);
    EXPECT_EQ(buff(0), i18n::s.get("core.talk.npc.guard.where_is.dead", *npc));
}

TEST_F(HouseholdTalkTest, TheFourthFullWalletMakesTheGuardSuspicious)
{
    quarn_test::ScreenFixture screen;
    npc->role = 14;
    auto& player = cdata.player();
    // One stack of four, from which each call hands in one, so that it is used up after the loop.
    const auto wallet = put(g_inv.pc(), 284, 4);
    wallet->param1 = 1;
    for (int handed = 1; handed <= 4; ++handed)
    {
        // Starting each round at 0 shows the change of one return: +5 for the first three and -5
        // for the fourth. The counter goes up even when the guard is suspicious.
        player.karma = 0;
        screen.push({"enter", "enter", "enter"});
        EXPECT_EQ(talk_arena_guard_maid_service(*npc, 32), TalkResult::talk_npc);
        EXPECT_EQ(player.karma, handed < 4 ? 5 : -5) << handed;
        EXPECT_EQ(game_data.lost_items_returned, handed);
    }
    EXPECT_EQ(wallet->number, 0);
}

TEST_F(HouseholdTalkTest, TheMaidSendsAWaitingGuestAway)
{
    quarn_test::ScreenFixture screen;
    npc->role = 18;
    // The guest exists only as this count. No visitor character has to be made for the maid to
    // send one away.
    game_data.pending_guest_visits = 1;
    screen.push({"enter"});
    EXPECT_EQ(talk_arena_guard_maid_service(*npc, 59), TalkResult::talk_npc);
    EXPECT_EQ(game_data.pending_guest_visits, 0);
}

TEST_F(HouseholdTalkTest, SilenceTogglesAndTheGeneChangesNothing)
{
    quarn_test::ScreenFixture screen;
    npc->set_state(Character::State::alive);
    // The same choice switches the flag on and then off again, so the second call undoes the
    // first.
    EXPECT_EQ(talk_household_service(*npc, 48), TalkResult::talk_npc);
    EXPECT_TRUE(npc->flag(CharaFlag::is_silent));
    EXPECT_EQ(talk_household_service(*npc, 48), TalkResult::talk_npc);
    EXPECT_FALSE(npc->flag(CharaFlag::is_silent));
    // At 199 the proposal is turned down and the married flag stays clear.
    npc->impression = 199;
    EXPECT_EQ(talk_household_service(*npc, 38), TalkResult::talk_npc);
    EXPECT_FALSE(npc->flag(CharaFlag::is_married));
    // A copy of the whole character, not a reference. Otherwise the checks below would compare the
    // NPC with itself.
    const Character before = *npc;
    screen.push({"enter"});
    EXPECT_EQ(talk_household_service(*npc, 39), TalkResult::talk_end);
    EXPECT_EQ(npc->impression, before.impression);
    EXPECT_EQ(npc->state(), before.state());
}

} // namespace

namespace
{

TEST_F(HouseholdTalkTest, TheOpeningTalkEndsWithTheMapsNewMusicUnlessCut)
{
    quarn_test::ScreenFixture screen;
    ruvidueaster = 0;
    // Starts on another track than the 67 expected at the end, so that the change can be seen.
    map_data.bgm = 68;
    cdata.player().basename = "Mariel";
    // Without the story characters the NPC talked to speaks every window.
    screen.push({"enter", "enter", "enter", "enter", "enter"});
    // The talk goes on as a unique one instead of ending. The text left over is entry 4, the last
    // of the five windows, with the player's name filled in.
    EXPECT_EQ(talk_game_begin(*npc), TalkResult::talk_unique);
    EXPECT_EQ(map_data.bgm, 67);
    EXPECT_EQ(buff(0), i18n::s.get_enum("core.talk.unique.ruvidu.begin", 4, "Mariel"));

    // Cut after the first window: nothing more happens.
    map_data.bgm = 68;
    scenemode = 1;
    scene_cut = 1;
    screen.push({"enter"});
    EXPECT_EQ(talk_game_begin(*npc), TalkResult::talk_end);
    EXPECT_EQ(map_data.bgm, 68);
    EXPECT_EQ(buff(0), i18n::s.get_enum("core.talk.unique.ruvidu.begin", 0));
}

} // namespace
