// Gods: prayer and its gifts, offerings and altar take-overs, piety and the
// gift stage, the blessing, the altar screen and switching religion.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/random.hpp"
#include "config/config.hpp"
#include "database/asset_db.hpp"
#include "media/hsp.hpp"
#include "media/media_support.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/game_state_fixture.hpp"
#include "game/god/god.hpp"
#include "game/magic/effects_by_id.hpp"
#include "game/magic/magic.hpp"
#include "game/turn/turn_result.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "lua_env/lua_env.hpp"
#include "ui/english_core_mod.hpp"
#include "ui/ui_support.hpp"

using namespace quarn;

namespace
{

// The message window's "more" halt draws on the real screen: its buffer and
// the label's pictures; the program's test switch lets it go on without a
// key.
void prepare_more_halt()
{
    g_config.is_test = true;
    quarn::testing::prepare_more_label();
}

// The kinds get their categories in SetUp. The category matters for offerings: the stone brings a
// fixed worth, the corpse one that follows its weight.
constexpr int altar_kind = 172;
constexpr int stone_kind = 25;
constexpr int corpse_kind = 204;

// Each test starts with a living player at (3, 4) who has no god, and sets god, piety and charge
// itself. Answers to prompts must be pushed to the screen before the call that asks for them.
class GodTest : public quarn::testing::GameStateTest
{
protected:
    void SetUp() override
    {
        GameStateTest::SetUp();
        english.set_up();
        // Only the lines the tests look for are given real text; other messages are found by their
        // keys. The name under ezdovar is what god_name falls back to when there is no such god.
        i18n::s.load_from_string(R"(QUARN.i18n.add_data_text("core.god", {
            mezoro = { name = "Mezoro", offer = "A fine gift.", believe = "Welcome.",
                       receive_gift = "Take this.", ready_to_receive_gift = "Pray to me." },
            vozev = { name = "Vozev", betray = "Traitor!" },
            ezdovar = { name = "Nobody" },
        }))", "core");
        // The wait is saved before it is set to 0, so that TearDown can give later tests their
        // animation speed back.
        saved_wait = g_config.anime_wait;
        g_config.anime_wait = 0;
        prepare_more_halt();
        allocate_and_clear_vector(rtval, 10);
        allocate_and_clear_vector(spact, 100);
        allocate_and_clear_vector(trait, 300);
        define_item_kind(altar_kind, 60002);
        define_item_kind(stone_kind, 64000);
        define_item_kind(corpse_kind, 62000);
        auto& pc = cdata.player();
        pc.set_state(Character::State::alive);
        pc.position = {3, 4};
        // Ability 181 limits how far piety can grow. At 100 it stays out of the way of the
        // offering tests; the tests of the limit and of the blessing lower it.
        pc.skills[181].level = 100;
        randomize(5);
    }

    void TearDown() override
    {
        g_config.anime_wait = saved_wait;
        g_config.is_test = false;
        english.tear_down();
        GameStateTest::TearDown();
    }

    ItemRef put_altar(int god)
    {
        auto altar = put(g_inv.ground(), altar_kind, 1);
        // Offering and praying look at the altar under the player, so it is laid on his own cell.
        altar->set_pos(cdata.player().position);
        // The altar names its god by number, as in int2godid: 1 is core.mezoro, and 0 is an altar
        // that belongs to no god.
        altar->param1 = god;
        return altar;
    }

    bool said(const std::string& text) const
    {
        // A part of a message is enough, and older messages count too, so tests clear the list
        // before they ask about a new step.
        for (const auto& m : messages)
            if (m.find(text) != std::string::npos)
                return true;
        return false;
    }

    // The yes/no prompts and the altar screen take their answers from
    // here: "enter" is yes, "cancel" no.
    quarn_test::ScreenFixture screen;
    int saved_wait = 0;
    quarn_test::EnglishCoreMod english;
};

} // namespace



TEST_F(GodTest, IdsAndNumbersMapBothWaysAndNamesFallBackToNoGod)
{
    // The known numbers end at 7, so 8 gives an empty id. In the other direction both core.ezdovar
    // and the empty id become 0.
    EXPECT_EQ(core_god::godid2int("core.vavazera"), 7);
    EXPECT_EQ(core_god::godid2int("core.ezdovar"), 0);
    EXPECT_EQ(core_god::godid2int(""), 0);
    EXPECT_EQ(core_god::int2godid(1), "core.mezoro");
    EXPECT_EQ(core_god::int2godid(8), "");
    EXPECT_EQ(god_name(1), "Mezoro");
    EXPECT_EQ(god_name(""), "Nobody");
    EXPECT_EQ(god_name(9), "Nobody");
    EXPECT_EQ(txtgod_text("core.mezoro", god_talk::offer), "A fine gift.");
    EXPECT_EQ(txtgod_text("core.mezoro", 13), "");
    txtgod("", god_talk::offer);
    EXPECT_TRUE(messages.empty());
}

