// Items and inventories as scripts see them.

#include <string>

#include "lua_api_fixture.hpp"

using namespace quarn;
using quarn::testing::LuaApiTest;

namespace
{

using LuaItemTest = LuaApiTest;
using LuaInventoryTest = LuaApiTest;

} // namespace

TEST_F(LuaItemTest, TextFormFollowsRemoval)
{
    auto item = make_item(g_inv.pc(), 10, 3);
    env.set("it", item);
    EXPECT_EQ(eval<std::string>("tostring(it)"), "LuaItem(" + item->object_id.to_string() + ")");
    count_item_events("core.item_removed");

    // A negative count is stored as 0, and reaching 0 counts as removal: the event fires once, and
    // remove() on the same item does not fire it again.
    run("it.number = -5");
    EXPECT_EQ(item->number, 0);
    EXPECT_EQ(counted("core.item_removed"), 1);
    run("it:remove()");
    EXPECT_EQ(counted("core.item_removed"), 1);
    EXPECT_EQ(eval<std::string>("tostring(it)"), "LuaItem(00000000-0000-0000-0000-000000000000)");
    // The removed item stays readable; it cannot come back without a slot.
    EXPECT_EQ(eval<int>("it.legacy_id"), 10);
    EXPECT_FALSE(error_of("it.number = 2").empty());
    EXPECT_EQ(item->number, 0);
}

TEST_F(LuaItemTest, FieldsConvert)
{
    auto item = make_item(g_inv.pc(), 10, 1);
    // Bit 3 is set beforehand to show that writing one flag from a script leaves this other one
    // alone.
    item->flags.set(3);
    env.set("it", item);
    // Halves round away from zero (2.5 to 3, -2.5 to -3), 0 counts as true in Lua and so sets the
    // flag, and 'red' is stored as 3.
    run("it.legacy_id = 2.5 it.param1 = -2.5 it.is_fireproof = 0 it.color = 'red' it.curse_state = 'doomed'");
    EXPECT_EQ(static_cast<int>(item->id), 3);
    EXPECT_EQ(item->param1, -3);
    EXPECT_TRUE(item->has_flag(ItemFlag::is_fireproof));
    EXPECT_EQ(item->color, 3);
    EXPECT_EQ(item->curse_state, CurseState::doomed);
    EXPECT_EQ(eval<std::string>("it.color"), "red");
    run("it.is_fireproof = nil it.identify_state = 'completely'");
    EXPECT_FALSE(item->has_flag(ItemFlag::is_fireproof));
    EXPECT_TRUE(item->flags.test(3));
    EXPECT_EQ(item->identify_state, IdentifyState::completely);

    EXPECT_EQ(error_of("it.curse_state = 'x'"), "Enum value x for CurseState not found.");
    EXPECT_EQ(item->curse_state, CurseState::doomed);
    // Here lua_type is a plain text that cannot be written, not a function as it is on characters.
    EXPECT_FALSE(error_of("it.lua_type = 'x'").empty());
    EXPECT_EQ(eval<std::string>("it.lua_type"), "LuaItem");
}

TEST_F(LuaItemTest, UnknownKindsAndMaterials)
{
    auto item = make_item(g_inv.pc(), 9999, 1);
    item->material = 4321;
    env.set("it", item);
    // No kind has the legacy id: the id reads empty and there is no
    // definition; a negative id has no name either.
    EXPECT_EQ(eval<std::string>("it.id"), "");
    EXPECT_TRUE(run("return it.prototype").get_type() == lua::Type::nil);
    EXPECT_EQ(eval<std::string>("it.material"), "");
    run("it.legacy_id = -4");
    EXPECT_EQ(eval<std::string>("it.basename"), "");

    // The two ways to set a material treat an unknown name differently: the assignment is ignored
    // in silence, the method raises an error. Neither touches the old number 4321.
    run("it.material = 'core.no_material'");
    EXPECT_EQ(item->material, 4321);
    const auto message = error_of("it:change_material('core.no_material')");
    EXPECT_NE(message.find("core.no_material"), std::string::npos) << message;
    EXPECT_EQ(item->material, 4321);
}

TEST_F(LuaItemTest, PositionsAreCopiesAndEqualityIsByItem)
{
    auto item = make_item(g_inv.ground(), 10, 1);
    item->pos = {2, 2};
    env.set("it", item);
    env.set("again", item);
    // it.pos hands out a copy, so p.x = 5 leaves the item at (2, 2) until p is assigned back. A
    // character's position is a live view instead.
    run("p = it.pos p.x = 5");
    EXPECT_EQ(item->pos, (Position{2, 2}));
    run("it.pos = p");
    EXPECT_EQ(item->pos, (Position{5, 2}));
    // Two Lua values stand for one item: == compares the item behind them, rawequal the values
    // themselves.
    EXPECT_TRUE(eval<bool>("it == again and rawequal(it, again) == false"));
    env.set("other", make_item(g_inv.ground(), 10, 1));
    EXPECT_FALSE(eval<bool>("it == other or it == 1"));
}

TEST_F(LuaInventoryTest, ListsRoomAndStacking)
{
    EXPECT_EQ(eval<int>("#Inventory.player():as_table()"), 0);
    auto first = make_item(g_inv.pc(), 10, 1);
    for (int i = 1; i < 5; ++i)
        make_item(g_inv.pc(), 11, 1);
    auto fifth = make_item(g_inv.pc(), 12, 1);
    // Emptying slots 1 to 4 leaves a gap between slots 0 and 5. The table handed to Lua has no
    // gaps, so the item of slot 5 becomes entry 2.
    for (int i = 1; i < 5; ++i)
        g_inv.pc().slot(static_cast<std::size_t>(i))->remove();
    EXPECT_TRUE(eval<bool>(R"(
        (function()
            local list = Inventory.player():as_table()
            return #list == 2 and list[1].legacy_id == 10 and list[2].legacy_id == 12
        end)())"));

    // A stack of the same kind elsewhere merges into the player's.
    auto loose = make_item(g_inv.ground(), 10, 4);
    env.set("loose", loose);
    // stack returns the stack that took the goods in: 1 + 4 = 5 there and 0 left on the ground. If
    // nothing matches, as with kind 77, it returns nil and the item keeps its number.
    EXPECT_TRUE(eval<bool>("Inventory.player():stack(loose) == Inventory.player():as_table()[1]"));
    EXPECT_EQ(first->number, 5);
    EXPECT_EQ(eval<int>("loose.number"), 0);
    auto odd = make_item(g_inv.ground(), 77, 1);
    env.set("odd", odd);
    EXPECT_TRUE(eval<bool>("Inventory.player():stack(odd, true) == nil"));
    EXPECT_EQ(odd->number, 1);

    EXPECT_TRUE(eval<bool>("Inventory.tmp():has_free_slot()"));
    for (std::size_t i = 0; i < g_inv.tmp().size(); ++i)
        make_item(g_inv.tmp(), 10, 1);
    EXPECT_FALSE(eval<bool>("Inventory.tmp():has_free_slot()"));
    // One free slot in the middle is enough for has_free_slot.
    g_inv.tmp().slot(7)->remove();
    EXPECT_TRUE(eval<bool>("Inventory.tmp():has_free_slot()"));
    EXPECT_TRUE(eval<bool>("Inventory.map():has_free_slot()"));
    (void)fifth;
}
