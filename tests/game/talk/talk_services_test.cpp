// The services of the NPC talk menu: investing in a shop, the shops'
// entries, and the choices that have no service yet.

#include <set>

#include <gtest/gtest.h>

#include "app/random.hpp"
#include "game/chara/character.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/state/game_data.hpp"
#include "game/game_state_fixture.hpp"
#include "game/talk/talk.hpp"
#include "game/talk/talk_services.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "ui/ui_support.hpp"

using namespace quarn;

namespace
{

// Checks the services behind the choices of the NPC talk menu, mostly through talk_service, by
// their result, their reply in buff(0) and the gold, karma or shop rank they change. SetUp puts a
// living shopkeeper of rank 10 into slot 90, and a test changes its role when another kind of NPC
// has to offer the service. Keys are pushed before a call whenever a window will ask something.
// Refusals are checked together with the values that must stay as they were.
class TalkServicesTest : public quarn::testing::GameStateTest
{
protected:
    void SetUp() override
    {
        GameStateTest::SetUp();
        list.allocate_and_clear(3, 500);
        listn.allocate_and_clear(2, 500);
        buff(0) = "";
        cdata.player().set_state(Character::State::alive);
        keeper = &cdata[90];
        keeper->set_state(Character::State::alive);
        keeper->basename = "Oda";
        keeper->role = 1006;
        keeper->shop_rank = 10;
        randomize(3);
    }

    void TearDown() override
    {
        buff(0) = "";
        GameStateTest::TearDown();
    }

    Character* keeper = nullptr;
};

TEST_F(TalkServicesTest, InvestingNeedsTheWholeCostAndRaisesTheRankByTwoOrThree)
{
    quarn_test::ScreenFixture screen;
    auto& player = cdata.player();
    // Asked from the game's own formula, so the test holds for whatever a shop of rank 10 costs.
    const int cost = calcinvestvalue(*keeper);

    // One gold short: only the refusal is offered, and the answer is the
    // refusal reply.
    player.gold = cost - 1;
    screen.push({"enter"});
    EXPECT_EQ(talk_service(*keeper, talk_choice::invest), TalkResult::talk_npc);
    // The number of rows that were offered. A single row means that investing was not among them.
    EXPECT_EQ(keyrange, 1);
    EXPECT_EQ(keeper->shop_rank, 10);
    EXPECT_EQ(player.gold, cost - 1);
    EXPECT_EQ(buff(0), i18n::s.get("core.talk.npc.common.you_kidding", *keeper));

    std::set<int> raises;
    // The raise is drawn at random. Comparing the whole set after twenty tries demands that both 2
    // and 3 turn up, and nothing else.
    for (int i = 0; i < 20; ++i)
    {
        // The rank goes back to 10 before the cost is asked, because the cost is worked out from
        // the shopkeeper and the last round raised its rank.
        keeper->shop_rank = 10;
        player.gold = calcinvestvalue(*keeper);
        screen.push({"enter"});
        EXPECT_EQ(talk_service(*keeper, talk_choice::invest), TalkResult::talk_npc);
        // The purse held exactly the cost, so having just enough is accepted and leaves 0.
        EXPECT_EQ(player.gold, 0);
        raises.insert(keeper->shop_rank - 10);
    }
    EXPECT_EQ(raises, (std::set<int>{2, 3}));
    EXPECT_EQ(buff(0), i18n::s.get("core.talk.npc.common.thanks", *keeper));
}

TEST_F(TalkServicesTest, AShopAttackEndsTheTalkOnlyWhenChosen)
{
    quarn_test::ScreenFixture screen;
    keeper->role = 1010;
    // The second row backs out, and the menu comes back with the refusal reply.
    screen.push({"south", "enter"});
    EXPECT_EQ(talk_service(*keeper, talk_choice::attack_shop), TalkResult::talk_npc);
    EXPECT_EQ(buff(0), i18n::s.get("core.talk.npc.common.you_kidding", *keeper));
    screen.push({"enter"});
    EXPECT_EQ(talk_service(*keeper, talk_choice::attack_shop), TalkResult::talk_end);
}

TEST_F(TalkServicesTest, ChoicesWithoutAServiceBringTheMenuBack)
{
    for (const int choice : {2, 27, 28, 29, 49})
    {
        // A marker text that has to survive the call: these choices must not write a reply of
        // their own.
        buff(0) = "line";
        EXPECT_EQ(talk_service(*keeper, choice), TalkResult::talk_npc) << choice;
        EXPECT_EQ(buff(0), "line") << choice;
    }
}

TEST_F(TalkServicesTest, PaidServicesTakeTheirPrice)
{
    quarn_test::ScreenFixture screen;
    auto& player = cdata.player();
    allocate_and_clear_vector(trait, 500);

    // The night's price: charisma 10 and fame 1000 make 250 + 100 + 100.
    keeper->skills[17].level = 10;
    player.fame = 1000;
    EXPECT_EQ(prostitute_price(*keeper), 450);

    // An indulgence at karma -100 leaves -29; at -30 there is none to buy.
    keeper->role = 19;
    player.karma = -100;
    player.gold = 1000000;
    screen.push({"enter"});
    EXPECT_EQ(talk_service(*keeper, 46), TalkResult::talk_npc);
    EXPECT_EQ(player.karma, -29);
    EXPECT_LT(player.gold, 1000000);
    player.karma = -30;
    // Read after the indulgence was paid, so that both refusals below are measured against the
    // same purse.
    const int gold = player.gold;
    // No key is pushed, since this answer comes without a window to choose in.
    EXPECT_EQ(talk_service(*keeper, 46), TalkResult::talk_npc);
    EXPECT_EQ(player.gold, gold);
    EXPECT_EQ(buff(0), i18n::s.get("core.talk.npc.sister.buy_indulgence.karma_is_not_low"));

    // A full stomach pays for no meal.
    keeper->role = 1005;
    // Refused by the stomach and not by the purse, which still holds what the indulgence left.
    player.nutrition = 15000;
    EXPECT_EQ(talk_service(*keeper, 13), TalkResult::talk_npc);
    EXPECT_EQ(player.gold, gold);
    EXPECT_EQ(buff(0), i18n::s.get("core.talk.npc.innkeeper.eat.not_hungry", *keeper));
}

} // namespace
