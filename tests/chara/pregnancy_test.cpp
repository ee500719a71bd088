// Births of aliens, the gifts of love miracles, monster respawn and the
// harm of negatively enchanted equipment.

#include <gtest/gtest.h>

#include "app/random.hpp"
#include "chara_fixture.hpp"
#include "database/item_db.hpp"
#include "game/chara/pregnancy.hpp"
#include "game/item/inventory.hpp"
#include "game/item/enchantment.hpp"
#include "game/magic/magic.hpp"
#include "game/map/area_data.hpp"
#include "game/map/map_data.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"

using namespace quarn;

namespace
{

// Sets up a pregnant-to-be character in slot 60 on a map where births are allowed, with just
// enough creature and item kinds for the outcomes. Everything here depends on chance, so the tests
// repeat calls and look for a result or count how often it comes.
class PregnancyTest : public quarn::testing::CharaTest
{
protected:
    void SetUp() override
    {
        CharaTest::SetUp();
        // Inventories are global and survive between tests, so they are emptied both before and
        // after each one.
        for (auto& inv : g_inv.all())
            inv.clear();
        add_kind("test.alien", 330, 1);
        add_kind("test.creature", 40, 1);
        for (int id : {573, 574})
        {
            ItemData kind;
            kind.id = data::InstanceId{"test.item" + std::to_string(id)};
            kind.legacy_id = id;
            kind.category = 57000;
            the_item_db.storage.insert_or_assign(kind.id, kind);
            the_item_db.legacy_id_table.insert_or_assign(id, kind.id);
        }
        // Type 1 is the world map, where births and curses do nothing, so the tests start on
        // another type.
        map_data.type = 2;
        map_data.max_crowd_density = 0;
        game_data.current_map = 5;
        mother = &cdata[60];
        mother->set_state(Character::State::alive);
        mother->position = {5, 5};
        mother->level = 10;
        mother->weight = 50;
    }

    void TearDown() override
    {
        for (auto& inv : g_inv.all())
            inv.clear();
        the_item_db.storage.clear();
        the_item_db.legacy_id_table.clear();
        // A test changes this area's id, and the table outlives the fixture.
        area_data[5].id = 0;
        CharaTest::TearDown();
    }

    // The player's slot is included, so the number is only useful for comparing before with after.
    int living_characters() const
    {
        int n = 0;
        for (int i = 0; i < CData::max_chara; ++i)
            n += cdata[i].state() == Character::State::alive ? 1 : 0;
        return n;
    }

    OptionalItemRef ground_item(int id) const
    {
        for (const auto& item : g_inv.ground())
            if (static_cast<int>(item->id) == id)
                return item;
        return nullptr;
    }

    // Runs the love miracle under successive seeds until it leaves an egg.
    OptionalItemRef egg_of(int weight)
    {
        mother->weight = weight;
        for (int seed = 0; seed < 200; ++seed)
        {
            // Clearing the ground each time means that an egg found belongs to the current seed
            // and the current weight.
            g_inv.ground().clear();
            randomize(seed);
            lovemiracle(*mother);
            if (auto egg = ground_item(573))
                return egg;
        }
        return nullptr;
    }

    Character* mother = nullptr;
};

} // namespace



// The cases fit value = 10 * weight + 250, and an egg weight of the square divided by 10000, held
// between 200 and 40000. For 3000 that is 30250 and 900; for 50 the quotient is 0 and rises to
// 200; for 50000 it is 250000 and is cut to 40000.
TEST_F(PregnancyTest, AnEggWeighsTheSquareOfItsMothersWeight)
{
    struct Case
    {
        int weight;
        int value;
        int egg_weight;
    };
    // The last would overflow an int when squared.
    for (const auto& c : {Case{50, 750, 200}, Case{3000, 30250, 900}, Case{50000, 500250, 40000}})
    {
        SCOPED_TRACE(c.weight);
        auto egg = egg_of(c.weight);
        ASSERT_TRUE(egg);
        EXPECT_EQ(egg->value, c.value);
        EXPECT_EQ(egg->weight, c.egg_weight);
        EXPECT_EQ(egg->subname, mother->legacy_id);
    }
    // The player's love never works such a miracle.
    g_inv.ground().clear();
    // The miracle is random, so one call would prove little; twenty seeds must all leave neither
    // item.
    for (int seed = 0; seed < 20; ++seed)
    {
        randomize(seed);
        lovemiracle(cdata.player());
    }
    EXPECT_FALSE(ground_item(573));
    EXPECT_FALSE(ground_item(574));
}

