#pragma once

#include <string>

#include "chara_fixture.hpp"
#include "database/buff_db.hpp"
#include "lua_env/config_table.hpp"
#include "game/chara/conditions.hpp"
#include "config/config.hpp"
#include "game/screen/hud.hpp"
#include "lua_env/binding/binding.hpp"

namespace quarn::testing
{

// The characters' fixture with the player's sight switchable (on by
// default), the HUD's damage popups on and a few buffs defined in a Lua state
// of the test's own. Each buff counts the calls of its functions in the
// Lua global `calls`.
class ConditionsTest : public CharaTest
{
protected:
    void SetUp() override
    {
        CharaTest::SetUp();
        // The sight pass of this turn marked every character: each is in
        // sight until a test stamps it with an older pass.
        msync = 0;
        // The HUD's pool of damage popups, as the options size it.
        g_config.damage_popup = true;
        g_config.max_damage_popup = 10;
        initialize_damage_popups();
        state.open_libraries();
        state.safe_script("calls = { refresh = 0, removal = 0 }", state.globals(), lua::script_pass_on_error);
        define_buff("core.holy_shield", 1, "buff");
        define_buff("core.holy_veil", 3, "buff");
        define_buff("core.hero", 5, "buff");
        define_buff("core.steadfast_vow", 13, "buff");
        define_buff("core.death_word", 16, "hex");
        define_buff("core.curse", 20, "hex");
        define_buff("core.meal", 30, "food");
        for (int i = 0; i < 16; ++i)
        {
            define_buff("core.filler" + std::to_string(i), 40 + i, "buff");
        }
    }

    void TearDown() override
    {
        initialize_damage_popups();
        the_buff_db.storage.clear();
        the_buff_db.legacy_id_table.clear();
        CharaTest::TearDown();
    }

    void define_buff(const std::string& id, int legacy_id, const std::string& type)
    {
        const std::string code = "return { legacy_id = " + std::to_string(legacy_id) +
            ", buff_type = '" + type + "'," +
            " duration = function(power) return power // 2 end," +
            " on_refresh = function(self, args) calls.refresh = calls.refresh + 1 end," +
            " on_removal = function(self, args) calls.removal = calls.removal + 1 end," +
            " description = function(self, power) return 'p' .. power end }";
        auto result = state.safe_script(code, state.globals(), lua::script_pass_on_error);
        ASSERT_TRUE(result.valid()) << result.error();
        const lua::ConfigTable table{lua::Table{result.get<lua::Object>(0)}, id};
        the_buff_db.storage[data::InstanceId{id}] = BuffDB::convert(table, id);
        the_buff_db.legacy_id_table[legacy_id] = data::InstanceId{id};
    }

    int lua_calls(const std::string& what)
    {
        return state.globals().get<lua::Table>("calls").get<int>(what);
    }

    bool said(const std::string& key) const
    {
        for (const auto& [text, color] : messages)
        {
            if (text.find(key) != std::string::npos)
            {
                return true;
            }
        }
        return false;
    }

    int count_said(const std::string& key) const
    {
        int n = 0;
        for (const auto& [text, color] : messages)
        {
            n += text.find(key) != std::string::npos ? 1 : 0;
        }
        return n;
    }

    Character& alive(int slot, Position at = {5, 5})
    {
        auto& c = cdata[slot];
        c.load_state(Character::State::alive);
        c.position = at;
        cell_data.at(at.x, at.y).chara_plus_one = slot + 1;
        return c;
    }

    lua::State state;
};

} // namespace quarn::testing
