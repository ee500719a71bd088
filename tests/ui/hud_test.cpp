#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "config/config.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/map/area_data.hpp"
#include "game/map/map_data.hpp"
#include "game/state/vantor_data.hpp"
#include "game/state/variables.hpp"
#include "ui/core_screen_test.hpp"
#include "ui/hud.hpp"
#include "ui/hud_internal.hpp"
#include "ui/screen_layout.hpp"
#include "ui/screen_update.hpp"
#include "media/hsp_routines.hpp"
#include "ui/ui_support.hpp"

using namespace quarn;

namespace
{

// An 800 x 600 screen in English with the core mod's texts; the player
// alive at (20, 10) with the gauges of a fresh character, nothing else on.
class HudTest : public quarn_test::CoreScreenTest
{
protected:
    void SetUp() override
    {
        CoreScreenTest::SetUp();
        vfix = 0;
        inf_tiles = 48;
        initialize_ui_constants();
        inf_screenx = 0;
        inf_screeny = 0;
        scx = scy = 0;
        scrollp = 0;
        mode = 0;
        for (int i = 0; i < CData::max_chara; ++i)
        {
            cdata[i] = Character{};
            cdata[i].index = i;
        }
        game_data = GameData{};
        area_data.clear();
        map_data.clear();
        map_data.type = 2;
        vantor_data = VantorData{};
        auto& pc = cdata.player();
        pc.set_state(Character::State::alive);
        pc.position = {20, 10};
        pc.nutrition = 7000;
        pc.sp = 100;
        pc.vision_distance = 14;
        g_config.digital_clock = false;
        g_config.hp_bar_position = "right";
        g_config.damage_popup = true;
        g_config.max_damage_popup = 10;
        g_config.leash_icon = false;
        g_config.allow_enhanced_skill_tracking = false;
        initialize_damage_popups();
        msync = 1;
        mapsync(5, 4) = 0;
    }

    void TearDown() override
    {
        for (int i = 0; i < CData::max_chara; ++i)
            cdata[i] = Character{};
        game_data = GameData{};
        initialize_damage_popups();
        StoreTest::TearDown();
    }

    std::vector<std::string> drawn(const std::string& prefix)
    {
        return screen.with(prefix);
    }

    // The recorded outlined texts, as "x y [text]".
    bool shows(const std::string& text, int x, int y)
    {
        return !drawn("bmes " + std::to_string(x) + " " + std::to_string(y) + " [" + text + "]").empty();
    }