TEST_F(GodTest, APrayerIsAnsweredOnlyWithPietyAndChargeEnough)
{
    auto& pc = cdata.player();
    pc.god = "core.mezoro";
    // Each of the first two cases stays one below a single limit, 200 piety or 1000 charge, and
    // the third meets both exactly.
    const struct
    {
        int piety;
        int charge;
        bool answered;
    } cases[] = {{199, 1000, false}, {200, 999, false}, {200, 1000, true}};
    for (const auto& c : cases)
    {
        messages.clear();
        pc.max_hp = 100;
        // Starting from 1 of 100 hit points makes the healing of an answered prayer visible.
        pc.hp = 1;
        pc.piety = c.piety;
        pc.prayer_point = c.charge;
        screen.push({"enter"});
        EXPECT_EQ(do_pray(), TurnResult::turn_end);
        EXPECT_EQ(said("core.god.pray.indifferent"), !c.answered) << c.piety;
        // An answered prayer's light heals completely.
        EXPECT_EQ(said("core.magic.prayer"), c.answered);
        EXPECT_EQ(pc.hp, c.answered ? 100 : 1);
        if (c.answered)
        {
            // The answer costs 30 piety, 200 - 30 = 170, and uses up the whole charge.
            EXPECT_EQ(pc.piety, 170);
            EXPECT_EQ(pc.prayer_point, 0);
        }
    }
    screen.push({"cancel"});
    EXPECT_EQ(do_pray(), TurnResult::pc_turn_no_advance);
    pc.god = "";
    // No answer is pushed for this call: without a god the prayer ends before the prompt, yet it
    // still takes the turn.
    EXPECT_EQ(do_pray(), TurnResult::turn_end);
    EXPECT_TRUE(said("core.god.pray.do_not_believe"));
}

TEST_F(GodTest, TwoServantsAlreadyInThePartyHoldTheServantGiftBack)
{
    auto& pc = cdata.player();
    pc.god = "core.mezoro";
    pc.piety = 2000;
    pc.prayer_point = 1000;
    game_data.god_rank = 1;
    // The gift is held back by counting party members of the servant race, so two slots are filled
    // with living ones.
    for (int slot : {1, 2})
    {
        cdata[slot].set_state(Character::State::alive);
        cdata[slot].race = data::InstanceId{"core.servant"};
    }
    // The prompt before praying is answered yes, the decline prompt no.
    screen.push({"enter", "cancel"});
    EXPECT_EQ(do_pray(), TurnResult::turn_end);
    EXPECT_TRUE(said("Take this."));
    EXPECT_TRUE(said("core.god.pray.servant.no_more"));
    EXPECT_TRUE(said("core.god.pray.servant.prompt_decline"));
    // The stage stays at 1, so the same gift can be offered again at a later prayer.
    EXPECT_EQ(game_data.god_rank, 1);

    // Giving the servant up moves the stage on.
    pc.prayer_point = 1000;
    screen.push({"enter", "enter"});
    do_pray();
    EXPECT_EQ(game_data.god_rank, 2);
}

TEST_F(GodTest, OfferingOnTheOwnAltarRaisesPietyAndCharge)
{
    auto& pc = cdata.player();
    pc.god = "core.mezoro";
    put_altar(1);
    const auto stone = put(g_inv.pc(), stone_kind, 3);
    EXPECT_EQ(do_offer_command(stone), TurnResult::turn_end);
    EXPECT_TRUE(said("core.action.offer.result.best"));
    EXPECT_TRUE(said("A fine gift."));
    // All three stones go at once but count as one offering worth 25. The charge rises by seven
    // times the worth, 25 * 7 = 175.
    EXPECT_EQ(pc.piety, 25);
    EXPECT_EQ(pc.prayer_point, 175);
    EXPECT_EQ(stone->number, 0);

    // The altar under the player is no gift: it stays, and nothing changes.
    messages.clear();
    const auto altar = put_altar(1);
    EXPECT_EQ(do_offer_command(altar), TurnResult::pc_turn_no_advance);
    EXPECT_EQ(altar->number, 1);
    EXPECT_EQ(pc.piety, 25);
    EXPECT_TRUE(messages.empty());

    // In the user map a tenth counts.
    game_data.current_map = 35;
    do_offer_command(put(g_inv.pc(), stone_kind, 1));
    // 25 / 10 is 2 in whole numbers, so piety goes from 25 to 27.
    EXPECT_EQ(pc.piety, 27);
    // The map is set back, or the corpses below would also count for only a tenth.
    game_data.current_map = 1;

    // A corpse is worth its weight.
    const struct
    {
        int weight;
        int param3;
        const char* result;
        int value;
    } corpses[] = {
        {1000, 0, "okay", 5}, {100, 0, "poor", 1}, {10000, 5, "best", 50}, {5000, -1, "poor", 1},
    };
    for (const auto& c : corpses)
    {
        messages.clear();
        const int before = pc.piety;
        auto corpse = put(g_inv.pc(), corpse_kind, 1);
        corpse->weight = c.weight;
        corpse->param3 = c.param3;
        do_offer_command(corpse);
        EXPECT_TRUE(said(std::string{"core.action.offer.result."} + c.result)) << c.weight;
        EXPECT_EQ(pc.piety - before, c.value) << c.weight;
    }
}