// The first name has 10 characters and is passed on in the child's name; the second has 11 and
// gives way to the general one.
TEST_F(PregnancyTest, AChildIsNamedAfterAShortNamedParent)
{
    struct Case
    {
        const char* parent;
        std::string child;
    };
    const Case cases[] = {
        {"Maelin Orr", i18n::s.get("core.chara.job.alien.child_of", std::string{"Maelin Orr"})},
        {"Maelin Orrs", i18n::s.get("core.chara.job.alien.alien_kid")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.parent);
        mother->basename = c.parent;
        mother->set_flag(CharaFlag::is_pregnant, true);
        Character* child = nullptr;
        // A birth comes at random, so turns are run until one happens, with a bound that makes the
        // test fail and not hang.
        for (int turn = 0; turn < 2000 && !child; ++turn)
        {
            const int before = living_characters();
            proc_pregnant(*mother);
            // Comparing the count first limits the search to turns in which somebody appeared. The
            // child is then recognised by its kind, 330.
            if (living_characters() > before)
                for (int i = CData::max_chara - 1; i > 0 && !child; --i)
                    if (cdata[i].state() == Character::State::alive && cdata[i].legacy_id == 330)
                        child = &cdata[i];
        }
        ASSERT_TRUE(child);
        EXPECT_EQ(child->basename, c.child);
        EXPECT_EQ(mother->bleeding, 15);
        EXPECT_TRUE(mother->flag(CharaFlag::is_pregnant)); // it may give birth again
        // The child is removed and the bleeding reset, so the next parent's case cannot pass on
        // leftovers of this one.
        child->set_state(Character::State::empty);
        mother->bleeding = 0;
    }

    // No birth on the world map.
    map_data.type = 1;
    // The mother is still pregnant at this point, so only the map type can hold back a birth.
    const int before = living_characters();
    for (int turn = 0; turn < 300; ++turn)
        proc_pregnant(*mother);
    EXPECT_EQ(living_characters(), before);
}

// The setup leaves the crowd limit at 0. The current map is 5, so changing that area's id runs the
// same check for a plain area and for a shop.
TEST_F(PregnancyTest, NoCrowdLimitMeansNoRespawnEvenInAShop)
{
    const int before = living_characters();
    for (int area_id : {0, 102})
    {
        area_data[5].id = area_id;
        for (int i = 0; i < 200; ++i)
            monster_respawn();
    }
    EXPECT_EQ(living_characters(), before);
}

TEST_F(PregnancyTest, ATeleportCurseActsMoreOftenTheStrongerItIs)
{
    auto ring = Inventory::create(*g_inv.for_chara(*mother).get_free_slot());
    ring->id = ItemId{573};
    ring->set_number(1);
    mother->equipment_slots.assign(30, EquipmentSlot{});
    // The curse acts through worn equipment, so the ring has to sit in a slot and not just in the
    // inventory.
    mother->equipment_slots[3] = EquipmentSlot{9, ring};
    struct Case
    {
        int power;
        int calls;
        int low;
        int high;
    };
    // -100: 2 in 25 a call; -2000: every call.
    for (const auto& c : {Case{-100, 2500, 150, 250}, Case{-2000, 100, 100, 100}, Case{-30, 2500, 60, 150}})
    {
        SCOPED_TRACE(c.power);
        // Replacing the whole list leaves one curse on the ring, at the strength of the current
        // case.
        ring->enchantments.assign(15, Enchantment{});
        ring->enchantments[0] = Enchantment{21, c.power};
        // Each teleport the ring casts leaves its effect id, 408, in the
        // effect parameters.
        int teleports = 0;
        for (int i = 0; i < c.calls; ++i)
        {
            // Without this reset, the id left by an earlier teleport would be counted again on
            // calls where nothing happened.
            efid = 0;
            proc_negative_enchantments(*mother);
            teleports += efid == 408;
        }
        EXPECT_GE(teleports, c.low);
        EXPECT_LE(teleports, c.high);
    }
    // Never on the world map.
    map_data.type = 1;
    efid = 0;
    for (int i = 0; i < 100; ++i)
        proc_negative_enchantments(*mother);
    EXPECT_EQ(efid, 0);
}