    static void popup_cell_in_view(int x, int y)
    {
        msync = 7;
        mapsync(static_cast<std::size_t>(x), static_cast<std::size_t>(y)) = msync;
    }
};

TEST_F(HudTest, HungerLabelFollowsNutrition)
{
    struct Case
    {
        int nutrition;
        const char* text; // empty: no hunger label
        snail::Color colour;
    };
    for (const auto& c : {
             Case{4999, "Peckish", {200, 0, 0, 255}},
             Case{500, "Starving!", {250, 0, 0, 255}},
             Case{-200, "Starving!", {250, 0, 0, 255}},
             Case{5000, "", {}},
             Case{9999, "", {}},
             Case{10000, "Satisfied", {0, 0, 0, 255}},
             Case{15000, "Bloated", {0, 0, 0, 255}},
         })
    {
        cdata.player().nutrition = c.nutrition;
        const auto labels = status_labels(cdata.player());
        if (std::string{c.text}.empty())
        {
            EXPECT_TRUE(labels.empty()) << c.nutrition;
            continue;
        }
        ASSERT_EQ(labels.size(), 1u) << c.nutrition;
        EXPECT_EQ(labels[0].text, c.text) << c.nutrition;
        EXPECT_EQ(labels[0].colour, c.colour) << c.nutrition;
    }
}

TEST_F(HudTest, LabelsStackUpwardsTwentyPixelsApart)
{
    auto& pc = cdata.player();
    pc.nutrition = 500;
    pc.poisoned = 40;
    pc.blinded = 3;
    pc.bleeding = 15;
    pc.sp = 10;
    pc.burden_state = 2;
    game_data.continuous_active_hours = 60;
    vantor_data.is_autodig_enabled = true;
    render_hud();

    const std::vector<std::string> expected{
        "Starving!", "Badly poisoned", "Blind", "Bleeding!", "Exhausted", "Weary", "Strained", "Autodig"};
    const auto plates = drawn("region status_ailment_bar");
    ASSERT_EQ(plates.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        const int y = inf_ver - 50 - 20 * static_cast<int>(i);
        EXPECT_EQ(plates[i], "region status_ailment_bar 8 " + std::to_string(y) + " 0 0 80 18");
        EXPECT_EQ(drawn("mes 14 " + std::to_string(y + 1) + " [" + expected[i] + "]").size(), 1u) << expected[i];
    }
    EXPECT_TRUE(screen.has("mes 14 " + std::to_string(inf_ver - 50 - 20 * 6 + 1) + " [Strained] 0,80,80,255"));
}

TEST_F(HudTest, LabelsTurnSeeThroughOnlyOverThePlayerOffTheWorldMap)
{
    cdata.player().nutrition = 500;
    cdata.player().position = {3, 10};
    render_hud();
    EXPECT_TRUE(screen.has("gmode 2 150"));

    screen.calls.clear();
    map_data.type = 1;
    render_hud();
    EXPECT_FALSE(screen.has("gmode 2 150"));
}

TEST_F(HudTest, RowsShowLevelGaugesMoneyAndTrackedSkills)
{
    auto& pc = cdata.player();
    pc.level = 12;
    pc.experience = 600;
    pc.required_experience = 4000;
    pc.hp = 34;
    pc.max_hp = 50;
    pc.gold = 1200;
    pc.skills[150].base_level = 12;
    pc.skills[150].experience = 45;
    game_data.tracked_skills[0] = 150;
    render_hud();

    EXPECT_TRUE(shows("Lv12/3400", 32, inf_ver - 14));
    EXPECT_TRUE(shows("34(50)", inf_hpx + 20, inf_hpy - 8));
    EXPECT_TRUE(shows("1200 gp", windoww - 240 + 28, inf_ver - 14));
    EXPECT_TRUE(shows("12.045", 66, inf_clocky + 107));
    // The gauge: 34 * 84 / 50 pixels of the bar's right end.
    EXPECT_TRUE(screen.has(
        "bar hud_hp_bar " + std::to_string(inf_hpx + 16) + " " + std::to_string(inf_hpy + 5) + " 57 6 57"));

    // Experience past the next level, before the level is gained: the
    // label tells how far past it is.
    screen.calls.clear();
    pc.experience = 4100;
    render_hud();
    EXPECT_TRUE(shows("Lv12/-100", 32, inf_ver - 14));
}

// The AUTO TURN label of an activity that runs by itself is drawn over the
// counters afterwards; the HUD draws both coins whatever runs.
TEST_F(HudTest, MoneyShowsBothCoinsAlsoWhileAnActivityRunsByItself)
{
    cdata.player().gold = 5;
    cdata.player().platinum = 7;
    for (const int auto_turn : {0, 1})
    {
        screen.calls.clear();
        autoturn = auto_turn;
        render_hud();
        EXPECT_TRUE(shows("7 pp", windoww - 120 + 28, inf_ver - 14)) << "auto turn " << auto_turn;
        EXPECT_TRUE(shows("5 gp", windoww - 240 + 28, inf_ver - 14)) << "auto turn " << auto_turn;
    }
    autoturn = 0;
}

TEST_F(HudTest, GaugesOfNothingOrTooMuch)
{
    auto& pc = cdata.player();
    pc.hp = 0;
    pc.max_hp = 50;
    pc.mp = 500;
    pc.max_mp = 50;
    render_hud();
    EXPECT_TRUE(shows("0(50)", inf_hpx + 20, inf_hpy - 8));
    EXPECT_TRUE(drawn("bar hud_hp_bar").empty());
    EXPECT_EQ(drawn("bar hud_mp_bar"), std::vector<std::string>{
        "bar hud_mp_bar " + std::to_string(inf_mpx + 16) + " " + std::to_string(inf_mpy + 5) + " 100 6 100"});
}

TEST_F(HudTest, TrackedSkillOfADeadCharacterIsClearedAndRowsCloseUp)
{
    cdata[2].set_state(Character::State::empty);
    cdata[3].set_state(Character::State::alive);
    cdata[3].skills[160].base_level = 7;
    cdata.player().skills[150].base_level = 5;
    game_data.tracked_skills[0] = 150;
    game_data.tracked_skills[1] = 2 * 10000 + 45;
    game_data.tracked_skills[2] = 3 * 10000 + 160;
    render_hud();

    EXPECT_EQ(game_data.tracked_skills[1], 0);
    EXPECT_EQ(game_data.tracked_skills[2], 3 * 10000 + 160);
    EXPECT_TRUE(shows("5.000", 66, inf_clocky + 107));
    EXPECT_TRUE(shows("7.000", 66, inf_clocky + 107 + 16));
}

TEST_F(HudTest, AllyBarsFollowTheOption)
{
    auto& ally = cdata[1];
    ally.set_state(Character::State::alive);
    ally.basename = "Mira";
    ally.hp = 10;
    ally.max_hp = 30;
    ally.set_flag(CharaFlag::has_been_used_stethoscope);
    cdata[4].set_state(Character::State::pet_dead);
    cdata[4].basename = "Tobb";
    cdata[4].set_flag(CharaFlag::has_been_used_stethoscope);
    cdata[5].set_state(Character::State::alive);
    cdata[5].basename = "Unseen";

    render_hud();
    EXPECT_TRUE(screen.has("bmes 772 20 [Mira] 255,255,255,255 0,0,0,255"));
    EXPECT_TRUE(screen.has("bar ally_health_bar 708 37 30 9 10"));
    EXPECT_TRUE(screen.has("bmes 772 52 [Tobb] 255,35,35,255 0,0,0,255"));
    EXPECT_EQ(drawn("bar ally_health_bar").size(), 1u);
    EXPECT_TRUE(drawn("bmes 758 ").empty());

    // On the left the bars start below the tracked skills.
    screen.calls.clear();
    g_config.hp_bar_position = "left";
    for (int i = 0; i < 3; ++i)
        game_data.tracked_skills[i] = 150 + i;
    render_hud();
    EXPECT_TRUE(shows("Mira", 16, inf_clocky + 136 + 48));

    // Hidden: no bars, but the popups are still drawn.
    screen.calls.clear();
    g_config.hp_bar_position = "hide";
    area_data[0].id = 40;
    add_damage_popup("7", 1, {255, 255, 255, 255});
    render_hud();
    EXPECT_TRUE(drawn("bar ally_health_bar").empty());
    bool popup = false;
    bool name = false;
    for (const auto& call : drawn("bmes "))
    {
        popup = popup || call.find("[7]") != std::string::npos;
        name = name || call.find("[Mira]") != std::string::npos;
    }
    EXPECT_TRUE(popup);
    EXPECT_FALSE(name);
}

TEST_F(HudTest, ClocksShowDateTimeOfDayAndWeather)
{
    game_data.date = DateTime{517, 8, 12, 13, 30, 5};
    game_data.weather = 3;
    render_hud();
    EXPECT_TRUE(screen.has("draw clock 0 0"));
    EXPECT_EQ(drawn("mes 117 17 [517/8/12]").size(), 1u);
    EXPECT_TRUE(shows("Noon Rain", 126, 35));
    EXPECT_TRUE(screen.has("rotated clock_hand 62 48 24 18 405"));
    EXPECT_TRUE(screen.has("rotated clock_hand 62 48 12 18 180"));

    screen.calls.clear();
    g_config.digital_clock = true;
    render_hud();
    EXPECT_TRUE(drawn("draw clock").empty());
    // The clock's text is given the numbers as they are.
    EXPECT_TRUE(shows("13:30:5", 8, 8));
    EXPECT_TRUE(shows("517/8/12", 83, 8));
    EXPECT_TRUE(shows("Noon Rain", 159, 8));
}

TEST_F(HudTest, BuffsStackDownTheRightEdgeUntilTheFirstFreeEntry)
{
    auto& pc = cdata.player();
    pc.buffs[0] = Buff{3, 10, 25};
    pc.buffs[1] = Buff{7, 10, 4};
    pc.buffs[3] = Buff{9, 10, 4};
    render_hud();
    const auto icons = drawn("indexed buff_icon");
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0], "indexed buff_icon 760 " + std::to_string(inf_ver - 40) + " 3");
    EXPECT_EQ(icons[1], "indexed buff_icon 760 " + std::to_string(inf_ver - 72) + " 7");
    EXPECT_TRUE(screen.has("mes 763 " + std::to_string(inf_ver - 21) + " [25] 0,0,0,255"));
}

