/*
 * Pins the numbers that refreshing, levelling and speed calculation produce for hand-set
 * characters. The tests write base values into a cdata slot, call one function and read the
 * derived fields back, together with the messages and events the fixture records. The three suite
 * names are aliases of one fixture, so they share its setup and differ only in how the results are
 * grouped. Player, ally and map-local slots follow different rules, so the index chosen is part of
 * the input.
 */
#include "chara_fixture.hpp"

using namespace quarn;
using quarn::testing::CharaTest;

namespace
{

using Refresh = CharaTest;
using Levels = CharaTest;
using Speed = CharaTest;

TEST_F(Refresh, PlayerPoolsAndEvent)
{
    auto& pc = cdata.player();
    pc.level = 1;
    set_attributes(pc, 10);
    chara_refresh(pc);
    EXPECT_EQ(pc.max_hp, 26);
    EXPECT_EQ(pc.max_mp, 11); // 10 + (10 + 20 + 3) / 25
    EXPECT_EQ(pc.max_sp, 104);
    EXPECT_EQ(pc.skills[10].level, 10);
    EXPECT_EQ(pc.current_speed, 10);
    // The whole list is compared, so a second event from the same refresh would fail here too.
    EXPECT_EQ(events, std::vector<std::string>{"core.character_refreshed 0"});
    EXPECT_EQ(pc.max_inventory_weight, 52500);
}

TEST_F(Refresh, MapLocalQualityAndCriticalRate)
{
    auto& npc = cdata[80];
    npc.level = 1;
    set_attributes(npc, 10);
    npc.pv_correction = npc.dv_correction = 100;
    npc.quality = Quality::godly;
    npc.skills[186].base_level = 1024; // sqrt 32 + 2 = 34
    chara_refresh(npc);
    // Godly quality multiplies the 16 points by five.
    EXPECT_EQ(npc.max_hp, 16 * 5);
    // The computed 34 is held at 30, and the hit bonus of 8 is twice the 4 points cut off.
    EXPECT_EQ(npc.critical_rate, 30);
    EXPECT_EQ(npc.hit_bonus, 8);
    EXPECT_EQ(npc.dv, 0); // 0 + 100 + 0 - 100
    EXPECT_EQ(npc.pv, 5); // 1 + (0 + 0 + 4) * 100 / 100
}

TEST_F(Refresh, AttributeAdjustmentsNeverBelowOne)
{
    auto& npc = cdata[81];
    set_attributes(npc, 10);
    npc.attr_adjs[0] = -50;
    chara_refresh(npc);
    EXPECT_EQ(npc.skills[10].level, 1);
    npc.quality = Quality::miracle;
    npc.skills[11].base_level = 100;
    npc.attr_adjs[1] = 3;
    chara_refresh(npc);
    // The stored adjustment itself is raised: 3 becomes 20, a fifth of the base of 100, which
    // gives the level of 120 below.
    EXPECT_EQ(npc.attr_adjs[1], 20);
    EXPECT_EQ(npc.skills[11].level, 120);
}

TEST_F(Levels, RequiredExperience)
{
    struct Case
    {
        int level, required;
    };
    // The rows fit n * (n + 1) * (n + 2) * (n + 3) + 3000: level 2 gives 120 + 3000. Level 0
    // counts as 1, and from level 99 on, where the product alone is 101989800, the result stays at
    // 100000000.
    for (const auto& c : {Case{0, 3024}, Case{1, 3024}, Case{2, 3120},
             Case{3, 3360}, Case{98, 97993200}, Case{99, 100000000},
             Case{250, 100000000}})
    {
        Character chara;
        chara.level = c.level;
        update_required_experience(chara);
        EXPECT_EQ(chara.required_experience, c.required) << c.level;
    }
}

TEST_F(Levels, PlayerGainsALevel)
{
    auto& pc = cdata.player();
    pc.level = 9;
    pc.experience = 5000;
    pc.required_experience = 4000;
    pc.skills[14].base_level = 10;
    set_attributes(pc, 10);
    gain_level(pc);
    EXPECT_EQ(pc.level, 10);
    // Experience beyond the requirement carries over: 5000 - 4000 = 1000. The next requirement is
    // then taken from the new level, 10.
    EXPECT_EQ(pc.experience, 1000);
    EXPECT_EQ(pc.max_level, 10);
    EXPECT_EQ(game_data.acquirable_feat_count, 1);
    // 1000 / 450 truncates to 2, so the bonus is 3.
    EXPECT_EQ(pc.skill_bonus, (10 * 50 + 500) / (10 * 15 + 300) + 1);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].second, 2);
    EXPECT_EQ(pc.required_experience, 12 * 13 * 10 * 11 + 3000);

    // Reaching the level again gives no second feat point.
    pc.level = 9;
    gain_level(pc);
    EXPECT_EQ(game_data.acquirable_feat_count, 1);
}

