// Characters as scripts see them: the character object behind a handle and
// the Chara module.

#include <string>
#include <vector>

#include "game/chara/chara.hpp"
#include "i18n/i18n.hpp"
#include "lua_api_fixture.hpp"
#include "game/lua/chara_handles.hpp"

using namespace quarn;
using quarn::testing::LuaApiTest;

namespace
{

using LuaCharacterTest = LuaApiTest;
using CharaModuleTest = LuaApiTest;

// Full text, prefix included, of the error a call raises when its handle's character is gone; the
// tests compare it whole.
const std::string invalid_handle =
    "lua: error: Handle reference is not valid. Was the object removed?";

} // namespace

TEST_F(LuaCharacterTest, TextFormAndReadOnlyFields)
{
    auto& c = live_chara(0, "c");
    c.hp = 40;
    const std::string text = "LuaCharacter(" + c.obj_id.to_string() + ")";
    EXPECT_EQ(eval<std::string>("tostring(c)"), text);
    // The object itself prints the same, 50 characters long.
    env.set("object", &c);
    EXPECT_EQ(eval<std::string>("tostring(object)"), text);
    // 13 characters for 'LuaCharacter(', 36 for the id and 1 for the closing bracket make 50.
    EXPECT_EQ(text.size(), 50u);

    // The messages differ because sol reports a read-only member and a property without a setter
    // in different words. Neither write may reach the object, so hp stays 40.
    EXPECT_EQ(error_of("c.hp = 1"), "sol: cannot write to a sol::readonly variable");
    EXPECT_EQ(error_of("c.id = 'core.x'"), "sol: cannot write to a readonly property");
    EXPECT_EQ(c.hp, 40);
    EXPECT_EQ(error_of("c.no_such_field = 1"),
        "sol: cannot set (new_index) into this object: no defined new_index operation on usertype");
    EXPECT_TRUE(run("return c.no_such_field").get_type() == lua::Type::nil);
    EXPECT_EQ(eval<std::string>("c.lua_type()"), "LuaCharacter");
    EXPECT_EQ(eval<std::string>("c:lua_type()"), "LuaCharacter");
    EXPECT_EQ(eval<int>("c.index"), 0);
}

TEST_F(LuaCharacterTest, AssignmentsConvert)
{
    auto& c = live_chara(57, "c");
    c.god = "core.some_god";
    // Halves round away from zero, so 2.5 is stored as 3 and -2.5 as -3. The role is the
    // exception: 2.5 ends as 0, while the whole number 14 further down is stored. nil empties the
    // string god, the text '12' becomes a number and the number 7 becomes a text.
    run("c.level = 2.5 c.role = 2.5 c.god = nil c.gold = '12' c.basename = 7 c.karma = -2.5");
    EXPECT_EQ(c.level, 3);
    EXPECT_EQ(c.role, 0);
    EXPECT_EQ(c.god, "");
    EXPECT_EQ(c.gold, 12);
    EXPECT_EQ(c.basename, "7");
    EXPECT_EQ(c.karma, -3);
    run("c.role = 14");
    EXPECT_EQ(c.role, 14);

    // Enumerations cross as names; an unknown name changes nothing.
    run("c.sex = 'female' c.relationship = 'aggressive' c.quality = 'godly'");
    EXPECT_EQ(c.sex, 1);
    EXPECT_EQ(c.relationship, -3);
    EXPECT_EQ(c.quality, Quality::godly);
    EXPECT_EQ(eval<std::string>("c.relationship"), "aggressive");
    EXPECT_EQ(error_of("c.quality = 'splendid'"), "Enum value splendid for Quality not found.");
    EXPECT_EQ(c.quality, Quality::godly);
    // 77 belongs to no name, so reading the field raises an error instead of handing the bare
    // number to the script.
    c.relationship = 77;
    EXPECT_EQ(error_of("return c.relationship"), "Could not convert a value of type Relationship");
}

TEST_F(LuaCharacterTest, PositionsAreLiveViews)
{
    auto& c = live_chara(57, "c");
    c.position = {2, 3};
    // Cells store the slot number plus one, so slot 57 appears as 58.
    cell_data.at(2, 3).chara_plus_one = 58;
    // p refers to the character's own position, not to a copy: 2 + 1 moves c to x 3 without an
    // assignment to c.position.
    run("local p = c.position p.x = p.x + 1");
    EXPECT_EQ(c.position, (Position{3, 3}));
    run("c.initial_position = LuaPosition.new(3, 4)");
    EXPECT_EQ(c.initial_position, (Position{3, 4}));
    // The map's cells do not follow.
    EXPECT_EQ(cell_data.at(2, 3).chara_plus_one, 58);
    EXPECT_FALSE(error_of("c.position = { x = 1, y = 1 }").empty());
    EXPECT_EQ(c.position, (Position{3, 3}));
}

