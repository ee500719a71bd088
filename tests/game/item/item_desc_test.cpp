/*
 * Puts items into the player's inventory, has item_dump_desc lay out their description pages and
 * checks the rows it leaves in globals: a mark in list(0, n), a text in listn(0, n) and the row
 * count in listmax. The fixture loads short texts of its own, so expected rows can be written out
 * in full. Item fields have to be set between make() and the dump, because lines() and has_line()
 * read whatever the latest dump wrote.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "database/item_db.hpp"
#include "game/game_state_fixture.hpp"
#include "game/item/enchantment.hpp"
#include "game/item/item_desc.hpp"
#include "game/item/item_ops.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "lua_env/lua_env.hpp"
#include "ui/english_core_mod.hpp"

using namespace quarn;

namespace
{

class ItemDescTest : public quarn::testing::GameStateTest
{
protected:
    void SetUp() override
    {
        GameStateTest::SetUp();
        english.set_up();
        i18n::s.load_from_string(R"(QUARN.i18n.add {
            item = { desc = {
                have_to_identify = "Identify it.",
                no_information = "Nothing known.",
                weapon = { it_can_be_wielded = "Wield", pierce = " P", light = "Light.", heavy = "Heavy." },
                bit = { alive = "Alive." },
            } },
            enchantment = { it = "* " },
        }
        QUARN.i18n.add { info = {
            blade = { description = { _0 = { text = "First line.\nLast line." } } },
        } })", "core");
        pagesize = 15;
        allocate_and_clear_vector(rtval, 10);
        define_item_kind(1, 10000);
        define_item_kind(2, 60000);
        // Kind 1 gets the two-line blade text loaded above, so its identified pages end in
        // paragraphs. The record must already exist, which is why this follows define_item_kind.
        the_item_db.storage.at(data::InstanceId{"test.kind1"}).locale_key_prefix = "core.info.blade";
    }

    void TearDown() override
    {
        english.tear_down();
        GameStateTest::TearDown();
    }

    ItemRef make(int kind, IdentifyState state = IdentifyState::completely)
    {
        auto item = put(g_inv.pc(), kind, 1);
        item->identify_state = state;
        return item;
    }

    static std::vector<std::pair<int, std::string>> lines()
    {
        std::vector<std::pair<int, std::string>> out;
        for (int n = 0; n < listmax; ++n)
            out.emplace_back(list(0, n), listn(0, n));
        return out;
    }

    static bool has_line(const std::string& text)
    {
        for (const auto& [mark, line] : lines())
            if (line == text)
                return true;
        return false;
    }

    quarn_test::EnglishCoreMod english;
};

TEST_F(ItemDescTest, AnUnidentifiedItemOnlyAsksToBeIdentified)
{
    for (const auto state : {IdentifyState::unidentified, IdentifyState::partly})
    {
        auto item = make(1, state);
        // On an identified weapon these dice give a wield row, so a page of one row shows that it
        // is held back here.
        item->dice_x = 2;
        item->dice_y = 6;
        EXPECT_EQ(item_dump_desc(item), 0);
        EXPECT_EQ(lines(), (std::vector<std::pair<int, std::string>>{{0, "Identify it."}}));
        EXPECT_EQ(reftype, 10000);
    }
}

TEST_F(ItemDescTest, MeleeWeaponsAreLightOrHeavyByWeight)
{
    struct Case
    {
        int category_kind;
        int weight;
        bool light;
        bool heavy;
    };
    // Both limits are inclusive: 1500 is light and 4000 is heavy, while 1501 and 3999 get neither
    // remark. The last case is far below 1500 but of category 60000, which gets no weight remark.
    for (const auto& c : {Case{1, 1500, true, false}, Case{1, 4000, false, true}, Case{1, 1501, false, false},
                          Case{1, 3999, false, false}, Case{2, 500, false, false}})
    {
        auto item = make(c.category_kind);
        item->dice_x = 2;
        item->dice_y = 6;
        item->weight = c.weight;
        item_dump_desc(item);
        EXPECT_EQ(list(0, 0), 5) << c.weight;
        EXPECT_EQ(listn(0, 0).rfind("Wield (2d6 P", 0), 0u) << listn(0, 0);
        EXPECT_EQ(has_line("Light."), c.light) << c.weight;
        EXPECT_EQ(has_line("Heavy."), c.heavy) << c.weight;
    }
}

TEST_F(ItemDescTest, LivingWeaponsShowTheirShareOfTheNextLevel)
{
    struct Case
    {
        int level;
        int experience;
        std::string tail;
    };
    // At level 2 the share is out of 200, so 150 gives 75%. 900 would give 450% and -50 would give
    // -25%; they are held at 100 and 0. At level 0 a single point already shows 100%.
    for (const auto& c : {Case{2, 150, " [Lv:2 Exp:75%]"}, Case{2, 900, " [Lv:2 Exp:100%]"},
                          Case{2, -50, " [Lv:2 Exp:0%]"}, Case{0, 0, " [Lv:0 Exp:0%]"}, Case{0, 1, " [Lv:0 Exp:100%]"}})
    {
        auto item = make(2);
        item->flags.set(static_cast<std::size_t>(ItemFlag::is_alive));
        item->param1 = c.level;
        item->param2 = c.experience;
        item_dump_desc(item);
        EXPECT_TRUE(has_line("Alive." + c.tail)) << listn(0, 0);
    }
}

TEST_F(ItemDescTest, ParagraphsKeepNarrowLinesAndWrapWideOnes)
{
    auto item = make(1);
    item_dump_desc(item);
    // A blank row sets the text apart. Its closing line carries mark -2, the line before it 0.
    EXPECT_EQ(lines(), (std::vector<std::pair<int, std::string>>{{0, ""}, {0, "First line."}, {-2, "Last line."}}));

    struct Case
    {
        std::string line;
        std::vector<std::pair<int, std::string>> expected;
    };
    const std::string wide66(33, 'a');
    const std::string jp = "あ";
    std::string jp33;
    // Each of these characters is two columns wide, so 33 of them fill 66 columns.
    for (int k = 0; k < 33; ++k)
        jp33 += jp;
    // 66 columns still fit in one row, which keeps mark -2. One more column splits the line, and
    // then both pieces carry -1, the last one too.
    for (const auto& c : {
             Case{std::string(66, 'x'), {{0, ""}, {-2, std::string(66, 'x')}}},
             Case{std::string(67, 'x'), {{0, ""}, {-1, std::string(66, 'x')}, {-1, "x"}}},
             // A closing full stop and comma stay with the piece before them.
             Case{jp33 + "。、" + "い", {{0, ""}, {-1, jp33 + "。、"}, {-1, "い"}}},
         })
    {
        // Loading the same key again replaces the text, so one item serves for all cases. Lua's
        // long brackets take the line as it is, without escapes.
        i18n::s.load_from_string(
            "QUARN.i18n.add { info = { blade = { description = { _0 = { text = [[" + c.line + "]] } } } } }", "core");
        item_dump_desc(item);
        EXPECT_EQ(lines(), c.expected) << c.line;
    }
}

TEST_F(ItemDescTest, InheritableEnchantmentsAreMarked)
{
    enchantment_init();
    auto item = make(2);
    for (std::size_t k = 0; k < 6; ++k)
        item->enchantments[k] = {k % 2 == 0 ? 23 : 24, k % 3 == 0 ? 100 : -100};
    // The choice is the item's own: the same for every look at it. Find an
    // item that passes some slots on and keeps others.
    std::vector<int> inherited;
    // Raising turn changes what the choice is drawn from. The break skips the increment, so the
    // item keeps the turn for which inherited was computed and the dump below sees the same
    // choice.
    for (item->turn = 1; item->turn < 200; ++item->turn)
    {
        inherited = item_get_inheritance(item);
        if (!inherited.empty() && inherited.size() < 5)
            break;
    }
    ASSERT_FALSE(inherited.empty());
    item_dump_desc(item);
    ASSERT_EQ(listmax, 6);
    for (int k = 0; k < 6; ++k)
    {
        const bool passed_on = std::count(inherited.begin(), inherited.end(), k) != 0;
        EXPECT_EQ(list(0, k) >= 10000, passed_on) << k;
        EXPECT_EQ(listn(0, k).rfind("* ", 0), 0u);
    }
}

TEST_F(ItemDescTest, AKindWithoutRecordGetsAPageWithoutItsTexts)
{
    // Kind 99 was not defined, so there is no category to report and reftype is 0.
    auto item = make(99);
    EXPECT_NO_THROW(item_dump_desc(item));
    EXPECT_EQ(lines(), (std::vector<std::pair<int, std::string>>{{0, "Nothing known."}}));
    EXPECT_EQ(reftype, 0);
    EXPECT_EQ(pagemax, 0);
}

} // namespace
