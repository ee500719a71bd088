/*
 * Covers how skills are first set, learned and bounded, and how karma moves. Initial values depend
 * on the character's level, on the skill id and on whether the skill was already known. Learning
 * then treats a known skill differently from a new one, and spells have a stock of their own
 * besides the level. The special action and karma tests reuse one player throughout, so the order
 * of their steps matters.
 */
#include "chara_fixture.hpp"

using namespace quarn;
using quarn::testing::CharaTest;

namespace
{

using Skills = CharaTest;

TEST_F(Skills, InitialSkillLevelsAndPotentials)
{
    struct Case
    {
        int level, id, initial, known_base, base, potential;
    };
    // An unknown skill starts from 4 * 5 + 100 = 120 potential; at level 10 that decays to 120 *
    // 0.9^10, truncated to 41. Skill 10 would get 30 * 20 = 600 and is held at 400. In the last
    // row 1999 + 4 is held at 2000.
    for (const auto& c : {
             Case{1, 150, 4, 0, 4, 120},
             Case{10, 150, 4, 0, 10, 41},
             Case{50, 18, 10, 0, 20, 0}, // 0.9^50 of 200 truncates to 1
             Case{1, 150, 4, 5, 5 + 4, 70}, // known: P = 4 * 5 + 50
             Case{1, 2, 100, 0, 100, 100},
             Case{1, 10, 30, 0, 33, 400},
             Case{1, 150, 4, 1999, 2000, 70},
         })
    {
        Character chara;
        chara.level = c.level;
        chara.skills[c.id].base_level = c.known_base;
        chara_init_skill(chara, c.id, c.initial);
        EXPECT_EQ(chara.skills[c.id].base_level, c.base) << c.level << " " << c.id;
        // A 0 in the table stands for an expected 1.
        const int expected_potential = c.potential == 0 ? 1 : c.potential;
        EXPECT_EQ(chara.skills[c.id].potential, expected_potential)
            << c.level << " " << c.id;
    }
}

TEST_F(Skills, CommonSkillsAndResistances)
{
    auto& npc = cdata[60];
    npc.level = 1;
    npc.skills[51].level = 150;
    npc.skills[52].level = 600;
    npc.skills[60].level = 500;
    chara_init_common_skills(npc);
    // The input is the level and the output is the base level. A level of 150 gains the 100 on
    // top, while 600 is taken over unchanged.
    EXPECT_EQ(npc.skills[50].base_level, 100); // F = 100 at level 1
    EXPECT_EQ(npc.skills[51].base_level, 250);
    EXPECT_EQ(npc.skills[52].base_level, 600);
    EXPECT_EQ(npc.skills[60].base_level, 500);
    EXPECT_EQ(npc.skills[50].potential, 0);
    EXPECT_EQ(npc.skills[19].base_level, 50);
    EXPECT_EQ(npc.skills[168].base_level, 3);

    auto& fresh = cdata[61];
    fresh.level = 1;
    chara_init_common_skills(fresh);
    // Skill 60 too falls back to 100 when no level was given.
    EXPECT_EQ(fresh.skills[60].base_level, 100);

    auto& pc = cdata.player();
    pc.skills[55].level = 400;
    chara_init_common_skills(pc);
    for (int id = 50; id <= 60; ++id)
        EXPECT_EQ(pc.skills[id].base_level, 100) << id;
}

TEST_F(Skills, GainingSkillsAndSpells)
{
    auto& pc = cdata.player();
    chara_gain_skill(pc, 150, 3);
    EXPECT_EQ(pc.skills[150].base_level, 3);
    EXPECT_EQ(pc.skills[150].potential, 50);
    EXPECT_EQ(events.size(), 1u); // refreshed

    chara_gain_skill(pc, 150, 9);
    // Learning a known skill again ignores the offered level of 9 and adds 20 potential instead.
    EXPECT_EQ(pc.skills[150].base_level, 3);
    EXPECT_EQ(pc.skills[150].potential, 70);

    chara_gain_skill(pc, 405, 1, 30);
    // Spell 405 has its stock at index 5, its id minus 400.
    EXPECT_EQ(spell(5), 30);
    EXPECT_EQ(pc.skills[405].potential, 202); // 1 (clamped to 2), then 200
    events.clear();
    chara_gain_skill(pc, 405, 1, 10);
    EXPECT_EQ(spell(5), 40);
    // For a known spell the stock grows by the given 10 and the potential by 1, without a refresh.
    EXPECT_EQ(pc.skills[405].potential, 203);
    EXPECT_TRUE(events.empty());

    pc.skills[150].potential = 399;
    modify_potential(pc, 150, 50);
    EXPECT_EQ(pc.skills[150].potential, 400);
    modify_potential(pc, 150, -1000);
    // Potential stays between 2 and 400, whatever the change.
    EXPECT_EQ(pc.skills[150].potential, 2);
}

TEST_F(Skills, RandomPicksStayInTheirRanges)
{
    for (int i = 0; i < 500; ++i)
    {
        const int s = randskill();
        EXPECT_TRUE(s >= 150 && s < 190) << s;
        const int a = randattb();
        EXPECT_TRUE(a >= 10 && a <= 17) << a;
    }
}

TEST_F(Skills, SpecialActionsAreLearnedOnce)
{
    cdata.player().skills[174].base_level = 16;
    gain_special_action();
    // A base level of 16 is enough for two of the actions but not for the third; each one learned
    // gives a message.
    EXPECT_EQ(spact(29), 1);
    EXPECT_EQ(spact(30), 1);
    EXPECT_EQ(spact(31), 0);
    EXPECT_EQ(messages.size(), 2u);
    gain_special_action();
    EXPECT_EQ(messages.size(), 2u);
}

TEST_F(Skills, KarmaBoundsAndCriminalThreshold)
{
    // A guard of the map, still friendly.
    auto& guard = cdata[60];
    guard.set_state(Character::State::alive);
    guard.role = 14;
    guard.relationship = 0;
    auto& pc = cdata.player();
    pc.karma = 15;
    modify_karma(pc, 10);
    // 15 + 10 is held at the ceiling of 20.
    EXPECT_EQ(pc.karma, 20);
    EXPECT_EQ(messages.back().second, 5);

    pc.karma = -30;
    modify_karma(pc, -1);
    // -30 is still lawful, and -31 is the first criminal value.
    EXPECT_EQ(pc.karma, -31);
    // A criminal now: the guards turn on the player.
    EXPECT_EQ(guard.relationship, -3);
    EXPECT_EQ(guard.hate, 80);
    modify_karma(pc, 1);
    EXPECT_EQ(pc.karma, -30);
    // The last message is not the plain gain in colour 5, since this step also ends the criminal
    // state.
    EXPECT_EQ(messages.back().second, 2);

    trait(162) = 1;
    messages.clear();
    modify_karma(pc, -1);
    // With trait 162 a loss of 1 comes to nothing, so there is no message either.
    EXPECT_EQ(pc.karma, -30);
    EXPECT_TRUE(messages.empty());
    pc.karma = 15;
    modify_karma(pc, 10);
    // The trait also lowers the ceiling from 20 to 0, so a gain made at 15 ends at 0. Trait 169 on
    // top of it brings the ceiling back to 20.
    EXPECT_EQ(pc.karma, 0);
    trait(169) = 1;
    pc.karma = 15;
    modify_karma(pc, 10);
    EXPECT_EQ(pc.karma, 20);
}

} // namespace