TEST_F(GodTest, TheGiftStageMovesOnAtTheNextChangeAfterTheThreshold)
{
    auto& pc = cdata.player();
    pc.god = "core.mezoro";
    pc.piety = 1499;
    // The stage is judged by the piety held before the change. 1499 is too little, so this call
    // only adds; the next one starts from 1524 and moves the stage to 1.
    god_modify_piety(25);
    EXPECT_EQ(pc.piety, 1524);
    EXPECT_EQ(game_data.god_rank, 0);
    god_modify_piety(1);
    EXPECT_EQ(game_data.god_rank, 1);
    EXPECT_TRUE(said("Pray to me."));

    // The cap of ability 181 is tested before the change.
    pc.skills[181].level = 10;
    pc.piety = 1000;
    // Piety can therefore end above the cap: 1000 still lets the 5 through, while 1005 refuses the
    // next change.
    god_modify_piety(5);
    EXPECT_EQ(pc.piety, 1005);
    god_modify_piety(5);
    EXPECT_EQ(pc.piety, 1005);
    EXPECT_TRUE(said("core.god.indifferent"));
}

TEST_F(GodTest, TakingOverAnAltarSucceedsOrCallsThePenalty)
{
    auto& pc = cdata.player();
    pc.god = "core.mezoro";
    auto altar = put_altar(2);
    do_offer_command(put(g_inv.pc(), stone_kind, 1));
    EXPECT_TRUE(said("core.action.offer.take_over.attempt"));
    EXPECT_TRUE(said("core.action.offer.take_over.shadow"));
    EXPECT_EQ(altar->param1, 1);
    // Winning an altar pays more than an offering on the own one: the stone's 25 gives 25 * 5 =
    // 125 piety and 25 * 30 = 750 charge.
    EXPECT_EQ(pc.piety, 125);
    EXPECT_EQ(pc.prayer_point, 750);

    messages.clear();
    // An altar without a god is simply claimed, with no contest, so the shadow message must not
    // appear.
    altar->param1 = 0;
    do_offer_command(put(g_inv.pc(), stone_kind, 1));
    EXPECT_TRUE(said("core.action.offer.claim"));
    EXPECT_FALSE(said("core.action.offer.take_over.shadow"));
    EXPECT_EQ(altar->param1, 1);

    // A corpse worth 1 fails unless the roll is 0 or 1.
    int failures = 0;
    for (int i = 0; i < 40; ++i)
    {
        // A successful attempt turns the altar over to god 1, so it is given back to god 2 before
        // each round.
        altar->param1 = 2;
        messages.clear();
        auto corpse = put(g_inv.pc(), corpse_kind, 1);
        corpse->param3 = -1;
        do_offer_command(corpse);
        // An altar that still belongs to god 2 is the sign that the attempt failed.
        if (altar->param1 == 2)
        {
            ++failures;
            // The god's curse falls on one of the player's items, or on
            // none when its tries find an empty slot.
            EXPECT_TRUE(said("core.magic.curse.apply") || said("core.common.nothing_happens"));
        }
    }
    // The bounds ask for mostly failures but also for at least one success among the 40 attempts.
    EXPECT_GT(failures, 25);
    EXPECT_LT(failures, 40);
}

TEST_F(GodTest, WithoutAGodNothingIsOfferedAndPrayingAtAnotherAltarOpensTheMenu)
{
    auto& pc = cdata.player();
    const auto stone = put(g_inv.pc(), stone_kind, 1);
    EXPECT_EQ(do_offer_command(stone), TurnResult::turn_end);
    EXPECT_TRUE(said("core.action.offer.do_not_believe"));
    // The turn is spent, but the stone is kept.
    EXPECT_EQ(stone->number, 1);

    put_altar(3);
    screen.push({"cancel"});
    EXPECT_EQ(do_pray_command(), TurnResult::turn_end);
    EXPECT_TRUE(screen.has("asset_load bg_altar"));
    // The single answer was used up by the altar screen, and no further prompt asked for one.
    EXPECT_TRUE(screen.script.empty());
    EXPECT_TRUE(pc.god.empty());
    EXPECT_FALSE(said("core.god.pray.prompt"));
}

