/*
 * Plays the effect animations against a recording canvas and checks the text log of their calls:
 * pictures, sounds, waits and presents. The fixture lays out an open floor and sets the globals
 * the animations read. Each test then plays a kind and picks calls out of the log by prefix,
 * clearing it before the next one. One table of kinds serves the two tests about when nothing may
 * play. An animation that updates the screen also moves the sight stamp on, so marks that must
 * count as current are set again between runs.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "config/config.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/state/variables.hpp"
#include "game/game_state_fixture.hpp"
#include "game/map/map_fixture.hpp"
#include "media/frame_count.hpp"
#include "support/default_options.hpp"
#include "game/screen/animation.hpp"
#include "ui/headless_platform.hpp"
#include "ui/ui_support.hpp"

using namespace quarn;

namespace
{

// The members are public because the lambdas of every_kind(), which stand outside the class, read
// the cells and the character through a reference to the running test.
class AnimationTest : public quarn::testing::MapTest
{
public:
    quarn::ui::HeadlessPlatform canvas;
    Position here{3, 4};
    Position there{6, 4};
    Character chara;
    // Optional so that its lifetime is set by hand: made in SetUp() after the base is ready,
    // dropped in TearDown() before the base is torn down.
    std::optional<quarn::testing::DefaultOptions> options;
    static constexpr const char* text_screen_pictures[] = {
        "core.casino_title_decoration_left", "core.casino_title_decoration_right"};

    void SetUp() override
    {
        MapTest::SetUp();
        // Before its first frame an animation updates the screen, whose
        // sight pass decides which cells are in view: an open floor of
        // 16 x 12 cells on a real screen, the player at (5, 5).
        draw(std::vector<std::string>(12, std::string(16, '.')));
        options.emplace();
        quarn::testing::prepare_screen_update();
        // The text-adventure screen starts from the picture saved in buffer
        // 4 and prints its lines over it.
        quarn_test::fresh_buffer(4, 800, 600);
        g_config.font_file = "VL-Gothic-Regular.ttf";
        for (const char* id : text_screen_pictures)
            the_asset_db.storage.emplace(data::InstanceId{id}, AssetData{data::InstanceId{id}, 3, 0, 0, 24, 16});
        quarn::snail::hsp::gsel(0);
        quarn::testing::prepare_sight();
        auto& player = cdata.player();
        player.set_state(Character::State::alive);
        player.position = {5, 5};
        // The cell holds a character index plus one, so 1 stands for index 0, the player placed
        // here.
        cell_data.at(5, 5).chara_plus_one = 1;
        // The waits expected below belong to this 20; a wait of 0 turns the animations off.
        g_config.anime_wait = 20;
        mode = 0;
        // With the view origin and the scroll at 0, a cell's pixel corner is its coordinates times
        // 48: (3, 4) lies at (144, 192).
        inf_screenx = inf_screeny = 0;
        inf_screenw = 16;
        inf_screenh = 12;
        scx = scy = 0;
        ele = 50;
        chara.position = here;
        // The tests count on this 7: a mark of 6 is one turn old, and one screen update makes the
        // stamp 8.
        msync = 7;
        // The character animations read the character's own view mark,
        // kept in step here.
        chara.fov_stamp = msync;
    }

    // The whole floor in the player's sight, or none of it (the player
    // blind sees no other cell than the own).
    static void set_visible(bool visible)
    {
        cdata.player().blinded = visible ? 0 : 1;
    }

    void TearDown() override
    {
        // The player, the asset table and the settings are global, so whatever a test hid or
        // changed is put back here before the next fixture meets it.
        cdata.player().blinded = 0;
        for (const char* id : {"core.minimap_position", "core.minimap_scratch", "core.shadow_edges"})
            the_asset_db.storage.erase(data::InstanceId{id});
        for (const char* id : text_screen_pictures)
            the_asset_db.storage.erase(data::InstanceId{id});
        options.reset();
        g_config.anime_wait = 0;
        mode = 0;
        MapTest::TearDown();
    }

    // Cuts the six characters of "await " off each call, so "await 20" gives 20, in log order. It
    // reads the whole log, screen update included, so a test that compares the full list also
    // demands that the update itself waits for nothing.
    std::vector<int> waits() const
    {
        std::vector<int> found;
        for (const auto& call : canvas.with("await "))
            found.push_back(std::stoi(call.substr(6)));
        return found;
    }
    // The calls starting with `prefix` that the kind made for its own
    // frames: those after the screen update that an animation makes under
    // its first frame (its HUD begins with the life gauge's frame and it
    // ends in one present).
    std::vector<std::string> frame_calls(const std::string& prefix) const
    {
        const auto& calls = canvas.calls;
        auto from = calls.begin();
        const auto hud = std::find_if(
            calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("draw hp_bar_frame ", 0) == 0; });
        // Without a HUD in the log, `hud` is the end, this search finds nothing and the whole log
        // is taken. With one, "draw hp_bar_frame ...", "redraw", "await 20", "redraw" leaves only
        // the last two calls, one present instead of two.
        if (const auto present = std::find(hud, calls.end(), "redraw"); present != calls.end())
            from = present + 1;
        std::vector<std::string> found;
        for (auto it = from; it != calls.end(); ++it)
            if (it->rfind(prefix, 0) == 0)
                found.push_back(*it);
        return found;
    }
    // Splits a call at its blanks. Field 0 is the call's name and the arguments count from 1, so
    // field 3 of "grotate 1 0 960 ..." is "960".
    std::vector<std::string> fields(const std::string& call) const
    {
        std::istringstream in(call);
        std::vector<std::string> out;
        for (std::string w; in >> w;)
            out.push_back(w);
        return out;
    }
};

struct Kind
{
    const char* name;
    // Takes the running test as an argument and captures nothing, so positions and character are
    // read when the kind is played, not when the table is built.
    std::function<void(AnimationTest&)> run;
    // What plays when the cell is out of view: "nothing", "sound" or "all".
    const char* out_of_view;
};

std::vector<Kind> every_kind()
{
    using T = AnimationTest;
    return {
        {"failure", [](T& t) { FailureToCastAnimation{t.here}.play(); }, "nothing"},
        {"aura", [](T& t) { BrightAuraAnimation{t.here, 2}.play(); }, "nothing"},
        {"swarm", [](T& t) { SwarmAnimation{t.here}.play(); }, "all"},
        {"gene", [](T& t) { GeneEngineeringAnimation{t.here}.play(); }, "sound"},
        {"breaking", [](T& t) { BreakingAnimation{t.here}.play(); }, "nothing"},
        {"melee", [](T& t) { MeleeAttackAnimation{t.here, false, 100, 30, false}.play(); }, "all"},
        {"throw", [](T& t) { ThrowingObjectAnimation{t.here, t.there, 5, 0}.play(); }, "nothing"},
        {"shot", [](T& t) { RangedAttackAnimation{t.here, t.there, 1, 0, 5, 0}.play(); }, "nothing"},
        {"ball", [](T& t) { BallAnimation{t.here, 0, 1, 0}.play(); }, "all"},
        {"meteor", [](T&) { MeteorAnimation{}.play(); }, "all"},
        {"ragnarok", [](T&) { RagnarokAnimation{}.play(); }, "all"},
        {"miracle", [](T& t) { MiracleAnimation{0, t.chara}.play(); }, "all"},
        {"animeload", [](T& t) { animeload(10, t.chara); }, "nothing"},
        {"animeblood", [](T& t) { animeblood(t.chara, 0, 50); }, "nothing"},
    };
}

TEST_F(AnimationTest, NoWaitOrTheTextScreenSkipsEveryKindSilently)
{
    for (const auto& kind : every_kind())
    {
        // Two settings, each enough to silence a kind: no wait in the normal mode, and a normal
        // wait on the text screen, mode 9.
        for (const auto& [wait, game_mode] : {std::pair{0, 0}, std::pair{20, 9}})
        {
            g_config.anime_wait = wait;
            mode = game_mode;
            canvas.calls.clear();
            kind.run(*this);
            // A wait other than 0 picks out the mode 9 setting. The blood is the table's last row
            // and needs the character's mark to equal msync; both are still 7 here as long as the
            // kinds before it stay silent and update nothing.
            const bool blood_in_mode_9 = std::string(kind.name) == "animeblood" && wait != 0;
            if (blood_in_mode_9)
                EXPECT_FALSE(canvas.calls.empty()) << "animeblood runs in any mode";
            else
                EXPECT_TRUE(canvas.calls.empty()) << kind.name << " at W " << wait << " mode " << game_mode;
        }
    }
}

TEST_F(AnimationTest, OutOfViewKindsStopWhileSwarmAndMeleeAlwaysRun)
{
    set_visible(false);
    // animeload and animeblood go by the character's own mark and not by the cell, so hiding the
    // floor is not enough for them. Updates made by other kinds in the loop raise msync and leave
    // this mark further behind.
    chara.fov_stamp = msync - 1;
    for (const auto& kind : every_kind())
    {
        canvas.calls.clear();
        kind.run(*this);
        const std::string rule = kind.out_of_view;
        const auto sounds = canvas.with("sound");
        // Counts only presents after the screen update's own, which would otherwise pass for a
        // drawn frame.
        const bool drew = !frame_calls("redraw").empty();
        if (rule == "nothing")
        {
            EXPECT_TRUE(sounds.empty()) << kind.name;
            EXPECT_FALSE(drew) << kind.name;
        }
        else if (rule == "sound")
        {
            EXPECT_EQ(sounds.size(), 1u) << kind.name;
            EXPECT_FALSE(drew) << kind.name;
        }
        else if (std::string(kind.name) == "swarm" || std::string(kind.name) == "melee")
        {
            // Ball, meteor, Ragnarok and miracle are marked "all" as well, but here they are only
            // run, with no expectation on their calls.
            EXPECT_TRUE(drew) << kind.name;
        }
    }
    // Two plays share one log that must stay empty: the first is in the normal mode with an old
    // mark, the second has a current mark but mode 1. Each is stopped by a different condition.
    canvas.calls.clear();
    animeload(15, chara);
    mode = 1;
    set_visible(true);
    chara.fov_stamp = msync;
    animeload(15, chara);
    EXPECT_TRUE(canvas.calls.empty()) << "animeload plays only in the normal game mode";
}

TEST_F(AnimationTest, CharacterAnimationsFollowTheCharactersViewMarkNotTheCell)
{
    set_visible(false);
    struct Case
    {
        const char* what;
        int stamp;
        int mount;
        bool plays;
    };
    for (const auto& c : {Case{"seen on a visible cell", 7, 0, true},
                          Case{"not yet seen, though its cell is visible", 6, 0, false},
                          Case{"the player's mount, whatever its mark", 6, 5, true}})
    {
        chara.fov_stamp = c.stamp;
        // Index 5 equals the mount only in the third case; a mount of 0 does not match it.
        chara.index = 5;
        game_data.mount = c.mount;
        // Each lambda has a type of its own, so both are wrapped in std::function to stand in one
        // braced list.
        for (const auto& run : {std::function<void()>{[this] { animeload(10, chara); }},
                                std::function<void()>{[this] { animeblood(chara, 0, 50); }}})
        {
            // Each run updates the screen and with it the turn's sight
            // stamp: the stamps are laid anew.
            msync = 7;
            mapsync(static_cast<std::size_t>(here.x), static_cast<std::size_t>(here.y)) = msync;
            canvas.calls.clear();
            run();
            EXPECT_EQ(!canvas.with("redraw").empty(), c.plays) << c.what;
        }
    }
    // Seen this turn on a cell whose stamp is old still plays.
    msync = 7;
    mapsync(static_cast<std::size_t>(here.x), static_cast<std::size_t>(here.y)) = msync - 1;
    chara.fov_stamp = msync;
    // The last case left the mount at 5, which would let the animation play whatever the marks
    // say.
    game_data.mount = 0;
    canvas.calls.clear();
    animeload(10, chara);
    EXPECT_FALSE(canvas.with("redraw").empty());
}

TEST_F(AnimationTest, FrameCountsAndWaitsAtTwentyMilliseconds)
{
    FailureToCastAnimation{here}.play();
    // Round brackets matter: this is twelve waits of 20, while braces would make a list of the two
    // numbers 12 and 20.
    EXPECT_EQ(waits(), std::vector<int>(12, 20));
    EXPECT_TRUE(canvas.has("sound_at core.fizzle 3 4 1"));

    canvas.calls.clear();
    BrightAuraAnimation{here, 3}.play();
    EXPECT_EQ(waits(), std::vector<int>(10, 5));
    // The wait comes before each frame's drawing.
    const auto first_wait = std::find(canvas.calls.begin(), canvas.calls.end(), "await 5");
    const auto first_draw = std::find_if(canvas.calls.begin(), canvas.calls.end(),
                                         [](const auto& c) { return c.rfind("grotate_stretched", 0) == 0; });
    EXPECT_LT(first_wait, first_draw);

    canvas.calls.clear();
    GeneEngineeringAnimation{here}.play();
    EXPECT_EQ(waits(), std::vector<int>(10, 45));
}

TEST_F(AnimationTest, MeleeParticlesFollowTheDamageAndCriticalsAddAFrame)
{
    struct Case
    {
        int percent;
        bool critical;
        std::size_t particles;
        std::size_t frames;
    };
    // The expected particles fit a quarter of the percentage plus one, at most 20: 79 gives 19 +
    // 1, 80 would give 21 and is held at 20, 0 gives 1, and -5 gives -1 + 1, none.
    for (const auto& c : {Case{79, false, 20, 4}, Case{80, false, 20, 4}, Case{0, false, 1, 4},
                          Case{-5, false, 0, 4}, Case{79, true, 20, 5}})
    {
        canvas.calls.clear();
        MeleeAttackAnimation{here, true, 100, c.percent, c.critical}.play();
        EXPECT_EQ(frame_calls("redraw").size(), c.frames) << c.percent;
        // Every particle is drawn once in each frame: 20 particles make 80 draws over four frames
        // and 100 over a critical's five.
        EXPECT_EQ(canvas.with("grotate_stretched").size(), c.particles * c.frames) << c.percent;
        EXPECT_EQ(canvas.with("indexed anim_slash").size(), c.frames);
        EXPECT_EQ(canvas.has("picload_resized anime28.bmp"), c.critical);
        for (const auto& call : canvas.with("grotate_stretched"))
            EXPECT_EQ(fields(call)[2], "1104") << "debris particles";
    }
    canvas.calls.clear();
    MeleeAttackAnimation{here, false, 0, 10, false}.play();
    EXPECT_TRUE(canvas.has("item_image 17 0"));
    EXPECT_EQ(canvas.with("grotate_stretched 1 0 960").size(), 4u) << "the plain blow";
}

TEST_F(AnimationTest, AnimeloadTurnsItsFramesAndAnimebloodPicksItsBurst)
{
    // The screen under the sheet is updated (its sight pass stamps a new
    // turn of sight) but not presented: the sheet is drawn over it first.
    const auto presented = quarn::snail::frames_presented();
    animeload(10, chara);
    // From 7 to 8 means the screen was updated exactly once.
    EXPECT_EQ(msync, 8);
    EXPECT_EQ(quarn::snail::frames_presented(), presented);
    EXPECT_TRUE(canvas.has("picload_resized anime10.bmp"));
    EXPECT_TRUE(canvas.has("sound core.enc2"));
    const auto frames = canvas.with("grotate 7");
    ASSERT_EQ(frames.size(), 8u);
    // The angle is the call's last field and grows by 0.2 a frame, from 0 in the first to 1.4 in
    // the eighth.
    for (std::size_t k = 0; k < frames.size(); ++k)
        EXPECT_NEAR(std::stod(fields(frames[k]).back()), 0.2 * static_cast<double>(k), 1e-9);
    EXPECT_EQ(waits(), std::vector<int>(8, 50));

    canvas.calls.clear();
    // The update before moved msync on; without a fresh mark the character would count as unseen
    // and the blood would not play.
    chara.fov_stamp = msync;
    animeblood(chara, 0, 60);
    EXPECT_EQ(quarn::snail::frames_presented(), presented);
    EXPECT_TRUE(canvas.with("picload_resized").empty());
    EXPECT_EQ(waits(), std::vector<int>(6, 35));
    EXPECT_TRUE(canvas.has("item_image 16 0"));

    canvas.calls.clear();
    chara.fov_stamp = msync;
    animeblood(chara, 1, 56);
    EXPECT_TRUE(canvas.has("picload_resized anime22.bmp"));
    EXPECT_EQ(waits(), std::vector<int>(6, 55));
    EXPECT_TRUE(canvas.has("item_image 18 0"));
    // Cell (3, 4): X 144, Y 192; the burst at (X - 24, Y - 32 - 24).
    EXPECT_TRUE(canvas.has("gcopy 7 0 0 96 96 120 136"));

    canvas.calls.clear();
    g_config.anime_wait = 1;
    chara.fov_stamp = msync;
    animeblood(chara, 0, 50);
    EXPECT_EQ(waits(), std::vector<int>(6, 2));
}

TEST_F(AnimationTest, AThrowFliesInDistanceHalvedPlusOneFrames)
{
    const Position from{1, 1};
    const Position to{4, 5};
    // The cells are 3 columns and 4 rows apart. Whether that counts as 4 or 5, half of it is 2 in
    // whole numbers, and one more makes 3 frames. A throw at its own cell has distance 0 and still
    // gets one.
    ThrowingObjectAnimation{from, to, 9, 0}.play();
    const auto chips = canvas.with("grotate 1 0 960");
    ASSERT_EQ(chips.size(), 3u);
    // The way of 144 by 192 pixels is split over the 3 frames, 48 right and 64 down each time. The
    // next step, (264, 304), is not drawn.
    const int expected[3][2] = {{120, 112}, {168, 176}, {216, 240}};
    for (std::size_t i = 0; i < 3; ++i)
    {
        const auto f = fields(chips[i]);
        EXPECT_EQ(std::stoi(f[6]), expected[i][0]);
        EXPECT_EQ(std::stoi(f[7]), expected[i][1]);
        // The row difference is negated because screen rows grow downwards; the angle is measured
        // from straight up.
        EXPECT_NEAR(std::stod(f[8]), std::atan2(3.0, -4.0), 1e-5);
    }

    canvas.calls.clear();
    ThrowingObjectAnimation{from, from, 9, 0}.play();
    EXPECT_EQ(canvas.with("grotate 1 0 960").size(), 1u) << "a throw at its own cell";

    // A shot starts 8 pixels lower than the view origin's row and sounds.
    canvas.calls.clear();
    inf_screeny = 20;
    RangedAttackAnimation{from, to, 1, 0, 9, 0}.play();
    EXPECT_TRUE(canvas.has("sound_at core.bow1 1 1 1"));
    const auto shot = fields(canvas.with("grotate 1 0 960").front());
    // 112 is the row of the throw's first frame above; the view origin adds 20 and the shot's
    // lower start 8.
    EXPECT_EQ(std::stoi(shot[7]), 112 + 28);
}

TEST_F(AnimationTest, BallBlastFadesAndScreenKindsEndOnTheSavedScreen)
{
    BallAnimation{here, 0, 1, 0}.play();
    EXPECT_TRUE(canvas.has("gmode 2 250"));
    // Ten draws from 250 down to 88 fit even steps of 18: 250 - 9 * 18 = 88.
    EXPECT_TRUE(canvas.has("gmode 2 88"));
    EXPECT_TRUE(canvas.with("sound_at core.ball1").size() == 1u);
    EXPECT_EQ(canvas.with("gcopy_c 7").size(), 10u);

    // The screen update's sight pass stamps a new turn of sight.
    canvas.calls.clear();
    const int stamp = msync;
    RagnarokAnimation{}.play();
    EXPECT_EQ(msync, stamp) << "the Ragnarok plays over the screen as it stands";
    // The last frame presents the saved screen unshaken.
    const auto& r = canvas.calls;
    // Guards the reads counted back from the end, which would wrap round on a shorter log.
    ASSERT_GE(r.size(), 5u);
    EXPECT_EQ(r[r.size() - 2], "redraw");
    EXPECT_EQ(r[r.size() - 4], "gcopy 4 0 0 800 600 0 0");

    canvas.calls.clear();
    MeteorAnimation{}.play();
    EXPECT_EQ(msync, stamp + 1) << "the meteor updates the screen under its first frame";
    EXPECT_EQ(r[r.size() - 2], "redraw");
    EXPECT_EQ(r[r.size() - 3], "gcopy 4 0 0 800 600 0 0");
}

} // namespace