TEST_F(HudTest, PopupRisesFromAboveTheCharacterAndIsFreedAfterTwentyOneFrames)
{
    cdata[5].set_state(Character::State::alive);
    cdata[5].position = {5, 4};
    cdata.player().position = {3, 4};
    popup_cell_in_view(5, 4);
    add_damage_popup("12", 5, {255, 90, 30, 255});

    int draws = 0;
    for (int frame = 0; frame < 25; ++frame)
    {
        screen.calls.clear();
        show_damage_popups();
        const auto texts = drawn("bmes");
        draws += static_cast<int>(texts.size());
        if (frame == 0)
        {
            EXPECT_EQ(texts, std::vector<std::string>{"bmes 257 175 [12] 255,90,30,255 85,30,10,255"});
            EXPECT_TRUE(screen.has("font 12 0"));
        }
        if (frame == 1)
        {
            EXPECT_EQ(texts, std::vector<std::string>{"bmes 244 148 [12] 255,90,30,255 85,30,10,255"});
            EXPECT_TRUE(screen.has("font 37 0"));
        }
    }
    EXPECT_EQ(draws, 21);
    EXPECT_EQ(damage_popups_in_use(), 0);
}

TEST_F(HudTest, PopupOutOfViewAgesUnseen)
{
    cdata[5].set_state(Character::State::alive);
    cdata[5].position = {5, 4};
    cdata.player().position = {3, 4};
    add_damage_popup("3", 5, {255, 255, 255, 255});
    for (int i = 0; i < 30; ++i)
        show_damage_popups();
    EXPECT_TRUE(drawn("bmes").empty());
    EXPECT_EQ(damage_popups_in_use(), 1);

    // Back in view after its twentieth frame: drawn once more, then freed.
    popup_cell_in_view(5, 4);
    show_damage_popups();
    EXPECT_EQ(drawn("bmes").size(), 1u);
    EXPECT_EQ(damage_popups_in_use(), 0);

    // Too far for half the player's sight.
    cdata.player().vision_distance = 2;
    add_damage_popup("3", 5, {255, 255, 255, 255});
    show_damage_popups();
    EXPECT_EQ(drawn("bmes").size(), 1u);
}