TEST_F(GodTest, BelievingAtTheAltarScreenMakesAFollowerWithoutPunishment)
{
    auto& pc = cdata.player();
    put_altar(1);
    screen.push({"select_1"});
    EXPECT_EQ(do_pray_command(), TurnResult::turn_end);
    EXPECT_EQ(pc.god, "core.mezoro");
    // A new follower begins with a charge of 500, half of what an answered prayer needs.
    EXPECT_EQ(pc.prayer_point, 500);
    EXPECT_TRUE(said("core.god.switch.follower"));
    EXPECT_TRUE(said("Welcome."));
    // The player had no god before, so there is none to be angered.
    EXPECT_FALSE(said("core.god.enraged"));
    EXPECT_TRUE(screen.has("asset_load bg_altar"));

    // A follower of another god is punished for leaving.
    messages.clear();
    pc.god = "core.vozev";
    pc.piety = 900;
    screen.push({"select_1"});
    do_pray_command();
    EXPECT_TRUE(said("core.god.enraged"));
    EXPECT_TRUE(said("Traitor!"));
    EXPECT_EQ(pc.god, "core.mezoro");
    EXPECT_EQ(pc.piety, 0);

    // Cancelling changes nothing.
    pc.god = "core.vozev";
    screen.push({"cancel"});
    do_pray_command();
    EXPECT_EQ(pc.god, "core.vozev");
}

TEST_F(GodTest, SwitchingReligionSetsTheGodsSpecialActions)
{
    auto& pc = cdata.player();
    // This action stands for one left over from an earlier god; the switch has to clear it as well
    // as set the new one.
    spact(25) = 1;
    pc.god = "core.dazirov";
    game_data.god_rank = 4;
    switch_religion();
    EXPECT_EQ(spact(24), 1);
    EXPECT_EQ(spact(25), 0);
    // The gift stage belongs to the former god and starts again from 0.
    EXPECT_EQ(game_data.god_rank, 0);
    pc.god = "";
    switch_religion();
    EXPECT_EQ(spact(24), 0);
    EXPECT_TRUE(said("core.god.switch.unbeliever"));
}

TEST_F(GodTest, NpcsMetOnOneMapShareTheirReligion)
{
    // The choice depends on the game's seed and the map, not on the running random sequence, which
    // is why two characters treated one after the other agree.
    game_data.random_seed = 77;
    game_data.current_map = 4;
    auto& a = cdata[60];
    auto& b = cdata[61];
    set_npc_religion(a);
    set_npc_religion(b);
    EXPECT_EQ(a.god, b.god);
    // The flag records that the character was decided to have no god. Without it an empty god
    // could not be told from one not yet chosen.
    const bool decided = a.flag(static_cast<CharaFlag>(990));
    if (a.god.empty())
    {
        EXPECT_TRUE(decided);
    }
    a.god = "";
    // The second call must respect the flag: once decided, an empty god stays empty.
    set_npc_religion(a);
    if (decided)
    {
        EXPECT_TRUE(a.god.empty());
    }
    set_npc_religion(cdata.player());
    EXPECT_TRUE(cdata.player().god.empty());
}

TEST_F(GodTest, TheBlessingAddsBoundedBonusesToSkillsThePlayerHas)
{
    auto& pc = cdata.player();
    pc.god = "core.mezoro";
    pc.piety = 10000;
    pc.skills[181].level = 0;
    pc.skills[12].level = 10;
    pc.skills[13].level = 0;
    god_apply_blessing(pc);
    // Even 10000 piety adds no more than 8 here, 10 + 8 = 18, and a skill at level 0 is not raised
    // at all.
    EXPECT_EQ(pc.skills[12].level, 18);
    EXPECT_EQ(pc.skills[13].level, 0);

    pc.piety = 0;
    // The bonus is added to the current level, so the level is set back before the next
    // measurement.
    pc.skills[12].level = 10;
    god_apply_blessing(pc);
    // With no piety the bonus is still 1.
    EXPECT_EQ(pc.skills[12].level, 11);

    pc.god = "core.nobody";
    god_apply_blessing(pc);
    // An unknown god gives no bonus, so the 11 from the previous step stays.
    EXPECT_EQ(pc.skills[12].level, 11);
}
