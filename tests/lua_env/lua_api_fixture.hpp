#pragma once

// A Lua environment over fresh game state: the character slots on an open
// 20 x 15 map, empty inventories, and a script environment that reaches the
// API table through `QUARN.require`, as a mod's does.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "support/default_options.hpp"
#include "chara/chara_fixture.hpp"
#include "app/eobject_id_table.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item.hpp"
#include "game/seams.hpp"
#include "lua_env/api_manager.hpp"
#include "lua_env/binding/binding.hpp"
#include "lua_env/event_manager.hpp"
#include "lua_env/handle_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_api/game_host.hpp"

namespace quarn::testing
{

class LuaApiTest : public CharaTest
{
protected:
    void SetUp() override
    {
        CharaTest::SetUp();
        for (auto& inv : g_inv.all())
            inv.clear();
        lua::lua = std::make_unique<lua::LuaEnv>(quarn::lua::api::game_host());
        quarn::testing::ensure_core_option_schema();
        auto& state = *lua::lua->get_state();
        env = state.create_environment(state.globals());
        lua::APIManager::bind(*lua::lua, env);
        run(R"(
            for _, name in ipairs({ 'Chara', 'Inventory', 'Item', 'LuaPosition', 'Map', 'Rand', 'Pos',
                    'Calc', 'FOV', 'I18N', 'Data', 'World', 'Skill', 'Trait', 'Magic', 'Enchantment',
                    'Wish' }) do
                _ENV[name] = QUARN.require('core.' .. name)
            end
        )");
    }

    void TearDown() override
    {
        for (auto& inv : g_inv.all())
            inv.clear();
        env = lua::Table{};
        lua::lua.reset();
        for (auto& c : cdata)
            c.load_state(Character::State::empty);
        CharaTest::TearDown();
    }

    /// Runs Lua text; the test fails on a Lua error. Gives the first result.
    lua::Object run(const std::string& code)
    {
        auto result = lua::lua->get_state()->safe_script(code, env, lua::script_pass_on_error);
        EXPECT_TRUE(result.valid()) << result.error() << "\nin: " << code;
        return result.valid() ? result.get<lua::Object>(0) : lua::Object{};
    }

    template <class T>
    T eval(const std::string& expression)
    {
        return run("return " + expression).as<T>();
    }

    /// The error text of Lua text that must fail.
    std::string error_of(const std::string& code)
    {
        auto result = lua::lua->get_state()->safe_script(code, env, lua::script_pass_on_error);
        EXPECT_FALSE(result.valid()) << "expected an error from: " << code;
        return result.valid() ? std::string{} : result.error();
    }

    /// A living character in `slot` with a handle, known to Lua as `name`.
    Character& live_chara(int slot, const std::string& name, int legacy_id = 0)
    {
        auto& c = cdata[slot];
        c.legacy_id = legacy_id;
        c.set_state(Character::State::alive);
        env.set(name, *lua::lua->get_handle_manager().get_handle(c));
        return c;
    }

    /// A stack of `number` pieces of kind `legacy_id` in the first free slot.
    static ItemRef make_item(Inventory& inv, int legacy_id, int number)
    {
        auto item = Inventory::create(*inv.get_free_slot());
        item->id = static_cast<ItemId>(legacy_id);
        item->set_number(number);
        return item;
    }

    /// Counts the item events of one id that reach Lua (`counted[id]`).
    void count_item_events(const std::string& id)
    {
        auto& events = lua::lua->get_event_manager();
        auto result = lua::lua->get_state()->safe_script(
            "counted = counted or {} counted['" + id + "'] = 0 "
            "Event.register('" + id + "', function() counted['" + id + "'] = counted['" + id + "'] + 1 end)",
            events.env(), lua::script_pass_on_error);
        ASSERT_TRUE(result.valid()) << result.error();
    }

    int counted(const std::string& id)
    {
        return lua::lua->get_event_manager().env().get<lua::Table>("counted").get<int>(id);
    }

    lua::Table env;
};

} // namespace quarn::testing
