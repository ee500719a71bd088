/*
 * Feeds experience into skills and checks the resulting levels, remainders, potentials and side
 * effects. Two entries are used: chara_gain_skill_exp first scales the amount by potential and
 * level, while chara_gain_fixed_skill_exp takes it as given. A thousand points make a level, and
 * the Ability values are written with experience third and potential last. A level gained also
 * triggers a refresh, and a sound if the character is in view.
 */
#include "chara_fixture.hpp"

using namespace quarn;
using quarn::testing::CharaTest;

namespace
{

class SkillExp : public CharaTest
{
protected:
    void SetUp() override
    {
        CharaTest::SetUp();
        msync = 7;
        // A stamp equal to msync means in view, which the level-up sound needs.
        pc().fov_stamp = 7;
        set_attributes(pc(), 10);
        pc().level = 1;
    }

    static Character& pc()
    {
        return cdata.player();
    }
};

TEST_F(SkillExp, ScaledGains)
{
    auto& skill = pc().skills[150];
    skill = Ability{30, 30, 0, 100};
    chara_gain_skill_exp(pc(), 150, 50, 0, 1000);
    // 550 is 100 + 15 * 30, so a higher base level slows the gain; the 100 above it is the
    // potential.
    EXPECT_EQ(skill.experience, 9); // 50 * 100 / 550
    EXPECT_EQ(pc().experience, 0);

    pc().growth_buffs[2] = 50;
    pc().skills[12] = Ability{30, 30, 0, 100};
    chara_gain_skill_exp(pc(), 12, 50);
    // Growth buff 2 belongs to skill 12, the third attribute, and adds its 50 percent after the
    // scaling: 13.5 truncates to 13.
    EXPECT_EQ(pc().skills[12].experience, 13); // 9 * 150 / 100

    // Unknown skills and amounts of 0 change nothing.
    chara_gain_skill_exp(pc(), 151, 500);
    EXPECT_EQ(pc().skills[151].experience, 0);
}

TEST_F(SkillExp, LevelUpPlaysTheChimeAndRefreshes)
{
    auto& skill = pc().skills[150];
    skill = Ability{5, 5, 990, 100};
    chara_gain_fixed_skill_exp(pc(), 150, 25);
    EXPECT_EQ(skill.base_level, 6);
    // 990 + 25 = 1015 pays for one level and leaves 15.
    EXPECT_EQ(skill.experience, 15);
    EXPECT_EQ(skill.potential, 90);
    EXPECT_EQ(sounds.heard(), std::vector<std::string>{"core.ding3"});
    EXPECT_EQ(events.size(), 1u);

    // Out of sight: the level still rises, silently.
    auto& npc = cdata[70];
    npc.skills[150] = Ability{5, 5, 999, 100};
    chara_gain_fixed_skill_exp(npc, 150, 2001);
    // 999 + 2001 = 3000 gives three levels at once, and the potential drops by a tenth for each of
    // them.
    EXPECT_EQ(npc.skills[150].base_level, 8);
    EXPECT_EQ(npc.skills[150].experience, 0);
    EXPECT_EQ(npc.skills[150].potential, 72); // 100 -> 90 -> 81 -> 72
    EXPECT_EQ(sounds.heard().size(), 1u);
}

TEST_F(SkillExp, LevelLoss)
{
    struct Case
    {
        int base, experience, amount, new_base, new_experience, potential;
    };
    // Below zero a level is turned back into 1000 points: 3 - 10 + 1000 = 993. A lost level raises
    // the potential by a tenth plus one, 100 to 111. At level 1 nothing more is lost, and the
    // unpaid rest is dropped.
    for (const auto& c : {
             Case{5, 3, -10, 4, 993, 111},
             Case{5, 0, -1000, 4, 0, 111},
             Case{1, 0, -5000, 1, 0, 100},
             Case{3, 0, -5000, 1, 0, 123}, // two levels at most: 111, then 123
         })
    {
        auto& skill = pc().skills[150];
        skill = Ability{c.base, c.base, c.experience, 100};
        chara_gain_fixed_skill_exp(pc(), 150, c.amount);
        EXPECT_EQ(skill.base_level, c.new_base) << c.base << " " << c.amount;
        EXPECT_EQ(skill.experience, c.new_experience) << c.base << " " << c.amount;
        EXPECT_EQ(skill.potential, c.potential) << c.base << " " << c.amount;
    }
}

TEST_F(SkillExp, RelatedAttributeAndCharacterExperience)
{
    // Without the ability records there is no related attribute; the skill
    // itself still feeds the character's experience.
    pc().required_experience = 3024;
    auto& skill = pc().skills[150];
    skill = Ability{1, 1, 0, 100};
    chara_gain_skill_exp(pc(), 150, 1000);
    EXPECT_GT(pc().experience, 0);
    // The same amount goes into the sleep experience as into the character's own.
    EXPECT_EQ(game_data.sleep_experience, pc().experience);

    game_data.current_map = 35;
    skill = Ability{1, 1, 0, 100};
    chara_gain_skill_exp(pc(), 150, 115, 0, 1000);
    EXPECT_EQ(skill.experience, 20); // 115 * 100 / 115 = 100, then a fifth
}

} // namespace