// Popups on one cell stand one above the other, the oldest highest: each is
// lifted by one step of its own size (v + 5) for every popup on its cell no
// older than it, itself included. A newer one springing large is not kept
// from the older ones above it.
TEST_F(HudTest, PopupsOnOneCellAreLiftedByTheNewerOnes)
{
    cdata[5].set_state(Character::State::alive);
    cdata[5].position = {5, 4};
    cdata.player().position = {4, 4};
    popup_cell_in_view(5, 4);
    struct Case
    {
        const char* what;
        int frames_after; // frames drawn after the newer one was added
        std::string old_call;
        std::string new_call;
    };
    for (const auto& c : {
             // The older at frame 5 (12 pixels): two steps of 17 and 10
             // pixels of rising; the newer alone at frame 0.
             Case{"both at rest", 0, "bmes 253 148 [old]", "bmes 253 175 [new]"},
             // The newer at frame 1, 37 pixels: one step of 42 pixels.
             Case{"the newer springs large", 1, "bmes 253 146 [old]", "bmes 234 148 [new]"},
         })
    {
        initialize_damage_popups();
        add_damage_popup("old", 5, {255, 255, 255, 255});
        for (int i = 0; i < 5; ++i)
            show_damage_popups();
        add_damage_popup("new", 5, {255, 255, 255, 255});
        for (int i = 0; i < c.frames_after; ++i)
            show_damage_popups();
        screen.calls.clear();
        show_damage_popups();
        const auto texts = drawn("bmes");
        ASSERT_EQ(texts.size(), 2u) << c.what;
        EXPECT_EQ(texts[0].substr(0, c.old_call.size()), c.old_call) << c.what;
        EXPECT_EQ(texts[1].substr(0, c.new_call.size()), c.new_call) << c.what;
    }
}

