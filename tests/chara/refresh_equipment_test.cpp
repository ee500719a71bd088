/*
 * Checks what chara_refresh derives from worn items: curse power, pv, skill levels and combat
 * style. Gear piles up on one ally and the refresh is run again after it changes, because the
 * derived values are read back only after that call.
 */
#include "chara_fixture.hpp"
#include "game/item/inventory.hpp"

using namespace quarn;
using quarn::testing::CharaTest;

namespace
{

class RefreshEquipment : public CharaTest
{
protected:
    void TearDown() override
    {
        // g_inv outlives the test, so the items made here are dropped before the base class tears
        // down.
        for (auto& inv : g_inv.all())
            inv.clear();
        CharaTest::TearDown();
    }

    // An item worn by `c` in body part `part` of kind `type`.
    static ItemRef wear(Character& c, std::size_t part, int type)
    {
        auto item = Inventory::create(*g_inv.for_chara(c).get_free_slot());
        item->set_number(1);
        // The link runs both ways: the slot holds the item, and the item holds 100 plus the slot's
        // index, so part 2 gives 102.
        c.equipment_slots[part] = EquipmentSlot{type, item};
        item->body_part = 100 + static_cast<int>(part);
        return item;
    }
};

TEST_F(RefreshEquipment, CursesBlessingsWeaponsAndSkillEnchantments)
{
    auto& npc = cdata[10]; // an ally: no map-local corrections
    set_attributes(npc, 10);
    auto ring = wear(npc, 0, 6);
    ring->curse_state = CurseState::doomed;
    auto armour = wear(npc, 1, 4);
    armour->curse_state = CurseState::blessed;
    armour->pv = 3;
    armour->enchantments[0] = {30150, 100};
    armour->enchantments[1] = {20050, -300};
    npc.skills[50].base_level = 100;
    chara_refresh(npc);
    EXPECT_EQ(npc.curse_power, 100);
    EXPECT_EQ(npc.pv, 5);
    EXPECT_EQ(npc.skills[150].level, 0); // unknown skill: no bonus
    // A penalty of -300 on a base of 100 stops at 1.
    EXPECT_EQ(npc.skills[50].level, 1);
    npc.skills[150].base_level = 1;
    chara_refresh(npc);
    EXPECT_EQ(npc.skills[150].level, 4);

    auto sword = wear(npc, 2, 5);
    sword->dice_x = 2;
    chara_refresh(npc);
    EXPECT_EQ(npc.combat_style, 2);
    auto second = wear(npc, 3, 5);
    second->dice_x = 2;
    chara_refresh(npc);
    // The style is worked out afresh, not added up: one weapon gave 2, two give 4, and the shield
    // below makes it 1 with both still worn.
    EXPECT_EQ(npc.combat_style, 4);
    EXPECT_EQ(npc.extra_attack, 4);
    auto shield = wear(npc, 4, 5);
    shield->skill = 168;
    chara_refresh(npc);
    EXPECT_EQ(npc.combat_style, 1);
}

} // namespace
