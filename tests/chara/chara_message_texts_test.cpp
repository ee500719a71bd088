// The messages of levels, body parts and placement name the character the
// way every message does, read from the core mod's English texts (the
// message window gives a line its capital letter later).

#include <gtest/gtest.h>

#include <memory>

#include "config/config.hpp"
#include "app/filesystem.hpp"
#include "chara_fixture.hpp"
#include "i18n/i18n.hpp"
#include "i18n/language.hpp"
#include "lua_env/handle_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_env/mod_manager.hpp"
#include "lua_env/mod_manifest.hpp"
#include "game/state/variables.hpp"
#include "game/lua/chara_handles.hpp"
#include "lua_api/game_host.hpp"

using namespace quarn;

namespace
{

// Adds to CharaTest a real Lua environment with the core mod's manifest loaded and the texts
// initialised, because texts name a character through its Lua handle. Setting this up changes
// globals (the language, lua::lua, msync and en) that outlive a test, so TearDown has to reset
// them for the tests that follow in the same process.
class CharaMessageTexts : public quarn::testing::CharaTest
{
protected:
    void SetUp() override
    {
        CharaTest::SetUp();
        saved_language = quarn::g_config.language;
        quarn::g_config.language = "en";
        lua::lua = std::make_unique<lua::LuaEnv>(quarn::lua::api::game_host());
        auto& mods = lua::lua->get_mod_manager();
        const auto core = lib::filesystem::glob_dirs(filesystem::dirs::mod(), "core-.*");
        // Guards core.front() below, which must not be called on an empty list; a fatal failure
        // here also keeps the test body from running.
        ASSERT_FALSE(core.empty());
        auto& mod = mods.create_mod_env_manifest(lua::ModManifest::load(core.front().path() / "mod.json"));
        mods.load_order.push_back(mod.manifest.id);
        i18n::s.init();
        // Everyone stands in the player's sight this pass.
        msync = 1;
        allocate_and_clear_vector(mainskill, 3);
        saved_en = en;
        en = 1;
    }

    /// A living character with the Lua handle that texts name it by.
    Character& alive(int slot, const std::string& name)
    {
        auto& c = cdata[slot];
        c.basename = name;
        c.load_state(Character::State::alive);
        // Matching the msync that SetUp set to 1 is what puts the character in sight.
        c.fov_stamp = msync;
        lua::create_chara_handle(lua::lua->get_handle_manager(), c);
        return c;
    }

    void TearDown() override
    {
        en = saved_en;
        msync = 0;
        lua::lua.reset();
        quarn::g_config.language = saved_language;
        CharaTest::TearDown();
    }

    std::string saved_language;
    int saved_en = 0;
};

} // namespace

// Slot 60 is spoken of as "the putit", while slot 0, the player, becomes "you" and the name Mira
// is not expected. The name of the new body part is left open: rfind at position 0 only tests how
// the line begins.
TEST_F(CharaMessageTexts, LevelsAndBodyPartsNameTheCharacter)
{
    auto& putit = alive(60, "putit");
    set_attributes(putit, 10);
    r2 = 0;
    gain_level(putit);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().first, "the putit looks more experienced.");

    cm = 0;
    messages.clear();
    gain_new_body_part(putit);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first.rfind("the putit grows a new ", 0), 0u) << messages[0].first;

    auto& player = alive(0, "Mira");
    messages.clear();
    gain_new_body_part(player);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first.rfind("you grow a new ", 0), 0u) << messages[0].first;
}

TEST_F(CharaMessageTexts, APlacementFailureNamesTheCharacter)
{
    draw({"###", "#.#", "###"});
    // The map has a single open cell, and 100 marks it as held by slot 99, since the field stores
    // the slot plus one. With no free cell left, chara_place returns false and prints the failure.
    cell_data.at(1, 1).chara_plus_one = 100;
    cxinit = -1;
    auto& putit = alive(70, "putit");
    EXPECT_FALSE(chara_place(putit));
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().first, "the putit could not find any room and is gone.");
}