// A popup stands where its cell puts it, whatever lies there: over the
// map's first row it rises past the window's top, beside the view's last
// column it runs past the right edge, and it keeps to its place under the
// clock and over a character's emotion icon.
TEST_F(HudTest, PopupsStandWhereTheirCellPutsThem)
{
    struct Case
    {
        const char* what;
        Position cell;
        std::string text;
        int emotion_icon;
        std::string call;
    };
    for (const auto& c : {
             Case{"on the first row", {5, 0}, "12", 0, "bmes 257 -17 [12]"},
             Case{"under the clock", {2, 1}, "12", 0, "bmes 113 31 [12]"},
             Case{"on the last column", {16, 4}, "evade!!", 0, "bmes 766 175 [evade!!]"},
             Case{"over an emotion icon", {5, 4}, "12", 4, "bmes 257 175 [12]"},
         })
    {
        initialize_damage_popups();
        cdata[5].set_state(Character::State::alive);
        cdata[5].position = c.cell;
        cdata[5].emotion_icon = c.emotion_icon;
        cdata.player().position = {c.cell.x - 1, c.cell.y};
        popup_cell_in_view(c.cell.x, c.cell.y);
        add_damage_popup(c.text, 5, {255, 255, 255, 255});
        screen.calls.clear();
        show_damage_popups();
        const auto texts = drawn("bmes");
        ASSERT_EQ(texts.size(), 1u) << c.what;
        EXPECT_EQ(texts[0].substr(0, c.call.size()), c.call) << c.what;
    }
    cdata[5].emotion_icon = 0;
}

TEST_F(HudTest, FullPoolOverwritesTheOldestAndAnEmptyPoolShowsNothing)
{
    area_data[0].id = 40;
    for (int i = 0; i < 10; ++i)
    {
        add_damage_popup("p" + std::to_string(i), 0, {255, 255, 255, 255});
        show_damage_popups();
    }
    EXPECT_EQ(damage_popups_in_use(), 10);
    add_damage_popup("new", 0, {255, 255, 255, 255});
    EXPECT_EQ(damage_popups_in_use(), 10);
    screen.calls.clear();
    show_damage_popups();
    std::string shown;
    for (const auto& call : drawn("bmes"))
        shown += call;
    EXPECT_EQ(shown.find("[p0]"), std::string::npos);
    EXPECT_NE(shown.find("[new]"), std::string::npos);
    EXPECT_NE(shown.find("[p1]"), std::string::npos);

    // A smaller pool drops entries and counts only what it keeps.
    g_config.max_damage_popup = 3;
    add_damage_popup("x", 0, {255, 255, 255, 255});
    EXPECT_EQ(damage_popups_in_use(), 3);

    g_config.max_damage_popup = 0;
    add_damage_popup("none", 0, {255, 255, 255, 255});
    EXPECT_EQ(damage_popups_in_use(), 0);
    clear_damage_popups();
    EXPECT_EQ(damage_popups_in_use(), 0);

    // A slot outside the character table is refused.
    g_config.max_damage_popup = 10;
    add_damage_popup("bad", 245, {255, 255, 255, 255});
    add_damage_popup("bad", -1, {255, 255, 255, 255});
    EXPECT_EQ(damage_popups_in_use(), 0);
}

TEST_F(HudTest, EmotionIconSitsRightOfTheCell)
{
    cdata[3].emotion_icon = 4;
    draw_emo(cdata[3], 100, 50);
    EXPECT_EQ(screen.calls, (std::vector<std::string>{"gmode 2 255", "indexed emotion_icons 116 50 4"}));
}

// Beside a character on the last column of an 800-pixel view (its cell runs
// under the right edge) and above one on the top row, the icon keeps its
// place past the window's edges.
TEST_F(HudTest, EmotionIconKeepsItsPlacePastTheWindowsEdges)
{
    cdata[3].emotion_icon = 4;
    draw_emo(cdata[3], windoww - 20, -30);
    EXPECT_EQ(screen.calls.back(), "indexed emotion_icons " + std::to_string(windoww - 4) + " -30 4");
}

} // namespace

// The bar has room for 12 half-width columns of the map's name beside a
// floor label, 16 without: a longer name is cut at the last character
// boundary that keeps it within them.
TEST(HudPlaceName, ALongNameIsCutToItsColumns)
{
    struct Case
    {
        const char* name;
        int limit;
        const char* shown;
    };
    for (const auto& c : {Case{"Abyssal Forest", 12, "Abyssal Fore"}, Case{"Abyssal Forest", 16, "Abyssal Forest"},
                          Case{"North Tyris", 12, "North Tyris"}, Case{"Lesimas Dungeon", 12, "Lesimas Dung"},
                          Case{"深淵の森の奥地", 12, "深淵の森の奥"}, Case{"深淵の森の奥", 12, "深淵の森の奥"},
                          Case{"深淵の森の奥地", 11, "深淵の森の"}})
    {
        const auto shown = quarn::hud_place_name(c.name, c.limit);
        EXPECT_EQ(shown, c.shown) << c.name << " in " << c.limit;
        EXPECT_LE(quarn::strlen_u(shown), c.limit) << c.name;
    }
}
