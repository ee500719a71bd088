/*
 * Checks how a card id is turned into its definition, its frame colour and its detail text.
 * card_ref fills the CardInfo passed to it and returns the other two as a pair; cnvrare turns the
 * rarity number into stars. Names and races come from the loaded mod data, while domain names and
 * skill texts are read from global tables that the fixture fills with its own words.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/tcg/card_info.hpp"
#include "game/state/variables.hpp"
#include "i18n/store_fixture.hpp"

namespace
{

using namespace quarn;

class CardInfoTest : public quarn::testing::StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // The core folder has to be added before init, or the cards would have no names and their
        // rows would stay unused.
        add_mod_folder(core_mod_folder());
        i18n::s.init();
        jp = 0;
        en = 1;
        for (int i = 0; i < 5; ++i)
            domname_at_tcg[i] = "dom" + std::to_string(i);
        cdrefn_at_tcg[2] = "Draws two.";
    }

    CardInfo info = [] {
        CardInfo blank;
        blank.names.resize(1);
        return blank;
    }();
};

TEST_F(CardInfoTest, DefinitionsAsTheTableGivesThem)
{
    struct Case
    {
        int id;
        int type, attack, cost, domain, hp, skill, frame_color;
        const char* stars;
    };
    const Case cases[] = {
        {28, 10, 5, 6, 3, 6, 0, 3, "*****"},
        {169, 10, 4, 4, 1, 3, 1, 1, "**"},
        {500, 30, 0, 0, 0, 0, 0, 6, "*"},
        {507, 30, 0, 0, 3, 0, 0, 6, "*"},
        {508, 20, 0, 3, 0, 0, 2, 5, "*"},
        {509, 20, 0, 2, 0, 0, 3, 5, "**"},
    };
    for (const auto& c : cases)
    {
        // info is not cleared between cases, so land 500 coming after creature 169 also shows that
        // attack, cost and hp go back to 0.
        const auto [frame_color, detail] = card_ref(c.id, info);
        EXPECT_EQ(info.type, c.type) << c.id;
        EXPECT_EQ(info.attack, c.attack) << c.id;
        EXPECT_EQ(info.cost, c.cost) << c.id;
        EXPECT_EQ(info.domain, c.domain) << c.id;
        EXPECT_EQ(info.hp, c.hp) << c.id;
        EXPECT_EQ(info.skill, c.skill) << c.id;
        EXPECT_EQ(frame_color, c.frame_color) << c.id;
        EXPECT_EQ(cnvrare(info.rarity), c.stars) << c.id;
        EXPECT_FALSE(info.names[0].empty()) << c.id;
    }
}

TEST_F(CardInfoTest, DetailTextsNameEveryPart)
{
    auto [frame_color, detail] = card_ref(28, info);
    EXPECT_EQ(
        detail,
        info.names[0] + " <Creature>  Race:juvaze  Hp:6  Atk:5  Domain:dom3  Rarity:*****");

    // A spell's skill text follows a line feed, without the skill label.
    std::tie(frame_color, detail) = card_ref(508, info);
    // The text comes from cdrefn_at_tcg[2], because card 508 has skill 2. Race, hp and attack are
    // left out for a spell.
    EXPECT_EQ(detail, info.names[0] + " <Spell>  Domain:dom0  Rarity:*\nDraws two.");
}

TEST_F(CardInfoTest, AnIdWithoutANameKeepsNothingOfItsRow)
{
    // No character kinds are loaded here: card 3's row stays unused.
    const auto [frame_color, detail] = card_ref(3, info);
    EXPECT_EQ(info.type, 10);
    EXPECT_EQ(info.domain, 4);
    EXPECT_EQ(info.cost, 0);
    EXPECT_EQ(info.attack, 0);
    EXPECT_EQ(frame_color, 4);
    EXPECT_EQ(cnvrare(info.rarity), "*****");
    // The empty name leaves the text starting with the space before the type.
    EXPECT_EQ(detail, " <Creature>  Race:  Hp:0  Atk:0  Domain:dom4  Rarity:*****");
}

TEST(CardRarity, StarsByTwentyFromTheTop)
{
    // The stars agree with 5 - rarity / 20, held between 1 and 5: 79 gives 5 - 3 = 2, 39 gives 5 -
    // 1 = 4, and 100 would give 0 but is raised to 1.
    const std::pair<int, const char*> cases[] = {
        {150, "*"}, {100, "*"}, {80, "*"}, {79, "**"}, {40, "***"}, {39, "****"}, {19, "*****"}, {0, "*****"},
        {-7, "*****"},
    };
    for (const auto& [rarity, stars] : cases)
        EXPECT_EQ(cnvrare(rarity), stars) << rarity;
}

} // namespace
