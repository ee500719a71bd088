/*
 * Checks how damage to hit points, mana, stamina and sanity is scaled, reported and healed. Most
 * tests place a character with 10000 hit points, strike it through damage_hp and read the loss as
 * max_hp minus hp; the call returns false when the victim is dead. A source of -1 is a blow
 * without an attacker, and the last two arguments name an element and its power. The wording of a
 * blow depends on the global damage_message_mode, which holds for one call only. Some tests hook
 * Lua handlers into the blow, and these live in a global environment dropped after each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "combat_fixture.hpp"
#include "game/chara/conditions.hpp"
#include "game/combat/damage.hpp"
#include "game/combat/pools.hpp"
#include "lua_env/api_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "support/default_options.hpp"
#include "support/printed_messages.hpp"

using namespace quarn;
using quarn::testing::CombatTest;

namespace
{

class DamageTest : public CombatTest
{
protected:
    // Reports of failed Lua callbacks and the wishes print for real.
    quarn_test::TestMessageWindow message_window;

    void TearDown() override
    {
        // The environment is a global pointer. It goes before the base class clears the characters
        // and the map, so that no handler is left to run on emptied state or in the next test.
        // Without Lua in a test the reset does nothing.
        lua::lua.reset();
        CombatTest::TearDown();
    }

    // A running Lua environment with handlers written in Lua.
    void lua_handlers(const std::string& code)
    {
        // Each call builds a fresh environment in place of the one before, so all handlers of a
        // test have to be registered in a single call.
        lua::lua = std::make_unique<lua::LuaEnv>();
        auto& api = lua::lua->get_api_manager();
        // The script runs in api.env(), and the tests read results back from that same
        // environment. Variables that a handler sets must therefore be Lua globals, such as
        // killed; a local one would not be found.
        api.safe_script("local Event = api_table.core.Event\n" + code, api.env());
    }
};

} // namespace

TEST_F(DamageTest, ResistanceScalesElementalDamage)
{
    struct Case
    {
        int fire;
        int expected;
    };
    // A resistance of 0 and one of 49 both let 100 damage through threefold, so points below the
    // first step of 50 change nothing. At 100 the blow lands as it is, at 150 it is halved and at
    // 500 nothing is left. A negative resistance makes it worse: -60 gives 375.
    for (const auto c : {Case{0, 300}, Case{49, 300}, Case{100, 100}, Case{150, 50},
             Case{500, 0}, Case{-60, 375}})
    {
        SCOPED_TRACE(c.fire);
        // Taking the slot again refills the hit points to 10000, so each case measures its own
        // blow.
        auto& v = chara(60);
        v.skills[50].level = c.fire;
        // Skill 60 is held at 100 in every case, so only the fire value can explain the
        // differences.
        v.skills[60].level = 100;
        EXPECT_TRUE(damage_hp(v, 100, -1, 50, 0));
        EXPECT_EQ(v.max_hp - v.hp, c.expected);
    }
}

TEST_F(DamageTest, StateAndFlagsScaleTheBlow)
{
    auto& attacker = chara(61);
    attacker.furious = 5;
    auto& v = chara(60);
    v.furious = 5;
    damage_hp(v, 10, 61);
    EXPECT_EQ(v.max_hp - v.hp, 40) << "the fury of both doubles twice";

    auto& immune = chara(62);
    immune.set_flag(CharaFlag::is_immune_to_elemental_damage);
    // Two blows of 10 fall on the same character. The elemental one must take nothing and the
    // plain one its full 10, so the total is 10 and not 20 or 0.
    damage_hp(immune, 10, -1, 52, 0);
    damage_hp(immune, 10, -1, 0, 0);
    EXPECT_EQ(immune.max_hp - immune.hp, 10) << "only the element is ignored";

    auto& vorpal = chara(63);
    vorpal.furious = 5;
    vorpal.nullify_damage = 100;
    damage_hp(vorpal, 10, -1, 658, 0);
    EXPECT_EQ(vorpal.max_hp - vorpal.hp, 10) << "vorpal damage ignores every scaling";
}

TEST_F(DamageTest, LuaChangesOrBlocksTheHit)
{
    lua_handlers(R"(
        Event.register('core.calc_character_damage', function(e)
            if e.damage == 50 then return { damage = 7 } end
            if e.damage == 60 then return { blocked = true } end
            if e.damage == 70 then return { damage = 3, blocked = true } end
        end)
    )");
    auto& v = chara(60);
    EXPECT_TRUE(damage_hp(v, 50, -1));
    EXPECT_EQ(v.max_hp - v.hp, 7);

    v.hp = v.max_hp;
    // Both settings are given values other than 0 on purpose. A blocked hit ends early, and it
    // still has to put them back, or the next blow would be worded in the wrong way.
    game_data.damage_message_mode = 2;
    txt3rd = 1;
    EXPECT_TRUE(damage_hp(v, 60, -1));
    EXPECT_EQ(v.hp, v.max_hp);
    // The next, unrelated damage is worded by its own caller's choice.
    EXPECT_EQ(game_data.damage_message_mode, 0);
    EXPECT_EQ(txt3rd, 0);

    // The blocked hit left the hit points full, so the 3 missing now belong to this blow alone.
    EXPECT_TRUE(damage_hp(v, 70, -1));
    EXPECT_EQ(v.max_hp - v.hp, 3) << "a returned damage wins over the block";
}

TEST_F(DamageTest, DeathIsAnnouncedToLua)
{
    lua_handlers(R"(
        killed = 0
        Event.register('core.character_killed', function(e) killed = killed + e.damage end)
    )");
    auto& v = chara(60);
    // Only 5 hit points are left for a blow of 40. The event reports the whole 40 and not the 5
    // that were there to lose.
    v.hp = 5;
    EXPECT_FALSE(damage_hp(v, 40, -1));
    auto& api = lua::lua->get_api_manager();
    EXPECT_EQ(api.safe_script("return killed", api.env()).get<int>(), 40);
}

// A creature killed in sight keeps its name for the handlers of its death,
// also once the view has been drawn again after it left its cell, as the
// game draws it while the death's messages print. (It was "something".)
TEST_F(DamageTest, TheKilledAreNamedByTheHandlersOfTheirDeath)
{
    lua_handlers(R"(
        -- The view pass runs first; the drawing after it has no screen here.
        Event.register('core.character_killed', function() pcall(api_table.core.FOV.refresh) end,
            { priority = 1 })
        Event.register('core.character_killed', function(e) victim_name = e.chara.name end)
    )");
    // The view pass reads the options, and sees from where the player stands.
    quarn::testing::ensure_core_option_schema();
    quarn::testing::prepare_sight();
    // The player stands at (3, 5), two cells from the victim at the default (5, 5).
    chara(0, 10, 3, 5);
    auto& v = chara(60);
    v.basename = "marsh wisp";
    v.hp = 5;
    EXPECT_FALSE(damage_hp(v, 40, -1));
    auto& api = lua::lua->get_api_manager();
    const auto seen = api.safe_script("return victim_name", api.env()).get<std::string>();
    EXPECT_NE(seen.find("marsh wisp"), std::string::npos) << seen;
}

TEST_F(DamageTest, MessagesFollowTheDamageMode)
{
    auto& attacker = chara(61);
    auto& v = chara(60);
    // With 60 hit points a blow of 10 takes a sixth, which is worded as moderate. Against the
    // usual 10000 the same blow would be a scratch.
    v.hp = v.max_hp = 60;
    game_data.damage_message_mode = 2;
    damage_hp(v, 10, 61);
    EXPECT_TRUE(said("core.damage.levels.moderately.by_chara"));
    EXPECT_EQ(game_data.damage_message_mode, 0);

    messages.clear();
    // The call before has set the mode back to 0, so this one runs in mode 0 without any setting
    // here.
    damage_hp(v, 0, 61);
    EXPECT_FALSE(said("core.damage.reactions")) << "no reaction to no damage in mode 0";
    (void)attacker;

    messages.clear();
    // Negative damage heals. The victim has 50 of 60 hit points, and the 1000 offered fill up only
    // the missing 10.
    damage_hp(v, -1000, -1);
    EXPECT_EQ(v.hp, v.max_hp) << "healing stops at the maximum in mode 0";
    EXPECT_TRUE(said("core.damage.is_healed"));
}

TEST_F(DamageTest, DeadAndRescuedCharacters)
{
    auto& dead = chara(60);
    dead.set_state(Character::State::empty);
    EXPECT_FALSE(damage_hp(dead, 10, -1));

    auto& bag = chara(62);
    bag.set_flag(CharaFlag::is_hung_on_sand_bag);
    // The blow is twice the hit points. A character hung up as a sand bag survives it and is
    // filled up again.
    EXPECT_TRUE(damage_hp(bag, 20000, -1));
    EXPECT_EQ(bag.hp, bag.max_hp);

    auto& healer = chara(2);
    // Two flags are needed: one for having the gift and one for its being ready. The rescue uses
    // up the second, so it works once until that flag is set again.
    healer.set_flag(CharaFlag::has_lay_hand);
    healer.set_flag(CharaFlag::is_lay_hand_available);
    auto& ally = chara(3);
    EXPECT_TRUE(damage_hp(ally, 20000, -1));
    EXPECT_EQ(ally.hp, ally.max_hp / 2);
    EXPECT_FALSE(healer.flag(CharaFlag::is_lay_hand_available));
    EXPECT_TRUE(said("core.damage.lay_hand"));
}

TEST_F(DamageTest, ElementsBringTheirAilments)
{
    auto& v = chara(60);
    damage_hp(v, 1, -1, 55, 3000);
    EXPECT_GT(v.poisoned, 0);
    // Still 0 here, so poison alone came from element 55 and the blindness below is the work of
    // element 53.
    EXPECT_EQ(v.blinded, 0);
    damage_hp(v, 1, -1, 53, 3000);
    EXPECT_GT(v.blinded, 0);
    // Chaos strong enough to bring all five.
    auto& w = chara(61);
    damage_hp(w, 1, -1, 59, 3000);
    for (const int turns : {w.blinded, w.paralyzed, w.confused, w.poisoned, w.sleep})
        EXPECT_GT(turns, 0);
    // The order matters: the mind element comes first and leaves the sleep at 10, then a plain
    // blow ends it. The other way round there would be no sleep left to test.
    v.sleep = 10;
    damage_hp(v, 1, -1, 54, 30);
    EXPECT_EQ(v.sleep, 10) << "the mind element does not wake";
    damage_hp(v, 1, -1);
    EXPECT_EQ(v.sleep, 0);
    EXPECT_TRUE(said("core.damage.sleep_is_disturbed"));

    // Out of sight the sleeper wakes all the same, unannounced.
    v.fov_stamp = 0;
    messages.clear();
    v.sleep = 10;
    damage_hp(v, 1, -1);
    EXPECT_EQ(v.sleep, 0);
    EXPECT_FALSE(said("core.damage.sleep_is_disturbed"));
}

TEST_F(DamageTest, ElementalAilmentsTakeHoldByTheAilmentRule)
{
    // An element's ailment is laid by the ailments' own rule, the one every
    // other cause uses: it skips those immune to it and is announced as the
    // rule announces it.
    struct Case
    {
        int element;
        StatusAilment ailment;
        CharaFlag immunity;
        const char* applied;
    };
    for (const auto& c : {
             Case{55, StatusAilment::poisoned, CharaFlag::is_immune_to_poison,
                  "core.status_ailment.message.poisoned.apply"},
             Case{53, StatusAilment::blinded, CharaFlag::is_immune_to_blindness,
                  "core.status_ailment.message.blinded.apply"},
             Case{58, StatusAilment::paralyzed, CharaFlag::is_immune_to_paralyzation,
                  "core.status_ailment.message.paralyzed.apply"},
         })
    {
        SCOPED_TRACE(c.element);
        auto& plain = chara(60);
        plain.hp = plain.max_hp;
        // ailment_field gives access to the counter itself. chara() does not clear ailments, so
        // the counter is set to 0 before the blow.
        ailment_field(plain, c.ailment) = 0;
        messages.clear();
        damage_hp(plain, 1, -1, c.element, 3000);
        EXPECT_GT(ailment_field(plain, c.ailment), 0);
        EXPECT_TRUE(said(c.applied));

        auto& immune = chara(61);
        immune.hp = immune.max_hp;
        immune.set_flag(c.immunity);
        ailment_field(immune, c.ailment) = 0;
        damage_hp(immune, 1, -1, c.element, 3000);
        EXPECT_EQ(ailment_field(immune, c.ailment), 0);
        // Slot 61 serves the next case too, and chara() leaves flags alone. Without this line the
        // immunities would add up from case to case.
        immune.set_flag(c.immunity, false);
    }
}

TEST_F(DamageTest, OvercastingHurtsThePlayerMoreThanOthers)
{
    auto& player = chara(0);
    auto& npc = chara(60);
    // With no mana left, spending 1 is an overcast and turns into 4 damage. The player suffers it
    // in full, while for others so small an amount is dropped.
    player.mp = 0;
    npc.mp = 0;
    damage_mp(npc, 1);
    EXPECT_EQ(npc.hp, npc.max_hp) << "4 damage is below what hurts an NPC";
    damage_mp(player, 1);
    EXPECT_EQ(player.max_hp - player.hp, 4);
    EXPECT_TRUE(said("core.damage.magic_reaction_hurts"));

    // A deep overcast out of sight hurts without a word.
    npc.fov_stamp = 0;
    messages.clear();
    npc.mp = -100;
    // Nothing is spent here. The mana is already at -100, and that debt alone brings the damage.
    damage_mp(npc, 0);
    EXPECT_LT(npc.hp, npc.max_hp);
    EXPECT_FALSE(said("core.damage.magic_reaction_hurts"));
}

TEST_F(DamageTest, StaminaBelongsToThePlayerAlone)
{
    auto& player = chara(0);
    auto& npc = chara(60);
    npc.sp = 10;
    damage_sp(npc, 5);
    EXPECT_EQ(npc.sp, 10);
    // Below -100 stamina is not lowered any further, so the 5 points leave it at -101.
    player.sp = -101;
    damage_sp(player, 5);
    EXPECT_EQ(player.sp, -101);
    player.sp = -10;
    // The player is already at -10 and the action fails. Others pass whatever the cost, since
    // stamina does not limit them.
    EXPECT_FALSE(action_sp(player, 1));
    EXPECT_TRUE(action_sp(npc, 1000));
}

TEST_F(DamageTest, GatheredMadnessTipsASmallDose)
{
    auto& v = chara(60);
    v.insanity = 30000;
    int maddened = 0;
    for (int k = 0; k < 20; ++k)
    {
        const int before = v.insane;
        damage_insanity(v, 1);
        maddened += v.insane > before ? 1 : 0;
    }
    // A dose of 1 alone almost never drives mad; the madness gathered does.
    EXPECT_GE(maddened, 18);
    // The 20 doses of 1 are added to the 30000 and nothing is taken off when madness strikes. That
    // is why nearly every dose can tip the victim over.
    EXPECT_EQ(v.insanity, 30020);

    auto& guardian = chara(61);
    guardian.quality = Quality::miracle;
    damage_insanity(guardian, 1000);
    EXPECT_EQ(guardian.insane, 0);
    // The protection of this quality applies before anything is gathered: even the stored insanity
    // stays at 0 after a dose of 1000.
    EXPECT_EQ(guardian.insanity, 0);
}

TEST_F(DamageTest, HealingARiderHealsTheMount)
{
    auto& player = chara(0);
    auto& mount = chara(5);
    game_data.mount = 5;
    player.hp = 10;
    mount.hp = 10;
    mount.fear = 9;
    // The amount healed comes from these globals. One die with one side plus 4 is 5 without any
    // chance, so both go from 10 to 15, although only the mount is passed in.
    dice1 = 1;
    dice2 = 1;
    bonus = 4;
    heal_both_rider_and_mount(mount);
    EXPECT_EQ(player.hp, 15);
    EXPECT_EQ(mount.hp, 15);
    EXPECT_EQ(mount.fear, 0);

    // Healing completely sets the hit points to the maximum, which also takes away a surplus of
    // 50.
    player.hp = player.max_hp + 50;
    heal_completely(player);
    EXPECT_EQ(player.hp, player.max_hp);
}
