/*
 * Draws the status display over the map: gauges, attributes, money, level, status labels, buffs,
 * clock, tracked skills and the allies' bars. render_hud() runs the steps in a fixed order, and
 * the helpers lean on it, because the copy mode and font set by one step stay in force for the
 * next. Most values are read from the player's character and `game_data` on each call. One step
 * also writes: render_tracked_skills() clears entries that no longer hold, before show_hp_bar()
 * counts them to find its place.
 */
#include "ui/hud.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "media/color_channels.hpp"
#include "config/config.hpp"
#include "database/ability_db.hpp"
#include "game/chara/character.hpp"
#include "game/draw/draw.hpp"
#include "game/state/game_data.hpp"
#include "game/map/area_data.hpp"
#include "game/map/map_data.hpp"
#include "game/state/vantor_data.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "lua_env/console.hpp"
#include "lua_env/lua_env.hpp"
#include "media/hsp_routines.hpp"
#include "text/look_texts.hpp"
#include "text/text_convert.hpp"
#include "ui/platform.hpp"
#include "ui/hud_internal.hpp"
#include "ui/map_view.hpp"
#include "ui/screen_layout.hpp"

namespace quarn
{

namespace
{

constexpr snail::Color white{255, 255, 255, 255};
constexpr snail::Color black{0, 0, 0, 255};

// The status labels' plates stack up from the lowest, at the left edge.
constexpr int status_label_plate_left = 8;
constexpr int status_label_spacing = 20;
// Top of the first plate; render_hud() moves up from here by the spacing for each further label.
int status_labels_bottom_plate_top()
{
    return inf_ver - 50;
}
// 50 pixels, or 80 where `en` is 1.
int status_label_plate_width()
{
    return 50 + 30 * en;
}

ui::Platform& c()
{
    return ui::platform();
}

void white_on_black(const std::string& text, int x, int y)
{
    bmes(text, x, y, white, black);
}

// The text cut to at most `limit` half-width columns.
std::string cut_to(const std::string& text, int limit)
{
    return strlen_u(text) <= limit ? text : fixtxt(text, limit);
}

// With `value` at 0 or below, the frame and the numbers are still drawn, but no bar.
void _render_hp_or_mp_bar(int value, int max, int x, int y, const std::string& bar, bool numbers)
{
    c().draw("hp_bar_frame", x, y);
    if (value > 0)
    {
        // A full gauge is 84 pixels: 50 of 100 gives 42. A value above the maximum may run on to
        // 100 pixels, so 150 of 100 gives 126, cut to 100. The inner max() avoids a division by
        // zero.
        const int w = std::min(100, value * 84 / std::max(max, 1));
        c().draw_bar(bar, x + 16, y + 5, w, 6, w);
    }
    if (numbers)
        white_on_black(std::to_string(value) + "(" + std::to_string(max) + ")", x + 20, y - 8);
}

void _render_gold_or_platinum(int amount, int x, int y, const std::string& icon, const std::string& unit)
{
    c().draw(icon, x, y);
    white_on_black(std::to_string(amount) + " " + unit, x + 28, y + 2);
}

// Same scale as the player's gauge, 120 pixels to its left and without numbers. The range test
// must come before `cdata` is indexed; a mount of 0 means there is none to show.
void render_mount_gauge()
{
    const int mount = game_data.mount;
    if (mount <= 0 || mount >= CData::max_chara)
        return;
    const auto& ch = cdata[mount];
    if (ch.state() != Character::State::alive)
        return;
    c().draw("hp_bar_frame", inf_hpx - 120, inf_hpy);
    if (ch.hp > 0)
    {
        const int w = std::min(100, ch.hp * 84 / std::max(ch.max_hp, 1));
        c().draw_bar("hud_hp_bar", inf_hpx - 104, inf_hpy + 5, w, 6, w);
    }
}

void render_attributes()
{
    const auto& pc = cdata.player();
    const int y = inf_bary + vfix + 2;
    for (int i = 0; i < 8; ++i)
    {
        // Columns are 47 apart. The last starts at inf_radarw + 495 and its strip is 28 wide, so
        // it ends before the speed column at 550.
        const int x = inf_radarw + 166 + 47 * i;
        c().draw_region("attributes_bar", x, y, 0, 0, 28, c().asset_size("attributes_bar").second);
        const bool weakened = pc.attr_adjs[static_cast<std::size_t>(i)] < 0;
        // Skills 10 to 17 run parallel to adjustments 0 to 7, so both use `i`. Red marks an
        // attribute with a negative adjustment.
        c().mes(x, y, std::to_string(pc.skills.level(10 + i)), weakened ? snail::Color{200, 0, 0, 255} : black);
    }
    const int speed_x = inf_radarw + 550;
    c().draw_region("attributes_bar", speed_x, y, 0, 0, 34, c().asset_size("attributes_bar").second);
    // Red when the speed is below its original value, green when above, black when equal.
    const snail::Color speed_colour = gspd < gspdorg ? snail::Color{200, 0, 0, 255}
        : gspd > gspdorg                             ? snail::Color{0, 120, 0, 255}
                                                     : black;
    c().mes(speed_x, y, std::to_string(gspd), speed_colour);
    const int defence_x = inf_radarw + 603;
    c().draw_region("attributes_bar", defence_x, y, 0, 0, 64, c().asset_size("attributes_bar").second);
    c().mes(defence_x, y, std::to_string(pc.dv) + "/" + std::to_string(pc.pv), black);
}

// The second number is the experience still missing: 1000 required and 400 gained at level 5 shows
// "Lv5/600".
void render_level()
{
    const auto& pc = cdata.player();
    c().draw("character_level_icon", 4, inf_ver - 16);
    white_on_black(
        "Lv" + std::to_string(pc.level) + "/" + std::to_string(pc.required_experience - pc.experience),
        32,
        inf_ver - 14);
}

// All four conditions must hold; the first is met when the player is at most 5 columns to the
// right of `scx`.
bool labels_see_through()
{
    const auto& pc = cdata.player();
    return pc.position.x - scx <= 5 && mode != 9 && map_data.type != 1 && pc.activity.type == 0;
}

// Takes the higher threshold first, and a value must exceed a threshold to count: with 59 and 29,
// a value of 29 gives 0, 30 gives 1 and 60 gives 2.
int level_of(int value, int second, int first)
{
    return value > second ? 2 : value > first ? 1 : 0;
}

// Only the dial and the date's frame; render_clock() puts the hands and texts on top later, so
// this has to run first.
void render_clock_frame()
{
    if (g_config.digital_clock)
        return;
    c().draw("clock", 0, inf_clocky);
    c().draw("date_label_frame", 78, inf_clocky + 8);
}

void render_buffs()
{
    const auto& pc = cdata.player();
    c().gmode(2, 180);
    const int x = windoww - 40;
    int y = inf_ver - 40;
    for (const auto& buff : pc.buffs)
    {
        // The first empty slot ends the list, so buffs must be packed at the front to be shown.
        if (buff.id == 0)
            break;
        c().draw_indexed("buff_icon", x, y, buff.id);
        const auto turns = std::to_string(buff.turns);
        // Black first, then white one pixel up and to the left, which gives the number a shadow.
        c().mes(x + 3, y + 19, turns, black);
        c().mes(x + 2, y + 18, turns, white);
        y -= 32;
    }
    // Ends both the buffs' own 180 and the 150 that see-through labels may have set, so the clock
    // is drawn at 255.
    c().gmode(2, 255);
}

void render_clock()
{
    // Each name covers four hours: hours 0 to 3 use entry 0, hour 13 uses entry 3.
    const auto& date = game_data.date;
    const auto time_and_weather = i18n::s.get_enum("core.ui.time", date.hour / 4) + " " +
        i18n::s.get_enum("core.ui.weather", game_data.weather);
    // This branch sets its own fonts and leaves the second one in force for the tracked skills.
    // The analogue branch sets none and writes in the font chosen for the attribute row.
    if (g_config.digital_clock)
    {
        c().font(16 - 2 * en, 0);
        white_on_black(
            i18n::s.get("core.ui.digital_clock.time", date.hour, date.minute, date.second),
            8,
            8);
        c().font(15 - 2 * en, 0);
        white_on_black(i18n::s.get("core.ui.digital_clock.date", date.year, date.month, date.day), 83, 8);
        white_on_black(time_and_weather, 159, 8);
        return;
    }
    // The hour hand turns 30 degrees an hour plus half the minutes, rounded down. Hours are not
    // reduced to twelve: 15:31 gives 450 + 15 = 465 degrees, the same direction as 105. The minute
    // hand is the same picture at half width.
    const auto [hand_w, hand_h] = c().asset_size("clock_hand");
    c().draw_rotated(
        "clock_hand", inf_clockarrowx, inf_clockarrowy, hand_w, hand_h, 30.0 * date.hour + date.minute / 2);
    c().draw_rotated("clock_hand", inf_clockarrowx, inf_clockarrowy, hand_w / 2, hand_h, 6.0 * date.minute);
    c().mes(
        117,
        inf_clocky + vfix + 17,
        std::to_string(date.year) + "/" + std::to_string(date.month) + "/" + std::to_string(date.day),
        black);
    white_on_black(time_and_weather, 126, inf_clocky + 35);
}

void render_tracked_skills()
{
    int row = 0;
    // Taken by reference, because entries that no longer hold are set to 0 in `game_data` itself.
    for (auto& entry : game_data.tracked_skills)
    {
        // An entry packs the character times 10000 plus the skill: 30154 is skill 154 of character
        // 3. A skill part of 0 is an empty slot, passed over without using up a row.
        const int skill = entry % 10000;
        if (skill == 0)
            continue;
        const int chara = entry / 10000;
        // Both parts are checked before they index anything, so a bad entry is dropped and not
        // looked up.
        if (chara < 0 || chara >= CData::max_chara || skill >= SkillData::ability_count || skill < 0)
        {
            entry = 0;
            continue;
        }
        // Someone other than the player who is not alive is removed for good, not just hidden; the
        // player's entries stay.
        if (chara != 0 && cdata[chara].state() != Character::State::alive)
        {
            entry = 0;
            continue;
        }
        const auto& ability = cdata[chara].skills[skill];
        const int y = inf_clocky + 107 + 16 * row;
        white_on_black(cut_to(the_ability_db.get_text(skill, "name"), 6), 16, y);
        // Adding 1000 and cutting off the first digit keeps the leading zeros: level 12 with
        // experience 5007 gives 1007, then "007", and shows "12.007".
        white_on_black(
            std::to_string(ability.base_level) + "." +
                std::to_string(1000 + ability.experience % 1000).substr(1),
            66,
            y);
        if (g_config.allow_enhanced_skill_tracking)
        {
            // Green above the upper bound, yellow above the lower one, red otherwise; a potential
            // equal to a bound falls in the lower band.
            const snail::Color colour = ability.potential > g_config.enhanced_skill_tracking_upperbound
                ? snail::Color{130, 255, 130, 255}
                : ability.potential > g_config.enhanced_skill_tracking_lowerbound ? snail::Color{255, 255, 130, 255}
                                                                                   : snail::Color{255, 130, 130, 255};
            bmes(std::to_string(ability.potential) + "%", 128, y, colour, black);
        }
        // Counted only for drawn skills, so skipped entries leave no gap.
        ++row;
    }
}

} // namespace



// Gathers the labels without drawing them. The order of the tests is the order on screen from the
// bottom up, since render_hud() stacks them upwards.
std::vector<StatusLabel> status_labels(const Character& pc)
{
    std::vector<StatusLabel> labels;
    const auto& s = i18n::s;
    auto add = [&](std::string text, snail::Color colour) { labels.push_back({std::move(text), colour}); };

    const int n = pc.nutrition;
    // Nutrition from 5000 to 9999 gives no label; hunger shows below that range and fullness above
    // it.
    if (const int k = n / 1000; k < 5 || k > 9)
    {
        // The text follows the thousands, fixed at 0 up to 999 and at 12 from 12000: 3500 gives
        // entry 3, 15000 gives 12. Below 5000 the colour is red, from 10000 it is black.
        const int level = n <= 999 ? 0 : n >= 12000 ? 12 : k;
        add(s.get_enum("core.status_ailment.name.hunger", level),
            n <= 999 ? snail::Color{250, 0, 0, 255} : n <= 9999 ? snail::Color{200, 0, 0, 255} : black);
    }
    if (pc.sick != 0)
        add(s.get_enum("core.status_ailment.name.sick", pc.sick > 29 ? 1 : 0), {80, 120, 0, 255});
    if (pc.poisoned != 0)
        add(s.get_enum("core.status_ailment.name.poison", pc.poisoned > 29 ? 1 : 0), {0, 150, 0, 255});
    if (pc.sleep != 0)
        add(s.get_enum("core.status_ailment.name.sleep", pc.sleep > 29 ? 1 : 0), {0, 50, 50, 255});
    if (pc.blinded != 0)
        add(s.get("core.status_ailment.name.blind"), {100, 100, 0, 255});
    if (pc.paralyzed != 0)
        add(s.get("core.status_ailment.name.paralyzed"), {0, 100, 100, 255});
    if (pc.choked != 0)
        add(s.get("core.status_ailment.name.choked"), {0, 100, 100, 255});
    if (pc.confused != 0)
        add(s.get("core.status_ailment.name.confused"), {100, 0, 100, 255});
    if (pc.fear != 0)
        add(s.get("core.status_ailment.name.fear"), {100, 0, 100, 255});
    if (pc.dimmed != 0)
        add(s.get_enum("core.status_ailment.name.dimmed", level_of(pc.dimmed, 59, 29)), {0, 100, 100, 255});
    if (pc.furious != 0)
        add(s.get_enum("core.status_ailment.name.angry", pc.furious > 29 ? 1 : 0), {150, 0, 0, 255});
    if (pc.bleeding != 0)
        add(s.get_enum("core.status_ailment.name.bleeding", level_of(pc.bleeding, 19, 9)), {150, 0, 0, 255});
    if (pc.insane != 0)
        add(s.get_enum("core.status_ailment.name.insane", level_of(pc.insane, 49, 24)), {150, 100, 0, 255});
    if (pc.drunk != 0)
        add(s.get("core.status_ailment.name.drunk"), {100, 0, 100, 255});
    if (pc.wet != 0)
        add(s.get("core.status_ailment.name.wet"), {0, 0, 160, 255});
    if (pc.gravity != 0)
        add(s.get("core.status_ailment.name.gravity"), {0, 80, 80, 255});
    // The label starts at 15 hours awake, moves to its second text at 30 and to its third at 50;
    // the colour changes at the same points.
    if (const int awake = game_data.continuous_active_hours; awake >= 15)
    {
        add(s.get_enum("core.status_ailment.name.sleepy", level_of(awake, 49, 29)),
            awake > 49 ? snail::Color{255, 0, 0, 255} : awake > 29 ? snail::Color{100, 100, 0, 255} : black);
    }
    if (pc.sp <= 49)
    {
        // Stamina of 25 to 49 gives entry 0, 0 to 24 entry 1, and below zero entry 2.
        add(s.get_enum("core.status_ailment.name.tired", pc.sp < 0 ? 2 : pc.sp < 25 ? 1 : 0),
            pc.sp < 0 ? snail::Color{120, 120, 0, 255}
                : pc.sp < 25 ? snail::Color{80, 80, 0, 255}
                             : snail::Color{60, 60, 0, 255});
    }
    if (pc.burden_state != 0)
    {
        // Equal green and blue that brighten with the load: state 3 gives 120. The remainder keeps
        // the value within a byte.
        const auto b = static_cast<std::uint8_t>((40 * pc.burden_state) % 256);
        add(s.get_enum("core.status_ailment.name.burden", pc.burden_state), {0, b, b, 255});
    }
    // Added last, so it sits on top of the stack.
    if (vantor_data.is_autodig_enabled)
        add(s.get("core.ui.autodig.mode"), black);
    return labels;
}

void render_hud()
{
    auto& pc = cdata.player();

    // 1. The usual copy mode and the gauges' font.
    c().gmode(2, 255);
    // Holds for both the player's gauges and the currency-free mount gauge, until the attribute
    // row picks its own font.
    c().font(12 - 2 * en, 1);

    // 2. and 3. The player's gauges and the mount's.
    _render_hp_or_mp_bar(pc.hp, pc.max_hp, inf_hpx, inf_hpy, "hud_hp_bar", true);
    _render_hp_or_mp_bar(pc.mp, pc.max_mp, inf_mpx, inf_mpy, "hud_mp_bar", true);
    render_mount_gauge();

    // 4. The attribute row.
    c().font(13 - 2 * en, 0);
    render_attributes();

    // 5. and 6. Money and level.
    _render_gold_or_platinum(pc.gold, windoww - 240, inf_ver - 16, "gold_coin", "gp");
    _render_gold_or_platinum(pc.platinum, windoww - 120, inf_ver - 16, "platinum_coin", "pp");
    render_level();

    // 7. The status labels, see-through when the player stands under them.
    if (labels_see_through())
        c().gmode(2, 150);
    int y = status_labels_bottom_plate_top();
    const int plate_width = status_label_plate_width();
    // With `inf_ver` at 600 the plates start at 550, 530, 510 and so on. Without labels nothing is
    // drawn.
    for (const auto& label : status_labels(pc))
    {
        c().draw_region(
            "status_ailment_bar",
            status_label_plate_left,
            y,
            0,
            0,
            plate_width,
            c().asset_size("status_ailment_bar").second);
        c().mes(14, y + vfix + 1, label.text, label.colour);
        y -= status_label_spacing;
    }

    // 8. The analogue clock's dial, in the labels' copy mode.
    render_clock_frame();

    // 9. The buffs.
    render_buffs();

    // 10. Clock and date.
    render_clock();

    // 11. The tracked skills.
    render_tracked_skills();

    // 12. The allies' HP bars.
    if (g_config.hp_bar_position != "hide")
        show_hp_bar(g_config.hp_bar_position == "left" ? HPBarSide::left : HPBarSide::right, inf_clocky);

    // 13. The damage popups.
    show_damage_popups();

    // 14. The Lua console's overlay.
    if (lua::lua)
        lua::lua->get_console().draw();
}

namespace
{

// Prepares the leash icon (item chip 631 in colour 2) at (0, 960) of
// buffer 1 and gives its display width and height; nothing when the chip
// has no picture.
std::optional<std::pair<int, int>> prepare_leash_icon()
{
    const auto extent = prepare_item_image(631, 2);
    if (!extent)
        return std::nullopt;
    // A frame width of 0 falls back to the full width of the picture.
    return std::pair{extent->frame_width != 0 ? extent->frame_width : extent->width, extent->height};
}

} // namespace

// Draws a row for each ally on whom the stethoscope flag is set, alive or dead; the side decides
// the edge to which names and bars are aligned.
void show_hp_bar(HPBarSide side, int y0)
{
    const bool right = side == HPBarSide::right;
    int base = right ? y0 + 20 : y0 + 136;
    if (!right)
    {
        // On the left the rows must clear the tracked skills, which take 16 pixels each: two of
        // them move the start from y0 + 136 to y0 + 168.
        for (const int entry : game_data.tracked_skills)
            if (entry % 10000 != 0)
                base += 16;
    }
    int k = 0;
    for (int i = CData::first_ally; i <= CData::last_ally; ++i)
    {
        const auto& ally = cdata[i];
        const bool alive = ally.state() == Character::State::alive;
        if (!(alive || ally.state() == Character::State::pet_dead) ||
            !ally.flag(CharaFlag::has_been_used_stethoscope))
            continue;
        const int y = base + 32 * k;
        // Counted before the dead are skipped below, so a dead ally's red name keeps a row of its
        // own.
        ++k;
        const int name_width = strlen_u(ally.basename);
        // Reckons 7 pixels to a half-width column, so on the right a name of 10 columns starts 70
        // pixels from the edge.
        const int x = right ? windoww - 7 * name_width : 16;
        bmes(ally.basename, x, y, alive ? white : snail::Color{255, 35, 35, 255}, black);
        if (!alive)
            continue;
        // Thirty steps of 3 pixels: 50 of 100 gives 15 steps, 45 pixels. A living ally keeps at
        // least one step, however low the HP.
        const int m = std::clamp(ally.hp * 30 / std::max(ally.max_hp, 1), 1, 30);
        const int bx = right ? windoww - 92 : 16;
        c().draw_bar("ally_health_bar", bx, y + 17, 3 * m, 9, m);
        if (!g_config.leash_icon || !ally.flag(CharaFlag::is_leashed))
            continue;
        // Prepared anew for each leashed ally, just before the copies below read it from buffer 1.
        const auto icon = prepare_leash_icon();
        if (!icon)
            continue;
        const auto [w, h] = *icon;
        // The icon goes beyond whichever reaches further in, name or bar. On the left, a 10-column
        // name ends at 86 and the bar at 106, so the icon starts at 106; a 20-column name moves it
        // to 156.
        const int ix = right ? std::min(x, bx) - w / 2 : std::max(16 + 7 * name_width, bx + 90);
        c().gcopy_stretched(1, 0, 960, w, h, ix, y, w / 2, h / 2);
        // The second copy falls on the same spot in mode 5; mode 2 is then restored for the next
        // ally's row.
        c().gmode(5, 255);
        c().gcopy_stretched(1, 0, 960, w, h, ix, y, w / 2, h / 2);
        c().gmode(2, 255);
    }
}

// Sets the copy mode itself, so it does not depend on what was drawn before, and leaves that mode
// in force.
void draw_emo(const Character& chara, int x, int y)
{
    c().gmode(2, 255);
    c().draw_indexed("emotion_icons", x + 16, y, chara.emotion_icon);
}

void add_damage_popup(const std::string& text, int character, int r, int g, int b, int a)
{
    // Packs the four channels into one colour and calls the overload that takes it, not this one
    // again.
    add_damage_popup(text, character, snail::clamped_color(r, g, b, a));
}

} // namespace quarn