TEST_F(Levels, NpcsGrowAndAdventurersMakeNews)
{
    // The news buffer is global, so old entries must go before it is expected to be empty.
    newsbuff(0).clear();
    auto& npc = cdata[90];
    set_attributes(npc, 2000);
    r2 = 1;
    gain_level(npc);
    EXPECT_TRUE(messages.empty());
    // An attribute already at 2000 does not grow past it.
    EXPECT_EQ(npc.skills[10].base_level, 2000);
    EXPECT_EQ(newsbuff(0), "");

    auto& adventurer = cdata[20];
    adventurer.role = 13;
    r2 = 0;
    gain_level(adventurer);
    // The news tells of the adventurer's growth (this fixture has no texts:
    // the entry shows the growth news's text id), and so does the message
    // window, in light brown; there is no level-up message.
    EXPECT_NE(newsbuff(0).find("core.news.growth.text"), std::string::npos) << newsbuff(0);
    ASSERT_EQ(messages.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(messages[0].first.rfind("[News] ", 0), 0u) << messages[0].first;
    EXPECT_NE(messages[0].first.find("core.news.growth.text"), std::string::npos) << messages[0].first;
    EXPECT_EQ(messages[0].second, static_cast<int>(ColorIndex::light_brown));
}

TEST_F(Levels, BodyPartsAndMoney)
{
    auto& npc = cdata[91];
    cm = 1;
    for (int i = 0; i < 13; ++i)
        npc.equipment_slots[i].type = 1;
    gain_new_body_part(npc);
    // The first slot of type 0 is the one filled.
    EXPECT_NE(npc.equipment_slots[13].type, 0);
    EXPECT_EQ(npc.speed_correction, 5);
    for (auto& slot : npc.equipment_slots)
        slot.type = 1;
    gain_new_body_part(npc);
    // With no free slot left the call still updates the speed correction; 85 is 17 times the 5
    // that the fourteenth part cost.
    EXPECT_EQ(npc.speed_correction, 85);

    npc.gold = 2147483000;
    earn_gold(npc, 1000);
    // The sum would pass the largest 32-bit int, so the gold stops there instead of wrapping
    // around.
    EXPECT_EQ(npc.gold, 2147483647);
    earn_platinum(npc, 3);
    EXPECT_EQ(npc.platinum, 3);
}

TEST_F(Speed, PlayerPenalties)
{
    auto& pc = cdata.player();
    pc.skills[18].level = 70;
    pc.nutrition = 1500;
    pc.sp = 30;
    pc.burden_state = 2;
    map_data.type = 3;
    refresh_speed(pc);
    EXPECT_EQ(pc.current_speed, 70);
    // Hunger, low stamina and burden end up in the percentage, while current_speed stays at the
    // full 70.
    EXPECT_EQ(pc.speed_percentage_in_next_turn, -50);
    EXPECT_EQ(gspd, 70);

    pc.skills[18].level = 5;
    pc.speed_correction = 150;
    refresh_speed(pc);
    // However strong the correction, the player on foot keeps a speed of 10.
    EXPECT_EQ(pc.current_speed, 10);
}

TEST_F(Speed, Cargo)
{
    auto& pc = cdata.player();
    pc.nutrition = 9000;
    pc.sp = 100;
    map_data.type = 1;
    game_data.current_cart_limit = 100;
    // 100 is the limit itself and still free, 101 is the first weight over it, and 202, twice
    // that, costs another 25.
    for (const auto& [cargo, penalty] :
         {std::pair{100, 0}, std::pair{101, -50}, std::pair{202, -75}})
    {
        game_data.cargo_weight = cargo;
        refresh_speed(pc);
        EXPECT_EQ(pc.speed_percentage_in_next_turn, penalty) << cargo;
    }
}

TEST_F(Speed, Riding)
{
    auto& pc = cdata.player();
    auto& mount = cdata[3];
    game_data.mount = 3;
    mount.skills[18].level = 45;
    mount.skills[10].level = 30; // d = 100 + 45 - 45 = 100
    mount.set_flag(CharaFlag::is_unsuitable_for_mount);
    pc.nutrition = 0; // hunger does not count while riding
    refresh_speed(pc);
    // The mount gives 45 * 100 / 100 = 45, and an unsuitable mount leaves a tenth of it, truncated
    // to 4. The floor of 10 seen on foot does not apply.
    EXPECT_EQ(pc.current_speed, 4);
    EXPECT_EQ(pc.speed_percentage_in_next_turn, 0);

    mount.skills[18].level = 3;
    refresh_speed(mount);
    // The mount's own speed has no floor of 10 either.
    EXPECT_EQ(mount.current_speed, 3);
}

} // namespace
