#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/printed_messages.hpp"
#include "support/recording_events.hpp"
#include "config/config.hpp"
#include "database/asset_db.hpp"
#include "media/hsp.hpp"
#include "media/media_support.hpp"
#include "database/buff_db.hpp"
#include "database/item_db.hpp"
#include "game/chara/character.hpp"
#include "app/eobject_id_table.hpp"
#include "game/draw/draw.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item.hpp"
#include "game/item/item_functions.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/fov.hpp"
#include "game/map/map_data.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "saves/save_fs.hpp"
#include "ui/screen_layout.hpp"
#include "support/default_options.hpp"
#include "app/filesystem.hpp"
#include <boost/filesystem/operations.hpp>

namespace quarn::testing
{

// The message window's "more" label on a real screen: buffer 3 and the
// label's pictures, which a "more" halt draws before it waits.
inline void prepare_more_label()
{
    g_config.font_file = "VL-Gothic-Regular.ttf";
    quarn_test::fresh_buffer(3, 1024, 200);
    for (const auto& asset : {AssetData{data::InstanceId{"core.label_more"}, 3, 0, 80, 120, 22},
             AssetData{data::InstanceId{"core.label_more_scratch"}, 3, 0, 110, 120, 22}})
        the_asset_db.storage.emplace(asset.id, asset);
    quarn::snail::hsp::gsel(0);
}

// The pictures the map view and the HUD draw, for a real screen update.
inline constexpr const char* blank_screen_assets[] = {"core.hud_bar", "core.message_window",
    "core.message_window_contents", "core.hud_minimap", "core.map_name_icon", "core.attribute_icon",
    "core.map", "core.shadow_edges", "core.shadow_deco", "core.character_shadow", "core.light",
    "core.spot_light", "core.mef_subref", "core.emotion_icons", "core.furious_icon",
    "core.hp_bar_ally", "core.hp_bar_other", "core.hp_bar_frame", "core.hud_hp_bar",
    "core.ally_health_bar", "core.minimap_position", "core.minimap_scratch", "core.clock",
    "core.clock_hand", "core.date_label_frame", "core.buff_icon", "core.camera",
    "core.character_level_icon", "core.status_ailment_bar", "core.attributes_bar",
    "core.conquered_dezoz_icon", "core.invaded_dezoz_icon", "core.gold_coin", "core.platinum_coin",
    "core.hud_mp_bar", "core.message_window_border", "core.cloud1", "core.cloud2", "core.weather_particle", "core.window", "core.window_frame",
    "core.hourglass", "core.casino_title_decoration_left", "core.casino_title_decoration_right"};

// What a full screen update draws beside the map chips on a real screen,
// on the small sheet of buffer 3 that `prepare_more_label` makes (made here
// when there is none): the edges of the shadow out of view and the
// minimap's mark of the player, and the other pictures blank. The option store must be ready too.
inline void prepare_screen_update()
{
    quarn_test::open_test_window();
    const auto& buffers = quarn::snail::hsp::detail::tex_buffers;
    if (buffers.size() <= 3 || buffers[3].width < 1024 || buffers[3].height < 200)
        quarn_test::fresh_buffer(3, 1024, 200);
    // The work buffer under the view, and the player's sprite sheet,
    // blank.
    if (buffers.size() <= 4 || buffers[4].width < 800 || buffers[4].height < 600)
        quarn_test::fresh_buffer(4, 800, 600);
    if (buffers.size() <= 40 || buffers[40].width < 384)
        quarn_test::fresh_buffer(40, 384, 192);
    for (const auto& asset : {AssetData{data::InstanceId{"core.minimap_position"}, 3, 1000, 180, 6, 6},
             AssetData{data::InstanceId{"core.minimap_scratch"}, 3, 1008, 180, 6, 6},
             AssetData{data::InstanceId{"core.shadow_edges"}, 3, 0, 150, 24, 24, 17, 1}})
        the_asset_db.storage.insert_or_assign(asset.id, asset);
    // The HUD's and the map view's other pictures, blank.
    for (const char* id : blank_screen_assets)
        if (!the_asset_db.storage.count(data::InstanceId{id}))
            the_asset_db.storage.emplace(data::InstanceId{id}, AssetData{data::InstanceId{id}, 3, 0, 0, 192, 16});
    quarn::snail::hsp::gsel(0);
}

// The light of a new hour on a real screen: the hourly tick tints the map
// chips and loads the map sheet's (blank) picture.
inline void prepare_map_light()
{
    quarn_test::open_test_window();
    the_asset_db.storage.insert_or_assign(data::InstanceId{"core.map"}, AssetData{data::InstanceId{"core.map"}, 2});
    quarn::snail::hsp::gsel(0);
}

// The player's sight on a real screen: the layout of an 800 x 600 window
// with 48-pixel cells, the view tables and the current map's sight stamps,
// and the player's sprite sheet (blank) that its figure is drawn from. A
// screen update's sight pass then decides which cells and characters are
// in view, from where the player stands.
inline void prepare_sight()
{
    quarn_test::fresh_buffer(pcpic_buffer(0), 384, 198);
    quarn::snail::hsp::gsel(0);
    windoww = 800;
    windowh = 600;
    inf_tiles = 48;
    initialize_ui_constants();
    slight.allocate_and_clear(
        static_cast<std::size_t>(inf_screenw + 4), static_cast<std::size_t>(inf_screenh + 4));
    init_fovlist();
    mapsync.allocate_and_clear(
        static_cast<std::size_t>(map_data.width), static_cast<std::size_t>(map_data.height));
    g_config.always_center = false;
    g_config.anime_scroll = false;
}

// The program folder the game-state tests run in: the real one's entries,
// linked, beside a working folder tmp/ of the test process's own, where the
// temporary inventories (a shop's stock, the sales and income boxes) are
// kept. Test processes that run side by side never share those files.
inline void use_own_working_folder()
{
    namespace fs = boost::filesystem;
    static const auto folder = [] {
        filesystem::testing::override_program_folder(std::nullopt);
        const auto program = filesystem::dirs::data().parent_path();
        const auto scratch = fs::temp_directory_path() /
            fs::unique_path("quarn-state-test-%%%%-%%%%-%%%%");
        fs::create_directories(scratch / "tmp");
        for (const auto& entry : fs::directory_iterator{program})
        {
            if (entry.path().filename() != "tmp")
                fs::create_symlink(entry.path(), scratch / entry.path().filename());
        }
        // Gone with the test process.
        static const struct Remove
        {
            fs::path path;
            ~Remove()
            {
                boost::system::error_code ignored;
                fs::remove_all(path, ignored);
            }
        } remove{scratch};
        return scratch;
    }();
    filesystem::testing::override_program_folder(folder);
}

struct Announcement
{
    std::string event;
    int global_index;
    eobject::Id id;
};

// Empties the shared game state before and after each test, opens a 50 x 40
// map and installs recorders in place of the neighbouring subsystems:
// announcements, messages and burden refreshes.
class GameStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        use_own_working_folder();
        reset_state();
        // The message window prints for real: a test window, the window's
        // pictures and a colour table.
        quarn_test::prepare_message_window();
        if (c_col.size() == 0)
            c_col.allocate_and_clear(3, 30);
        // The rules update the real screen: its pictures, and the option
        // store that the map view and the HUD read.
        prepare_screen_update();
        screen_options.emplace();
        lua_events.on_item = [this](std::string_view event, const ItemRef& item) {
            announcements.push_back({std::string{event}, item->global_index(), item->object_id});
        };
        // A 50 x 40 map whose cells show the items on the ground.
        cell_data.init(50, 40);
        // The ailments ask whether a character has these two, as the core
        // mod defines them.
        for (const auto& [id, legacy_id] : {std::pair{"core.holy_shield", 1}, {"core.hero", 5}})
        {
            const data::InstanceId key{id};
            if (the_buff_db.storage.count(key) != 0)
                continue;
            BuffData buff;
            buff.id = key;
            buff.legacy_id = legacy_id;
            the_buff_db.storage[key] = buff;
            the_buff_db.legacy_id_table[legacy_id] = key;
            added_buffs.push_back(key);
        }
    }

    void TearDown() override
    {
        lua_events.on_item = nullptr;
        reset_state();
        cell_data.init(0, 0);
        for (const auto& key : added_buffs)
        {
            if (const auto it = the_buff_db.storage.find(key); it != the_buff_db.storage.end())
            {
                the_buff_db.legacy_id_table.erase(it->second.legacy_id);
                the_buff_db.storage.erase(it);
            }
        }
        added_buffs.clear();
        forget_item_kinds();
        screen_options.reset();
        // The temporary inventories a test kept are forgotten.
        save_fs_clear();
        filesystem::testing::override_program_folder(std::nullopt);
    }

    static void reset_state()
    {
        for (auto& inv : g_inv.all())
        {
            inv.clear();
        }
        for (int i = 0; i < CData::max_chara; ++i)
        {
            cdata[i] = Character{};
            cdata[i].index = i;
        }
        game_data = GameData{};
        mode = 0;
        idtresult = 0;
        itemmemory = quarn_vector2<int>{};
        ilight = quarn_vector1<int>{};
    }

    // A present item of kind `id` with `number` pieces in the first free
    // slot of `inv` (or in `slot`).
    static ItemRef put(Inventory& inv, int id, int number, int slot = -1)
    {
        const InventorySlot where = slot < 0
            ? *inv.get_free_slot()
            : InventorySlot{&inv, static_cast<std::size_t>(slot)};
        auto item = Inventory::create(where);
        item->id = ItemId{id};
        item->set_number(number);
        return item;
    }

    static void fill(Inventory& inv, int id)
    {
        while (inv.has_free_slot())
        {
            put(inv, id, 1);
        }
    }

    static Cell& cell(int x, int y)
    {
        return cell_data.at(x, y);
    }

    int count_events(const std::string& event) const
    {
        int n = 0;
        for (const auto& a : announcements)
        {
            n += a.event == event ? 1 : 0;
        }
        return n;
    }

    quarn_test::RecordingEvents lua_events;
    std::optional<DefaultOptions> screen_options;
    std::vector<Announcement> announcements;
    std::vector<std::string> messages;
    // What the game printed in the message window.
    quarn_test::PrintedMessages printed{messages};
    std::vector<data::InstanceId> added_buffs;
    /// Puts a kind of item with that legacy id into the item database.
    static void define_item_kind(
        int legacy_id,
        int category,
        int subcategory = 0,
        const std::string& data_id = {})
    {
        const data::InstanceId id{
            data_id.empty() ? "test.kind" + std::to_string(legacy_id) : data_id};
        ItemData kind;
        kind.id = id;
        kind.legacy_id = legacy_id;
        kind.category = category;
        kind.subcategory = subcategory;
        the_item_db.storage.insert_or_assign(id, kind);
        the_item_db.legacy_id_table.insert_or_assign(legacy_id, id);
    }

    static void forget_item_kinds()
    {
        the_item_db.storage.clear();
        the_item_db.legacy_id_table.clear();
    }
};

} // namespace quarn::testing
