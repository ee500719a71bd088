// The gifts the player's audience throws, made from the core mod's real
// item kinds: how their chance falls with each gift of a performance, and
// what counts as a gift.

#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/random.hpp"
#include "database/item_db.hpp"
#include "database/item_material_db.hpp"
#include "draw/core_mod_support.hpp"
#include "game/game_state_fixture.hpp"
#include "game/activity/activity.hpp"
#include "game/activity/steal_sex_perform.hpp"
#include "game/chara/character.hpp"
#include "app/enums.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/randomgen.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/map_data.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "lua_env/lua_env.hpp"
#include "media/media_support.hpp"
#include "support/default_options.hpp"
#include "config/config.hpp"
#include "game/screen/animation.hpp"
#include "ui/headless_platform.hpp"
#include "ui/ui_support.hpp"

using namespace quarn;

namespace
{

// The player performs at (10, 10) with a great skill before one listener of
// level 0 and no gold four cells east: it never throws rocks nor tips, and
// each pass it either likes the music a little (quality moves by at most 1)
// or is taken by it (quality rises by 5) and may throw a gift.
class PerformGiftTest : public quarn_test::CoreModItemsSuite
{
protected:
    void SetUp() override
    {
        for (auto& inv : g_inv.all())
            inv.clear();
        for (int k = 0; k < CData::max_chara; ++k)
        {
            cdata[k] = Character{};
            cdata[k].index = k;
        }
        game_data = GameData{};
        game_data.date.hour = 12;
        // The performance's texts print in the message window, with the
        // core mod's pictures, in the program's font.
        saved_font = g_config.font_file;
        g_config.font_file = "VL-Gothic-Regular.ttf";
        map_data.width = map_data.height = 20;
        cell_data.init(20, 20);
        allocate_and_clear_vector(fixeditemenc, 20);
        allocate_and_clear_vector(rtval, 10);
        allocate_and_clear_vector(trait, 500);
        itemmemory.allocate_and_clear(3, 800);
        msync = 7;

        auto& pc = cdata.player();
        pc.set_state(Character::State::alive);
        pc.fov_stamp = msync;
        pc.position = {10, 10};
        pc.skills[183].level = 1000;
        listener = &cdata[60];
        seat(*listener, {14, 10});
        auto where = *g_inv.pc().get_free_slot();
        auto lute = Inventory::create(where);
        lute->id = ItemId{60};
        lute->set_number(1);
        instrument = lute;
        randomize(5);
    }

    void TearDown() override
    {
        for (auto& inv : g_inv.all())
            inv.clear();
        map_data.width = map_data.height = 0;
        cell_data.init(0, 0);
        artifactlocation.clear();
        game_data = GameData{};
        performance_tips = 0;
        g_config.font_file = saved_font;
    }

    std::string saved_font;

    static void seat(Character& c, Position at)
    {
        c.set_state(Character::State::alive);
        c.fov_stamp = msync;
        c.position = at;
        c.interest = 100;
        cell_data.at(at.x, at.y).chara_plus_one = c.index + 1;
    }

    struct Pass
    {
        bool taken;  // the listener's interest roll came up
        bool gift;   // a gift was thrown
    };

    // One audience pass of `performer`'s performance with the gift counter
    // at `tips`; the gift, if any, is checked and taken off the floor.
    Pass pass(Character& performer, int tips)
    {
        performer.activity.type = ActivityKind::perform;
        performer.activity.turns = 60;
        performer.activity.item = instrument;
        listener->interest = 100;
        performance_tips = tips;
        const int before = performer.performance_score;
        activity_perform(performer, instrument.unwrap());
        const Pass result{performer.performance_score - before >= 4, performance_tips == tips + 1};
        EXPECT_TRUE(performance_tips == tips || result.gift) << performance_tips;
        int on_floor = 0;
        for (const auto& item : g_inv.ground())
        {
            ++on_floor;
            expect_a_gift_beside(performer, item);
            item->remove();
        }
        EXPECT_EQ(on_floor, result.gift ? 1 : 0);
        performer.performance_score = 40;
        return result;
    }

    static void expect_a_gift_beside(const Character& performer, const ItemRef& item)
    {
        EXPECT_LE(std::abs(item->pos.x - performer.position.x), 1);
        EXPECT_LE(std::abs(item->pos.y - performer.position.y), 1);
        // The two kinds drawn by name, the kind that stands for "nothing
        // matched", or one of the gift categories.
        const int legacy_id = static_cast<int>(item->id);
        if (legacy_id == 724 || legacy_id == 55 || legacy_id == 25)
            return;
        static const std::set<int> gifts{18000, 20000, 32000, 34000, 52000, 57000, 60000, 64000, 77000};
        EXPECT_TRUE(gifts.count(the_item_db.ensure(legacy_id).category)) << legacy_id;
    }

    Character* listener = nullptr;
    OptionalItemRef instrument;
};

} // namespace

TEST_F(PerformGiftTest, EachGiftMakesTheNextRarer)
{
    auto& pc = cdata.player();
    activity_perform(pc, instrument.unwrap());
    struct Case
    {
        int tips;
        double chance;
    };
    for (const auto& c : {Case{0, 1.0 / 2}, Case{1, 1.0 / 4}, Case{2, 1.0 / 6}})
    {
        int taken = 0, gifts = 0;
        while (taken < 2400)
        {
            const auto p = pass(pc, c.tips);
            EXPECT_TRUE(p.taken || !p.gift) << "a gift without the listener taken by the music";
            taken += p.taken ? 1 : 0;
            gifts += p.gift ? 1 : 0;
        }
        EXPECT_NEAR(static_cast<double>(gifts) / taken, c.chance, 0.035) << "after " << c.tips << " gifts";
    }
}

