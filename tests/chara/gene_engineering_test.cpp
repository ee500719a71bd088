// What a donor passes on through gene engineering: refusals, and the same
// choice for the same kind of donor.

#include <gtest/gtest.h>

#include "app/random.hpp"
#include "chara_fixture.hpp"
#include "game/chara/gene_engineering.hpp"
#include "game/state/variables.hpp"

using namespace quarn;

namespace
{

class GeneEngineeringTest : public quarn::testing::CharaTest
{
protected:
    void SetUp() override
    {
        CharaTest::SetUp();
        allocate_and_clear_vector(s, 10);
        add_kind("test.donor", 77, 5);
        target = &cdata[1];
        target->equipment_slots.assign(30, EquipmentSlot{});
        target->equipment_slots[0].type = 1;
        target->equipment_slots[1].type = 5;
    }

    // A donor of kind 77 with heads, hands and a torso, who knows a few
    // skills the target lacks.
    Character& donor(int slot)
    {
        auto& d = cdata[slot];
        d.legacy_id = 77;
        d.equipment_slots.assign(30, EquipmentSlot{});
        const int types[] = {1, 1, 5, 5, 5, 2, 4};
        for (std::size_t i = 0; i < std::size(types); ++i)
            d.equipment_slots[i].type = types[i];
        for (int id : {150, 160, 170, 181})
            d.skills[id].level = 5;
        return d;
    }

    Character* target = nullptr;
};

} // namespace



TEST_F(GeneEngineeringTest, ADonorOfTheSameKindAlwaysOffersTheSameChoice)
{
    auto& first = donor(2);
    auto& second = donor(3);
    const int skills = gain_skills_by_geen_engineering(*target, first);
    ASSERT_GT(skills, 0);
    const int skill0 = rtval(0);
    const int skill1 = rtval(1);
    EXPECT_TRUE(skill0 == 150 || skill0 == 160 || skill0 == 170 || skill0 == 181);
    const int part = transplant_body_parts(*target, first);
    const int type = rtval(0);

    randomize(555); // another state of the engine changes nothing
    EXPECT_EQ(gain_skills_by_geen_engineering(*target, second), skills);
    EXPECT_EQ(rtval(0), skill0);
    EXPECT_EQ(rtval(1), skill1);
    EXPECT_EQ(transplant_body_parts(*target, second), part);
    if (part != -1)
    {
        EXPECT_EQ(rtval(0), type);
        // The last free slot of the target receives it.
        EXPECT_EQ(part, 129);
        // A part the target has goes through the second stage: only a type
        // the donor has more of.
        EXPECT_TRUE(type == 1 || type == 5 || type == 2 || type == 4) << type;
    }

    // A target that knows every skill of the donor learns nothing.
    for (int id : {150, 160, 170, 181})
        target->skills[id].level = 1;
    EXPECT_EQ(gain_skills_by_geen_engineering(*target, first), 0);
}

TEST_F(GeneEngineeringTest, ASplittingDonorGivesNothingAndLeavesTheEngineAlone)
{
    for (auto flag : {CharaFlag::splits, CharaFlag::splits2})
    {
        SCOPED_TRACE(static_cast<int>(flag));
        auto& d = donor(2);
        d.set_flag(CharaFlag::splits, false);
        d.set_flag(CharaFlag::splits2, false);
        d.set_flag(flag, true);
        randomize(31);
        const auto expected = rnd(1000000);
        randomize(31);
        EXPECT_EQ(gain_skills_by_geen_engineering(*target, d), 0);
        EXPECT_EQ(transplant_body_parts(*target, d), -1);
        EXPECT_EQ(rnd(1000000), expected);
    }
}

TEST_F(GeneEngineeringTest, ATargetWithoutAFreeSlotGetsNoBodyPart)
{
    auto& d = donor(2);
    for (auto& slot : target->equipment_slots)
        slot.type = 3;
    EXPECT_EQ(transplant_body_parts(*target, d), -1);
}
