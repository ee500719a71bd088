/*
 * Exercises fighting through the game's command, targeting, damage, item and magic code. Cases
 * place creatures by character index, give them skills and items, call entry points such as
 * handle_pc_action, do_fire_command or magic, and then check the changed state and the messages
 * said. Much of the data passes through globals: efid, efp, efsource and efstatus carry a spell's
 * input, listmax and list hold the targets found, and orgdmg and ele serve the weapon
 * enchantments. They have to be set before the call that reads them.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "combat_fixture.hpp"
#include "game/combat/attack.hpp"
#include "game/combat/damage.hpp"
#include "game/combat/targeting.hpp"
#include "game/command/command.hpp"
#include "game/item/item_elemental.hpp"
#include "game/magic/effects_by_id.hpp"
#include "game/magic/magic.hpp"
#include "game/mef/mef.hpp"
#include "config/config.hpp"
#include "game/screen/animation.hpp"
#include "ui/ui_support.hpp"

using namespace quarn;
using quarn::testing::CombatTest;

namespace
{

// Adds the item kinds these fights use to CombatTest, with helpers that train a skill and equip a
// bow.
class AttackTest : public CombatTest
{
protected:
    void SetUp() override
    {
        CombatTest::SetUp();
        // The first number is the id that the cases later pass to put.
        define_item_kind(53, 53000); // a scroll
        define_item_kind(567, 59000); // the fireproof blanket
        define_item_kind(700, 24000); // a bow
        define_item_kind(701, 25000); // its arrows
    }

    void TearDown() override
    {
        // These globals outlive a test, so values left here would reach the next one that casts.
        efid = efp = efstatus = efsource = 0;
        CombatTest::TearDown();
    }

    static void train(Character& c, int skill, int level)
    {
        c.skills[skill].base_level = level;
        c.skills[skill].level = level;
        c.skills[skill].potential = 100;
    }

    // The arrows fit only if their skill equals the bow's 108; another arrows_skill builds the
    // mismatched pair that a shot must refuse.
    static void equip_bow(Character& c, int arrows_skill = 108)
    {
        auto& inv = g_inv.for_chara(c);
        auto bow = put(inv, 700, 1);
        bow->skill = 108;
        bow->dice_x = 1;
        bow->dice_y = 6;
        auto arrows = put(inv, 701, 50);
        arrows->skill = arrows_skill;
        arrows->count = -1;
        // Item and slot refer to each other: slot 0 goes with body_part 100 and slot 1 with 101,
        // so both sides must be changed together.
        c.equipment_slots[0] = {10, bow};
        c.equipment_slots[1] = {11, arrows};
        bow->body_part = 100;
        arrows->body_part = 101;
    }

};

} // namespace

TEST_F(AttackTest, WalkingIntoAHostileCreatureFightsIt)
{
    auto& player = chara(0, 10, 5, 5);
    train(player, 106, 5);
    train(player, 10, 20);
    train(player, 12, 20);
    auto& enemy = chara(60, 1, 6, 5);
    train(enemy, 173, 1);
    // The large health pool lets a blow wound without killing, so the enemy keeps blocking the
    // cell to the east.
    enemy.hp = enemy.max_hp = 1000;

    // A blow can miss, so the step is repeated until the first wound, 20 times at most.
    for (int k = 0; k < 20 && enemy.hp == enemy.max_hp; ++k)
    {
        // The string is made anew each round, so a change made to it by the handler cannot carry
        // over.
        std::string action = "east";
        EXPECT_EQ(handle_pc_action(action), TurnResult::turn_end);
    }
    EXPECT_LT(enemy.hp, enemy.max_hp);
    EXPECT_EQ(player.position, (Position{5, 5}));
    EXPECT_TRUE(said("core.damage.weapon.attacks_unarmed_and"));
    EXPECT_TRUE(said("core.damage.levels.")) << "a hit on a stranger is worded by its level";
    // Practice may appear as experience or as a raised base level, so the sum is compared with the
    // starting level of 5.
    EXPECT_GT(player.skills[106].experience + player.skills[106].base_level, 5);
    EXPECT_EQ(game_data.last_attacked_character, 60);
}

TEST_F(AttackTest, TheFireCommandShootsTheNearestEnemy)
{
    auto& player = chara(0, 10, 5, 5);
    train(player, 108, 30);
    auto& near = chara(60, 1, 6, 5);
    // Relationship 10 keeps this creature from being a target although it also stands next to the
    // player, so the shot has to pick 60.
    chara(61, 1, 6, 6).relationship = 10;
    // Each refusal updates the screen, whose sight pass decides who is in
    // view: the player sees both creatures next to it, so the nearest
    // enemy stays the target from one try to the next.
    quarn::testing::prepare_screen_update();
    quarn::testing::prepare_sight();
    // A refused shot costs no turn: the first two tries return pc_turn_no_advance, and only the
    // third, with matching arrows, ends the turn.
    EXPECT_EQ(do_fire_command(), TurnResult::pc_turn_no_advance);
    EXPECT_TRUE(said("core.action.ranged.equip.need_weapon"));

    equip_bow(player, 109);
    messages.clear();
    EXPECT_EQ(do_fire_command(), TurnResult::pc_turn_no_advance);
    EXPECT_TRUE(said("core.action.ranged.equip.wrong_ammo"));

    // The mismatched set goes first; equip_bow then overwrites both equipment slots, so neither
    // refers to a removed item.
    g_inv.for_chara(player).clear();
    equip_bow(player);
    // The arrow flies across the screen from the player's cell.
    quarn::ui::HeadlessPlatform canvas;
    const int saved_wait = g_config.anime_wait;
    // The wait is changed for this shot alone and put back, because g_config is shared with the
    // other tests.
    g_config.anime_wait = 20;
    EXPECT_EQ(do_fire_command(), TurnResult::turn_end);
    g_config.anime_wait = saved_wait;
    EXPECT_EQ(player.enemy_id, near.index);
    EXPECT_TRUE(canvas.has("sound_at core.bow1 5 5 1")) << "a bow's shot";
    EXPECT_FALSE(canvas.with("item_image 1 ").empty()) << "the arrow's picture";
    EXPECT_EQ(ammoproc, -1);
}

TEST_F(AttackTest, TargetsAreListedNearestFirst)
{
    auto& player = chara(0, 10, 5, 5);
    // The creatures are made out of order, at distances 3, 1 and 2, so that index order cannot
    // pass for distance order. The ally is also at distance 1 and is listed before 61.
    chara(62, 1, 8, 5);
    chara(61, 1, 6, 5);
    chara(63, 1, 7, 5);
    auto& friendly = chara(2, 1, 5, 6);
    (void)friendly;
    build_target_list(player);
    ASSERT_EQ(listmax, 4);
    EXPECT_EQ(list(0, 0), 2);
    EXPECT_EQ(list(0, 1), 61);
    EXPECT_EQ(list(0, 2), 63);
    EXPECT_EQ(list(0, 3), 62);
    EXPECT_TRUE(find_enemy_target(player, true));
    EXPECT_EQ(player.enemy_id, 61) << "the nearest hostile one, not the ally";
    player.enemy_id = -7;
    EXPECT_TRUE(find_enemy_target(player, true));
    EXPECT_EQ(player.enemy_id, 61) << "a negative id names nobody and is chosen anew";

    // Blindness leaves nobody to choose, although the same creatures still stand nearby.
    player.blinded = 5;
    EXPECT_FALSE(find_enemy_target(player, false));
    EXPECT_TRUE(said("core.action.ranged.no_target"));

    auto& monster = cdata[62];
    build_target_list(monster);
    // The player is character 0, so the list is searched for that index, wherever it was sorted.
    bool lists_player = false;
    for (int k = 0; k < listmax; ++k)
        lists_player |= list(0, static_cast<std::size_t>(k)) == 0;
    EXPECT_TRUE(lists_player) << "a hostile chooser sees the player";
}

TEST_F(AttackTest, FireBurnsCarriedAndLyingScrolls)
{
    auto& victim = chara(60);
    auto scrolls = put(g_inv.for_chara(victim), 53, 10);
    // Element 50 is fire here: the damage to the victim also burns the scrolls it carries.
    damage_hp(victim, 10, -1, 50, 0);
    EXPECT_LT(scrolls->number, 10);
    EXPECT_TRUE(said("core.item.someones_item_turns_to_dust"));

    auto lying = put(g_inv.ground(), 53, 10);
    lying->set_pos({3, 3});
    mapitem_fire(nullptr, 3, 3);
    EXPECT_LT(lying->number, 10);
    EXPECT_GE(lying->number, 10 - 3 * 5);
    // The fire stays on the burnt cell.
    const int slot = cell_data.at(3, 3).mef_plus_one - 1;
    // A cell without an effect would give slot -1, so the test must stop here before using it as
    // an index.
    ASSERT_GE(slot, 0);
    EXPECT_EQ(mef(mef_type, slot), mef_fire);
}

TEST_F(AttackTest, ABlanketShieldsItsOwnersPack)
{
    auto& victim = chara(60);
    auto blanket = put(g_inv.for_chara(victim), 567, 1);
    // The fire uses up the blanket's count instead of burning the scrolls, and item_fire returns
    // false as nothing burnt.
    blanket->count = 5;
    auto scrolls = put(g_inv.for_chara(victim), 53, 10);
    EXPECT_FALSE(item_fire(g_inv.for_chara(victim)));
    EXPECT_EQ(scrolls->number, 10);
    EXPECT_LT(blanket->count, 5);

    auto& resistant = chara(61);
    // Level 300 in skill 50 resists the fire outright, so these scrolls survive with no blanket in
    // the pack.
    resistant.skills[50].level = 300;
    auto more = put(g_inv.for_chara(resistant), 53, 10);
    EXPECT_FALSE(item_fire(g_inv.for_chara(resistant)));
    EXPECT_EQ(more->number, 10);
}

TEST_F(AttackTest, AcidCorrodesEquipmentSeenOrNot)
{
    define_item_kind(702, 10000);
    auto& victim = chara(60);
    auto sword = put(g_inv.for_chara(victim), 702, 1);
    item_acid(victim, sword);
    EXPECT_EQ(sword->enhancement, -1);
    EXPECT_TRUE(said("core.item.acid.damaged"));

    // A zero fov_stamp puts the victim out of sight, which silences the message but must not stop
    // the corrosion: each call lowers the enhancement by one.
    victim.fov_stamp = 0;
    messages.clear();
    item_acid(victim, sword);
    EXPECT_EQ(sword->enhancement, -2) << "unseen acid still bites";
    EXPECT_FALSE(said("core.item.acid.damaged"));
}

TEST_F(AttackTest, ElementalEnchantmentsAddTheirDamage)
{
    define_item_kind(702, 10000);
    auto& attacker = chara(61);
    auto& target = chara(60);
    // With both resistances at 100 the damage arrives unscaled, so it can be checked as an exact
    // number.
    target.skills[50].level = 100;
    target.skills[60].level = 100;
    auto sword = put(g_inv.for_chara(attacker), 702, 1);
    sword->enchantments[0] = {70050, 0};
    // This small value keeps the random part at rnd(1), which is always 0, so the enchantment
    // deals 0 + 5 = 5.
    orgdmg = 2;
    proc_weapon_enchantments(attacker, target, sword);
    EXPECT_EQ(target.max_hp - target.hp, 5) << "rnd(1) + 5";
    EXPECT_EQ(ele, 50);

    // An empty first slot hides everything after it.
    target.hp = target.max_hp;
    sword->enchantments[0] = {};
    sword->enchantments[1] = {70050, 0};
    proc_weapon_enchantments(attacker, target, sword);
    EXPECT_EQ(target.hp, target.max_hp);
}

TEST_F(AttackTest, TheDispatcherScalesItemEffectsAndResetsItsSource)
{
    auto& caster = chara(0);
    // Leaves room for the mana harvest further down, whose gain would otherwise be cut off at the
    // maximum.
    caster.max_mp = 10000;
    // Alcohol (an item effect): as drunk as a tenth of the power it was
    // given, and told it was cursed by the curse state it kept.
    struct Case
    {
        int source;
        int status;
        int power;
        bool cursed;
    };
    // Source 4 with status 1 raises power 100 to 150, so drunk becomes 15; source 2 with status -1
    // halves it to 50, giving 5. Source 3 ignores the status both ways and stays at 100.
    for (const auto c : {Case{4, 1, 150, false}, Case{2, -1, 50, true}, Case{1, -2, 50, true},
             Case{3, 1, 100, false}, Case{3, -1, 100, false}})
    {
        // Gives each row its own number in a failure report, such as 41 for source 4 with status 1
        // and 19 for source 2 with status -1.
        SCOPED_TRACE(c.source * 10 + c.status);
        caster.drunk = 0;
        messages.clear();
        // magic clears efstatus and efsource on its way out, so the input is set again for every
        // row.
        efid = 1102;
        efp = 100;
        efsource = c.source;
        efstatus = c.status;
        EXPECT_TRUE(magic(caster, caster));
        EXPECT_EQ(caster.drunk, c.power / 10);
        EXPECT_EQ(said("core.magic.alcohol.cursed"), c.cursed);
        EXPECT_EQ(said("core.magic.alcohol.normal"), !c.cursed);
        EXPECT_EQ(efstatus, 0);
        EXPECT_EQ(efsource, 0);
        EXPECT_EQ(obvious, 1);
    }

    // A spell by id is not scaled by the curse of a scroll: a harvest of
    // mana at power 1000 gives at least 500, at the cursed 50 at most 50.
    caster.mp = 0;
    efid = 621;
    efp = 1000;
    efsource = 2;
    efstatus = -1;
    EXPECT_TRUE(magic(caster, caster));
    EXPECT_GE(caster.mp, 500);
    EXPECT_EQ(efstatus, 0);
    EXPECT_EQ(efsource, 0);

    // Left by an exception (here the inventory menu of the material change
    // finding no key to read), the source is spent all the same.
    quarn_test::ScreenFixture screen;
    efid = 21;
    efsource = 2;
    efstatus = -1;
    // No keys were scripted for this screen, so the first read throws. The reset has to happen
    // during unwinding too, or the next cast would inherit this source and curse.
    EXPECT_THROW(magic(caster, caster), quarn_test::ScriptExhausted);
    EXPECT_EQ(efstatus, 0);
    EXPECT_EQ(efsource, 0);
}

TEST_F(AttackTest, AFrightenedAttackerDoesNothing)
{
    auto& attacker = chara(61, 10, 5, 5);
    attacker.fear = 10;
    auto& target = chara(60, 10, 6, 5);
    try_to_melee_attack(attacker, target);
    EXPECT_EQ(target.hp, target.max_hp);
    EXPECT_TRUE(said("core.damage.is_frightened"));

    // With both fighters out of sight, fear still stops the blow and only the message is dropped.
    attacker.fov_stamp = 0;
    target.fov_stamp = 0;
    messages.clear();
    try_to_melee_attack(attacker, target);
    EXPECT_EQ(target.hp, target.max_hp);
    EXPECT_FALSE(said("core.damage.is_frightened")) << "an unseen coward is not announced";
}
