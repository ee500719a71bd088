#pragma once

// The real core mod's data, loaded as start-up loads it: the Lua
// environment, the mod's data scripts in the registry, then data
// initialisation into the game's databases and the picture tables. The
// window must be open, since the picture pages are off-screen buffers.

#include <memory>

#include <gtest/gtest.h>

#include "app/filesystem.hpp"
#include "database/asset_db.hpp"
#include "startup/data_initialize.hpp"
#include "database/item_db.hpp"
#include "database/item_material_db.hpp"
#include "database/music_db.hpp"
#include "database/portrait_db.hpp"
#include "database/sound_db.hpp"
#include "game/map/chip_data.hpp"
#include "game/draw/draw.hpp"
#include "ui/draw_pic_loader.hpp"
#include "game/draw/draw_tinted_buffers.hpp"
#include "game/state/variables.hpp"
#include "lua_env/data_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_env/mod_manager.hpp"
#include "lua_env/mod_manifest.hpp"
#include "media/media_support.hpp"
#include "lua_api/game_host.hpp"

namespace quarn_test
{
inline void load_core_mod_data()
{
    namespace lua = quarn::lua;
    quarn::inf_tiles = 48;
    lua::lua = std::make_unique<lua::LuaEnv>(quarn::lua::api::game_host());
    auto& mods = lua::lua->get_mod_manager();
    mods.create_mod_env_manifest(
        lua::ModManifest::load(quarn::filesystem::dirs::mod() / "core-0.2.6" / "mod.json"));
    mods.load_order = {"core"};
    auto& data = lua::lua->get_data_manager();
    data.init_from_mods();
    quarn::data::initialize(data.get_data_table());
}

template <class DB>
void forget_database(DB& db)
{
    db.storage.clear();
    db.errors.clear();
    db.data_table = quarn::lua::DataTable{};
    if constexpr (requires { db.legacy_id_table; })
        db.legacy_id_table.clear();
}

// The picture tables and the databases of this layer back to their start,
// while the Lua state still lives.
inline void forget_core_mod_pictures()
{
    quarn::draw_clear_loaded_chips();
    quarn::tinted_buffers.clear();
    quarn::item_chips.assign(825, {});
    quarn::chara_chips.assign(925, {});
    quarn::chip_data = quarn::ChipData{};
    forget_database(quarn::the_asset_db);
    forget_database(quarn::the_music_db);
    forget_database(quarn::the_sound_db);
    forget_database(quarn::the_portrait_db);
    quarn::the_portrait_db.sorted_portrait_table.clear();
}

// What a suite that makes items from the core mod loaded, gone again: the
// item kinds and materials, the picture tables, and last the Lua state.
inline void unload_core_mod_item_data()
{
    forget_database(quarn::the_item_db);
    forget_database(quarn::the_item_material_db);
    forget_core_mod_pictures();
    quarn::lua::lua.reset();
}

// The base of a suite that makes items from the core mod: a window and the
// core mod's data, loaded once for the suite and unloaded after it.
class CoreModItemsSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        open_test_window();
        load_core_mod_data();
    }

    static void TearDownTestSuite()
    {
        unload_core_mod_item_data();
    }
};
} // namespace quarn_test