TEST_F(PerformGiftTest, OnlyThePlayersOwnAudienceThrowsAndOnlyALandedGiftCounts)
{
    auto& pc = cdata.player();
    auto& bard = cdata[70];
    // Out of view, the bard plays to whoever stands within three cells: the
    // listener, not the player, whose cell records no one.
    seat(bard, {12, 10});
    bard.fov_stamp = 0;
    bard.skills[183].level = 1000;

    // A new performance of the player starts the count again; an NPC's
    // performance leaves it alone.
    performance_tips = 3;
    activity_perform(bard, instrument.unwrap());
    EXPECT_EQ(performance_tips, 3);
    activity_perform(pc, instrument.unwrap());
    EXPECT_EQ(performance_tips, 0);

    auto& ally = cdata[5];
    struct Case
    {
        const char* what;
        Character* performer;
        Character* audience;
        bool walled_in;
    };
    for (const auto& c : {Case{"an npc performing", &bard, listener, false},
             Case{"an ally listening", &pc, &ally, false},
             Case{"no free cell beside the player", &pc, listener, true}})
    {
        SCOPED_TRACE(c.what);
        Character* const saved = listener;
        if (c.audience != listener)
        {
            listener->set_state(Character::State::empty);
            seat(*c.audience, {14, 8});
            listener = c.audience;
        }
        if (c.walled_in)
        {
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    cell_data.at(10 + dx, 10 + dy).chara_plus_one = 100;
        }
        int taken = 0;
        while (taken < 40)
        {
            const auto p = pass(*c.performer, 0);
            taken += p.taken ? 1 : 0;
            EXPECT_FALSE(p.gift);
        }
        EXPECT_EQ(performance_tips, 0);
        if (c.walled_in)
        {
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    cell_data.at(10 + dx, 10 + dy).chara_plus_one = 0;
        }
        if (c.audience != saved)
        {
            cell_data.at(14, 8).chara_plus_one = 0;
            c.audience->set_state(Character::State::empty);
            listener = saved;
            seat(*listener, {14, 10});
        }
    }
}

TEST_F(PerformGiftTest, TheGiftFliesFromTheListenerAndShowsOnceLanded)
{
    auto& pc = cdata.player();
    activity_perform(pc, instrument.unwrap());
    // The flight is drawn on the recording canvas; each of its frames
    // waits, and a wait notes what the cells show at that moment.
    quarn_test::ScreenFixture canvas{quarn_test::ScreenFixture::Input::real};
    const int saved_wait = g_config.anime_wait;
    g_config.anime_wait = 20;
    // The screen is updated under the flight, with the option store it
    // reads; its sight pass sees the listener from the player's cell.
    quarn::testing::DefaultOptions options;
    quarn::testing::prepare_screen_update();
    quarn::testing::prepare_sight();
    std::uint64_t shown_in_flight = 0;
    canvas.on_await = [&] {
        for (int x = 0; x < 20; ++x)
            for (int y = 0; y < 20; ++y)
                shown_in_flight |= cell_data.at(x, y).shown_items;
    };
    int gifts = 0;
    while (gifts == 0)
    {
        performance_tips = 0;
        pc.activity.type = ActivityKind::perform;
        pc.activity.turns = 60;
        pc.activity.item = instrument;
        listener->interest = 100;
        canvas.calls.clear();
        activity_perform(pc, instrument.unwrap());
        gifts = performance_tips;
        pc.performance_score = 40;
    }
    g_config.anime_wait = saved_wait;
    OptionalItemRef landed;
    for (const auto& item : g_inv.ground())
        landed = item;
    ASSERT_TRUE(landed);
    const auto& gift = landed.unwrap();
    // One flight of the gift's picture.
    EXPECT_EQ(canvas.with("item_image "),
        std::vector<std::string>{"item_image " + std::to_string(gift->image) + " " + std::to_string(gift->color)});
    const auto frames = canvas.with("grotate ");
    ASSERT_FALSE(frames.empty());
    // From the listener's column (14) to the gift's, a cell of 48 pixels
    // at the view's scroll.
    const auto column = [](const std::string& call) {
        std::istringstream in{call.substr(std::string{"grotate "}.size())};
        int v[6] = {};
        for (auto& n : v)
            in >> n;
        return v[5];
    };
    const int from_x = (14 - scx) * inf_tiles;
    const int to_x = (gift->pos.x - scx) * inf_tiles;
    for (const auto& frame : frames)
    {
        EXPECT_GE(column(frame), std::min(from_x, to_x)) << frame;
        EXPECT_LE(column(frame), std::max(from_x, to_x) + inf_tiles) << frame;
    }
    EXPECT_GE(column(frames.back()), to_x) << "the last frame is on the gift's cell";
    EXPECT_LE(column(frames.back()), to_x + inf_tiles);
    // Hidden while it flies, on its cell once it has landed.
    EXPECT_EQ(shown_in_flight, 0u);
    EXPECT_NE(cell_data.at(gift->pos.x, gift->pos.y).shown_items, 0u);
}