TEST_F(LuaCharacterTest, GrowthBuffsKeepTenValues)
{
    auto& c = live_chara(57, "c");
    run("c.growth_buffs[1] = 5 c.growth_buffs[10] = 2.5");
    EXPECT_EQ(c.growth_buffs[0], 5);
    EXPECT_EQ(c.growth_buffs[9], 3);
    EXPECT_EQ(eval<int>("#c.growth_buffs"), 10);
    EXPECT_TRUE(run("return c.growth_buffs[11]").get_type() == lua::Type::nil);
    EXPECT_FALSE(error_of("c.growth_buffs[11] = 1").empty());

    run("c.growth_buffs = { 1, 2, 3 }");
    EXPECT_EQ(c.growth_buffs, (std::vector<int>{1, 2, 3, 0, 0, 0, 0, 0, 0, 0}));
    // A value under key 0 is taken first, before key 1. That makes twelve values, of which the
    // first ten stay: 9 and then 1 to 9; 10 and 11 are dropped.
    run("c.growth_buffs = { [0] = 9, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 }");
    EXPECT_EQ(c.growth_buffs, (std::vector<int>{9, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    auto& other = live_chara(58, "d");
    run("d.growth_buffs = c.growth_buffs");
    EXPECT_EQ(other.growth_buffs, c.growth_buffs);
    EXPECT_FALSE(error_of("c.growth_buffs = 3").empty());
    EXPECT_EQ(c.growth_buffs.size(), 10u);
}

TEST_F(LuaCharacterTest, KindNameAndEquality)
{
    add_kind("core.putit", 3, 1);
    auto& c = live_chara(57, "c", 3);
    c.basename = "putit";
    live_chara(0, "pc");
    EXPECT_EQ(eval<std::string>("c.id"), "core.putit");
    // No definition table in the registry for this kind.
    EXPECT_TRUE(run("return c.prototype").get_type() == lua::Type::nil);
    EXPECT_EQ(eval<std::string>("pc.name"), i18n::s.get("core.chara.you"));

    // a and b are separate Lua values for one character, so == has to compare what they refer to.
    // Comparing with 1 is false without an error, as Lua does for values of different types.
    env.set("a", &cdata[57]);
    env.set("b", &cdata[57]);
    env.set("other", &cdata[58]);
    EXPECT_TRUE(eval<bool>("a == b"));
    EXPECT_FALSE(eval<bool>("a == other"));
    EXPECT_FALSE(eval<bool>("a == 1"));
}

TEST_F(CharaModuleTest, RemovedCharacters)
{
    live_chara(57, "c");
    EXPECT_TRUE(eval<bool>("Chara.is_alive(c)"));
    EXPECT_FALSE(eval<bool>("Chara.is_alive(nil)"));
    EXPECT_EQ(error_of("Chara.is_alive()"),
        "sol: no matching function call takes this number of arguments and the specified types");

    // Once the handle is removed, is_alive still answers, so scripts can use it to test a handle
    // they kept. The three calls below need a valid handle and raise the error instead.
    lua::remove_chara_handle_run_callbacks(lua::lua->get_handle_manager(), cdata[57]);
    EXPECT_FALSE(eval<bool>("Chara.is_alive(c)"));
    for (const char* call : {"Chara.is_player(c)", "Chara.is_ally(c)", "Chara.remove_from_party(c)"})
        EXPECT_EQ(error_of(call), invalid_handle) << call;
}

TEST_F(CharaModuleTest, SlotsAndLists)
{
    live_chara(0, "pc");
    live_chara(3, "ally");
    live_chara(20, "adventurer");
    live_chara(56, "scratch");
    live_chara(60, "monster");
    EXPECT_TRUE(eval<bool>("Chara.is_player(pc) and not Chara.is_ally(pc)"));
    EXPECT_TRUE(eval<bool>("Chara.is_ally(ally) and not Chara.is_player(ally)"));
    EXPECT_TRUE(eval<bool>("Chara.get(0) == Chara.player() and Chara.get(0) == pc"));
    EXPECT_TRUE(eval<bool>("Chara.get(245) == nil and Chara.get(-1) == nil and Chara.get(100) == nil"));
    // count answers with the stored crowd density and does not count characters: it gives 7
    // although five are alive.
    game_data.crowd_density = 7;
    EXPECT_EQ(eval<int>("Chara.count()"), 7);

    // Both lists are in slot order. Slot 56 is in all() but not in non_allies(), which leaves only
    // slots 20 and 60.
    EXPECT_TRUE(eval<bool>(R"(
        (function()
            local all, others = Chara.all(), Chara.non_allies()
            return #all == 5 and all[1] == pc and all[2] == ally and all[3] == adventurer
                and all[4] == scratch and all[5] == monster
                and #others == 2 and others[1] == adventurer and others[2] == monster
        end)())"));
}

TEST_F(CharaModuleTest, CreateFindAndCount)
{
    add_kind("core.putit", 3, 1);
    live_chara(0, "pc");
    cdata[0].position = {1, 1};
    EXPECT_TRUE(eval<bool>("Chara.create(4, 5) ~= nil"));
    EXPECT_EQ(cdata[57].state(), Character::State::alive);
    EXPECT_TRUE(eval<bool>("Chara.create(LuaPosition.new(6, 6), 'core.putit') == Chara.get(58)"));
    EXPECT_EQ(cdata[58].legacy_id, 3);
    EXPECT_EQ(cdata[58].position, (Position{6, 6}));
    // Made but not placed: no handle comes back.
    EXPECT_TRUE(eval<bool>("Chara.create(-1, 5) == nil"));

    // The failed create must leave nothing half made: the density is the same as before, and slot
    // 60, next in line, is still empty.
    const int used = game_data.crowd_density;
    const auto message = error_of("Chara.create(2, 2, 'core.nothing')");
    EXPECT_NE(message.find("core.nothing"), std::string::npos) << message;
    EXPECT_EQ(game_data.crowd_density, used);
    EXPECT_EQ(cdata[60].state(), Character::State::empty);
    EXPECT_EQ(error_of("Chara.create(3)"),
        "sol: no matching function call takes this number of arguments and the specified types");

    npcmemory(0, 3) = 2;
    EXPECT_EQ(eval<int>("Chara.kill_count('core.putit')"), 2);
    EXPECT_EQ(eval<int>("Chara.kill_count('core.nothing')"), 0);

    live_chara(7, "ally7", 3);
    live_chara(4, "ally4", 3);
    // ally4 has the lower slot but is dead, so the search among allies must pass over it and find
    // ally7.
    cdata[4].load_state(Character::State::pet_dead);
    EXPECT_TRUE(eval<bool>("Chara.find('core.putit', 'allies') == ally7"));
    EXPECT_TRUE(eval<bool>("Chara.find('core.putit', nil) == Chara.get(57)"));
    EXPECT_TRUE(eval<bool>("Chara.find('core.putit', 'others') == Chara.get(57)"));
    // The kind is looked up before the place name is read: with an unknown kind the wrong place
    // goes unnoticed, with a known one it raises an error.
    EXPECT_TRUE(eval<bool>("Chara.find('core.nothing', 'somewhere') == nil"));
    EXPECT_EQ(error_of("Chara.find('core.putit', 'somewhere')"),
        "Enum value somewhere for CharaFindLocation not found.");
    EXPECT_NE(error_of("Chara.find('core.putit')").find("no matching function"), std::string::npos);
}

TEST_F(CharaModuleTest, RemovingAnAllyKeepsItsHandle)
{
    live_chara(0, "pc");
    auto& ally = live_chara(2, "ally");
    ally.position = {5, 5};
    cell_data.at(5, 5).chara_plus_one = 3;
    make_item(g_inv.for_chara(ally), 10, 1);
    const auto uuid = ally.obj_id.to_string();

    run("Chara.remove_from_party(pc)");
    EXPECT_EQ(cdata[0].state(), Character::State::alive);
    // The ally moves from slot 2 to slot 57. Its id, its item and its cell entry, which goes from
    // 3 to 58, have to move along, and the handle the script already holds must report index 57
    // afterwards.
    run("Chara.remove_from_party(ally)");
    EXPECT_EQ(cdata[2].state(), Character::State::empty);
    EXPECT_EQ(cdata[57].state(), Character::State::alive);
    EXPECT_EQ(cdata[57].obj_id.to_string(), uuid);
    EXPECT_EQ(cell_data.at(5, 5).chara_plus_one, 58);
    EXPECT_EQ(inv_count(g_inv.for_chara(cdata[57])), 1);
    EXPECT_EQ(inv_count(g_inv.for_chara(cdata[2])), 0);
    EXPECT_TRUE(eval<bool>("Chara.is_alive(ally) and not Chara.is_ally(ally) and ally.index == 57"));

    // A full map with no character that may go leaves the ally where it is.
    live_chara(1, "second");
    // Every slot from 57 up is filled with a living character of role 3, so the forced search
    // finds none to give up, and the error leaves slot 1 as it was.
    for (int i = 57; i < CData::max_chara; ++i)
    {
        cdata[i].load_state(Character::State::alive);
        cdata[i].role = 3;
    }
    EXPECT_EQ(error_of("Chara.remove_from_party(second)"), "chara_get_free_slot_force() failed");
    EXPECT_EQ(cdata[1].state(), Character::State::alive);
}

TEST_F(LuaCharacterTest, MethodsCheckTheirNamesFirst)
{
    auto& c = live_chara(57, "c");
    c.position = {2, 2};
    cell_data.at(2, 2).chara_plus_one = 58;
    c.karma = 5;
    c.sleep = 4;
    // With an amount of 0 or below both methods return before the name is looked up, so 'sparkle'
    // passes; with 1 it is looked up and refused.
    run("c:apply_ailment('sparkle', 0) c:heal_ailment('sparkle', -1)");
    EXPECT_EQ(error_of("c:apply_ailment('sparkle', 1)"), "Enum value sparkle for StatusAilment not found.");
    EXPECT_EQ(error_of("c:damage_hp(5, 3)"),
        "sol: no matching function call takes this number of arguments and the specified types");
    EXPECT_EQ(eval<int>("c:get_ailment('sleep')"), 4);
    EXPECT_EQ(eval<int>("c:get_ailment('poisoned')"), 0);

    // This method counts from 0, unlike the growth_buffs list, which starts at 1. Indices 10 and
    // -1 are ignored without an error.
    run("c:set_growth_buff(0, 7) c:set_growth_buff(10, 9) c:set_growth_buff(-1, 9)");
    EXPECT_EQ(c.growth_buffs, (std::vector<int>{7, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // In Lua only nil and false are untrue, so 0 sets the flag and nil clears it.
    run("c:set_flag('is_floating', 0)");
    EXPECT_TRUE(c.flag(CharaFlag::is_floating));
    EXPECT_TRUE(eval<bool>("c:get_flag('is_floating')"));
    run("c:set_flag('is_floating', nil)");
    EXPECT_FALSE(c.flag(CharaFlag::is_floating));

    // Only the player's karma moves through the method.
    run("c:modify_karma(-3)");
    EXPECT_EQ(c.karma, 5);
    live_chara(0, "pc");
    EXPECT_FALSE(eval<bool>("pc:recruit_as_ally()")) << "the player is in the party already";
    // A character outside the party joins it in the first party slot, and
    // its handle follows it there.
    EXPECT_TRUE(eval<bool>("c:recruit_as_ally()"));
    EXPECT_TRUE(cdata[1].is_player_or_ally());

    // The handle means slot 1 by now, although the C++ reference c was taken from slot 57, so the
    // new cell gets 1 + 1 = 2. The old cell, which held 58, is emptied.
    run("c:move_to(4, 3)");
    EXPECT_EQ(cdata[1].position, (Position{4, 3}));
    EXPECT_EQ(cell_data.at(4, 3).chara_plus_one, 2);
    EXPECT_EQ(cell_data.at(2, 2).chara_plus_one, 0);
    EXPECT_NE(error_of("c:switch_religion('core.no_god')").find("core.no_god"), std::string::npos);
}

TEST_F(CharaModuleTest, GeneratingFromTheMapsFilter)
{
    // This is the one kind the test adds, so the choice by filter has to end at number 3.
    add_kind("core.putit", 3, 1);
    live_chara(0, "pc");
    cdata[0].level = 1;
    EXPECT_TRUE(eval<bool>("Chara.generate_from_map() == Chara.get(57)"));
    EXPECT_EQ(cdata[57].legacy_id, 3);
    EXPECT_TRUE(eval<bool>("Chara.generate_from_map(LuaPosition.new(3, 3), 'core.putit') == Chara.get(58)"));
    EXPECT_EQ(cdata[58].position, (Position{3, 3}));
    EXPECT_NE(error_of("Chara.generate_from_map(4, 4, 'core.nothing')").find("core.nothing"), std::string::npos);
}
