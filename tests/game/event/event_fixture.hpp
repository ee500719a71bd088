#pragma once

// The events on a fresh open map: character kinds and item kinds of the
// legacy ids the events create, the deferred event queue emptied, the
// event handlers installed, the message window's texts read (they show as
// their keys, since no locale is loaded), and the recording canvas with a
// scripted input queue for the event window and the talks.

#include <optional>
#include <string>
#include <vector>

#include "support/test_item_kinds.hpp"
#include "support/default_options.hpp"
#include "chara/chara_fixture.hpp"
#include "game/game_state_fixture.hpp"
#include "config/config.hpp"
#include "database/item_db.hpp"
#include "database/item_material_db.hpp"
#include "game/activity/activity.hpp"
#include "game/event/events.hpp"
#include "game/item/inventory.hpp"
#include "game/map/area_data.hpp"
#include "game/turn/deferred_event.hpp"
#include "ui/ui_support.hpp"

namespace quarn::testing
{

class EventTest : public CharaTest
{
protected:
    void SetUp() override
    {
        CharaTest::SetUp();
        event_clear();
        g_config.skip_random_event_popups = true;
        // The message window's "more" prompt does not wait for a key.
        g_config.is_test = true;
        // The halts, the animations and the screen updates draw on a real
        // screen: blank pictures stand for the screen's parts, and the
        // bomb's animation has its two work buffers.
        prepare_more_label();
        for (const char* id : blank_screen_assets)
            the_asset_db.storage.insert_or_assign(
                data::InstanceId{id}, AssetData{data::InstanceId{id}, 3, 0, 0, 192, 16});
        quarn_test::fresh_buffer(4, 800, 600);
        quarn_test::fresh_buffer(7, 640, 480);
        snail::hsp::gsel(0);
        saved_screen_sound = g_config.screen_sound;
        saved_anime_wait = g_config.anime_wait;
        default_options.emplace();
        g_config.screen_sound = false;
        allocate_and_clear_vector(fsetwear, 3);
        allocate_and_clear_vector(fsetchest, 3);
        for (int i = 0; i < 3; ++i)
            fsetwear(i) = fsetchest(i) = 10000;
        gspd = 100;
        mode = 0;
        dbg_skipevent = 0;
        chatteleport = 0;
        levelexitby = 0;
        en = 1;
        area_data.clear();
        for (const int id : {23, 215, 319, 336, 165, 164, 108, 166, 3, 300, 26, 27, 28, 29, 140, 34, 141,
                             143, 144, 145, 242, 25, 257, 230, 202, 37, 33, 80, 332, 333, 334, 1, 9, 174, 16})
            add_kind("test.kind" + std::to_string(id), id, 1).fltselect = 1;
        add_kind("test.drawn", 600, 1);
        quarn_test::add_test_material();
        for (const int id : {25, 54, 55, 236, 239, 559, 621, 721})
            quarn_test::add_test_item_kind(id, id == 54 ? 68000 : id == 55 ? 69000 : 60000);
        auto& pc = cdata.player();
        pc.set_state(Character::State::alive);
        pc.position = {5, 5};
        pc.level = 10;
    }

    void TearDown() override
    {
        for (auto& inv : g_inv.all())
            inv.clear();
        event_clear();
        for (const char* id : blank_screen_assets)
            the_asset_db.storage.erase(data::InstanceId{id});
        g_config.skip_random_event_popups = false;
        g_config.is_test = false;
        g_config.screen_sound = saved_screen_sound;
        g_config.anime_wait = saved_anime_wait;
        default_options.reset();
        the_item_db.storage.clear();
        the_item_db.legacy_id_table.clear();
        the_item_material_db.storage.clear();
        the_item_material_db.legacy_id_table.clear();
        mode = 0;
        CharaTest::TearDown();
    }

    /// Runs the event as the turn loop does.
    TurnResult run(int id, int param1 = 0, int param2 = 0)
    {
        event_clear();
        event_add(id, param1, param2);
        return event_start_proc();
    }

    int count_printed(const std::string& key) const
    {
        int n = 0;
        for (const auto& line : printed)
            n += line.find(key) != std::string::npos ? 1 : 0;
        return n;
    }

    // The talks opened: a talk window first lays its frame's faint shadow
    // (the frame at a blend of 80), then draws the frame itself.
    int talks_opened() const
    {
        int n = 0;
        const auto& calls = screen.calls;
        for (std::size_t i = 1; i < calls.size(); ++i)
            n += calls[i].rfind("draw ie_chat ", 0) == 0 && calls[i - 1] == "gmode 2 80" ? 1 : 0;
        return n;
    }

    // The waits of `ms` milliseconds on the screen.
    int waits_of(int ms) const
    {
        return static_cast<int>(screen.with("await " + std::to_string(ms)).size());
    }

    int living_of_kind(int legacy_id) const
    {
        int n = 0;
        for (int i = CData::first_map_local; i < CData::max_chara; ++i)
            n += cdata[i].state() == Character::State::alive && cdata[i].legacy_id == legacy_id ? 1 : 0;
        return n;
    }

    int ground_count(int legacy_id) const
    {
        int n = 0;
        for (const auto& item : g_inv.ground())
            n += static_cast<int>(item->id) == legacy_id ? item->number : 0;
        return n;
    }


    quarn_test::ScreenFixture screen;
    // What the message window printed.
    std::vector<std::string> printed;
    quarn_test::PrintedMessages printed_texts{printed};
    bool saved_screen_sound = false;
    int saved_anime_wait = 0;
    std::optional<quarn::testing::DefaultOptions> default_options;
};

} // namespace quarn::testing
