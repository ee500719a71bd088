/*
 * Runs an interactive loop that repaints map cells with the chip held in `tile(0)`. The palette
 * and the right click choose that chip, and a left click lays it on the target cell
 * `tlocx`/`tlocy`. Single placements become commands in a history that lives as long as one
 * session, while the flood fill writes cells directly, so undo steps past it. The palette's chips
 * stay in `list(0)` and `listmax` for the whole session, so code called from the loop must leave
 * those rows alone.
 */
#include "game/mapeditor/mapeditor.hpp"

#include <algorithm>
#include <utility>

#include "config/config.hpp"
#include "game/audio/audio.hpp"
#include "game/building/building.hpp"
#include "game/chara/character.hpp"
#include "game/map/chip_data.hpp"
#include "game/draw/draw.hpp"
#include "game/state/game_data.hpp"
#include "game/magic/magic.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/map_data.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "input/input_prompts.hpp"
#include "media/hsp_routines.hpp"
#include "text/look_texts.hpp"
#include "text/message.hpp"
#include "ui/platform.hpp"
#include "ui/screen_update.hpp"

namespace quarn::mapeditor
{

namespace
{

// A mask, not a bit index: it is tested with `&` against a chip's effect.
constexpr int editor_blocking_bit = 4;
constexpr int editor_wall_effect = 438;
constexpr int palette_columns = 33;
constexpr int palette_rows = 20;
constexpr int last_palette_chip = 2771;

// Palette ordinals that are never offered.
constexpr std::pair<int, int> excluded_ordinals[] = {
    {15, 16}, {24, 30}, {92, 95}, {141, 141}, {169, 171}, {180, 180}, {182, 182}, {192, 192},
    {244, 258}, {292, 294}, {309, 324}, {327, 356}, {372, 375}, {400, 419}, {422, 422}, {431, 455},
};

// Both ends of a range are excluded too, so {141, 141} drops exactly one ordinal.
bool editor_is_excluded(int ordinal)
{
    return std::any_of(std::begin(excluded_ordinals), std::end(excluded_ordinals), [ordinal](const auto& r) {
        return ordinal >= r.first && ordinal <= r.second;
    });
}

// These are chip ids, not ordinals. Only ids accepted here can advance the ordinal in
// build_tile_palette, so widening a range shifts which later chips the excluded ordinals hit.
bool editor_offers_id(int id)
{
    return (id >= 0 && id <= 230) || (id >= 396 && id <= 428) || (id >= 462 && id <= 494) ||
        (id >= 561 && id <= 725);
}

// Null when the current atlas is not loaded or has no such id. Callers must test for it.
const MapChip* editor_chip(int id)
{
    if (!chip_data.has_atlas(map_data.atlas_number))
        return nullptr;
    const auto& table = std::as_const(chip_data).at(map_data.atlas_number);
    const auto found = table.find(id);
    return found == table.end() ? nullptr : &found->second;
}

// A chip without a record counts as not blocking, so place_tile writes it directly instead of
// going through the wall effect.
bool editor_blocks(int chip)
{
    const auto* c = editor_chip(chip);
    return c && (c->effect & editor_blocking_bit) != 0;
}

// Does no bounds check itself; the caller passes a cell inside the map.
void editor_set_chip(int x, int y, int chip)
{
    auto& cell = cell_data.at(x, y);
    cell.chip = chip;
    cell.remembered_chip = chip;
}

void editor_update_screen()
{
    screenupdate = -1;
    update_screen();
}

void editor_wait_released()
{
    wait_key_released();
}

// Waits for a choice among the entries, drawn at half tile size. With tiles of 48 pixels, m is 24
// and entry 35 is drawn at column 2, row 1, that is at (48, 24). Clicking an entry stores its chip
// in `tile(0)`; a click elsewhere leaves the palette open, and cancelling keeps the held chip. The
// lower bound of 1 on m keeps the cell size valid for palette_entry_at.
void editor_open_palette()
{
    const int m = std::max(inf_tiles / 2, 1);
    auto& c = ui::platform();
    // Bounded: a player who never clicks leaves when the window closes.
    for (int frame = 0; frame < 1'000'000; ++frame)
    {
        for (int n = 0; n < listmax && n < palette_columns * palette_rows; ++n)
        {
            const int chip = list(0, static_cast<std::size_t>(n));
            const int x = m * (n % palette_columns);
            const int y = m * (n / palette_columns);
            draw_map_tile(chip, x, y, inf_tiles, inf_tiles, m, m, 0);
            // Marks the chips that place_tile will raise as walls.
            if (editor_blocks(chip))
                c.boxl(x, y, m, m, {240, 230, 220, 255});
        }
        c.redraw();
        await(g_config.general_wait);
        const int buttons = stick();
        if (buttons == static_cast<int>(StickKey::mouse_left))
        {
            const int n = palette_entry_at(mousex, mousey, m, listmax);
            if (n != -1)
            {
                tile(0) = list(0, static_cast<std::size_t>(n));
                snd("core.ok1");
                house_board_update_screen();
                return;
            }
            snd("core.fail1");
        }
        else if (buttons == static_cast<int>(StickKey::mouse_right))
        {
            house_board_update_screen();
            return;
        }
        // Escape or Shift closes the palette as the right button does, so
        // the keyboard is never left without a way out.
        else if (InputContext::for_menu().check_for_command(KeyWaitDelay::menu) == "cancel")
        {
            house_board_update_screen();
            return;
        }
    }
}

void editor_draw_cursor()
{
    auto& c = ui::platform();
    // Map cell to window pixels: with tiles of 48, a scroll origin of 10 and a screen offset of 0,
    // column 12 starts at pixel 96.
    const int sx = (tlocx - scx) * inf_tiles + inf_screenx;
    const int sy = (tlocy - scy) * inf_tiles + inf_screeny;
    // The box is left out when it would reach into the bar at the bottom of the window.
    if (sy + inf_tiles <= windowh - inf_verh)
    {
        // Cuts the box at the window's sides: with 48 pixel tiles, sx = -10 gives x = 0 and a
        // width of 38, and a cell wholly outside gives a width of 0.
        const int x = std::clamp(sx, 0, windoww);
        const int w = std::clamp(sx + inf_tiles, 0, windoww) - x;
        c.gmode(5, 50);
        c.boxf(x, sy, w, inf_tiles, {127, 127, 255, 50});
        c.gmode(2, 255);
    }
    draw_map_tile(tile(0), windoww - 80, 20);
    txttargetnpc(tlocx, tlocy);
    c.redraw();
}

} // namespace



void PutTileCommand::redo()
{
    editor_set_chip(cell_x, cell_y, new_tile);
}

void PutTileCommand::undo()
{
    editor_set_chip(cell_x, cell_y, old_tile);
}

// The effect takes its arguments from shared variables, so the target, the chip and `efid` must
// all be set before the call. A redo from the history therefore also makes this command's chip the
// held one.
void CreateWallCommand::redo()
{
    tlocx = cell_x;
    tlocy = cell_y;
    tile(0) = new_tile;
    efid = editor_wall_effect;
    magic(cdata.player(), cdata.player());
}

void CreateWallCommand::undo()
{
    editor_set_chip(cell_x, cell_y, old_tile);
}

// `current` never exceeds the number of commands. With five commands of which two are undone,
// `current` is 3: entries 3 and 4 are erased, the new command lands at index 3 and `current`
// becomes 4.
void UndoHistory::push_and_execute_command(std::unique_ptr<AbstractCommand>&& command)
{
    commands.erase(commands.begin() + static_cast<std::ptrdiff_t>(current), commands.end());
    command->redo();
    commands.push_back(std::move(command));
    ++current;
}

void UndoHistory::undo()
{
    if (current == 0)
        return;
    commands[current - 1]->undo();
    --current;
}

// The entry at `current` is the one undone last, so commands come back in the order they were
// first run.
void UndoHistory::redo()
{
    if (current >= commands.size())
        return;
    commands[current]->redo();
    ++current;
}

void place_tile(UndoHistory& history, int x, int y, int chip)
{
    // Read before the command runs, because this is the chip that undo writes back.
    const int here = cell_data.at(x, y).chip;
    if (here == chip)
        return;
    // The blocking bit decides, not the chip's kind. The effect reports nothing back, so a wall it
    // refuses still takes a step in the history.
    if (editor_blocks(chip))
        history.push_and_execute_command(std::make_unique<CreateWallCommand>(x, y, here, chip));
    else
        history.push_and_execute_command(std::make_unique<PutTileCommand>(x, y, here, chip));
}

// Walks the ids upwards and numbers the accepted ones from 1. An offered chip with three frames at
// id 100 moves `id` to 102, so the loop goes on at 103.
std::vector<int> build_tile_palette(int home_scale)
{
    std::vector<int> palette;
    int ordinal = 0;
    for (int id = 0; id <= last_palette_chip; ++id)
    {
        if (!editor_offers_id(id))
            continue;
        const auto* chip = editor_chip(id);
        if (!chip || chip->kind == 1 || chip->kind == 2 || chip->kind2 == 5)
            continue;
        // Chips of kind 3 need a home scale of at least 4. They use up no ordinal of their own and
        // are tested with that of the last chip counted before them.
        if (chip->kind == 3)
        {
            if (home_scale < 4)
                continue;
        }
        else
        {
            ++ordinal;
        }
        if (editor_is_excluded(ordinal))
            continue;
        palette.push_back(id);
        // The frames of an animated chip follow it; a record without frames
        // (0 or below) skips nothing.
        if (chip->anime_frame > 1)
            id += chip->anime_frame - 1;
    }
    return palette;
}

// The inverse of the layout drawn by editor_open_palette: with cells of 24, a click at (50, 30) is
// column 2, row 1, so entry 2 + 33 = 35.
int palette_entry_at(int x, int y, int cell, int entries)
{
    // Division rounds toward zero, so without this test x = -5 would count as column 0. The test
    // on `cell` prevents a division by zero.
    if (x < 0 || y < 0 || cell <= 0)
        return -1;
    const int column = x / cell;
    // Without this, a click just right of the first row would give 33, which is the first entry of
    // the second row.
    if (column >= palette_columns)
        return -1;
    const int n = column + palette_columns * (y / cell);
    return n < entries ? n : -1;
}

// Uses its own stack instead of recursion, so a large area cannot exhaust the call stack. A cell
// may be pushed several times, but once painted it no longer holds `old_chip` and is dropped.
// Equal chips must return early: painted cells would still match and the loop would never end.
void fill_tile(int x, int y, int old_chip, int new_chip)
{
    if (x < 0 || y < 0 || old_chip == new_chip)
        return;
    const bool blocking = editor_blocks(new_chip);
    std::vector<std::pair<int, int>> pending{{x, y}};
    while (!pending.empty())
    {
        const auto [cx, cy] = pending.back();
        pending.pop_back();
        // Must come before the cell is read, since neighbours are pushed without a bounds check.
        if (cx < 0 || cy < 0 || cx >= map_data.width || cy >= map_data.height)
            continue;
        const auto& cell = cell_data.at(cx, cy);
        // A skipped cell pushes no neighbours, so a character in a corridor also stops a blocking
        // fill from passing through.
        if (cell.chip != old_chip || (blocking && cell.chara_plus_one != 0))
            continue;
        editor_set_chip(cx, cy, new_chip);
        pending.push_back({cx - 1, cy});
        pending.push_back({cx + 1, cy});
        pending.push_back({cx, cy - 1});
        pending.push_back({cx, cy + 1});
    }
}

// Direction keys move the player's own position during the session, so it is saved here and put
// back at the end, together with `homemapmode`.
void start_home_map_mode()
{
    auto& player = cdata.player();
    const Position kept = player.position;
    homemapmode = 1;
    UndoHistory history;

    const auto palette = build_tile_palette(game_data.home_scale);
    listmax = 0;
    for (const int chip : palette)
        list(0, static_cast<std::size_t>(listmax++)) = chip;

    Message::instance().linebreak();
    seams::print_message(i18n::s.get("core.building.home.design.help"));
    tlocinitx = player.position.x;
    tlocinity = player.position.y;
    tile(0) = 0;

    // Each cycle places at most one tile; the bound only guards a run that
    // never ends by itself.
    for (int cycle = 0; cycle < 10'000'000; ++cycle)
    {
        await(g_config.general_wait);
        tlocx = tlocinitx;
        tlocy = tlocinity;
        bool cancelled = false;
        for (;;)
        {
            editor_update_screen();
            editor_draw_cursor();
            std::string action = key_check();
            if (action == "enter")
            {
                snd("core.pop2");
                editor_open_palette();
                // Keeps the click that chose a chip from being read below as a placement.
                editor_wait_released();
                continue;
            }
            if (action == "switch_mode")
            {
                history.undo();
                continue;
            }
            if (action == "identify")
            {
                history.redo();
                continue;
            }
            const int buttons = stick(static_cast<int>(StickKey::mouse_left) | static_cast<int>(StickKey::mouse_right));
            if (buttons == static_cast<int>(StickKey::mouse_right))
            {
                // Kinds 1 and 2, which the palette leaves out, cannot be picked up from the map
                // either.
                const auto* under = editor_chip(cell_data.at(tlocx, tlocy).chip);
                if (under && (under->kind == 1 || under->kind == 2))
                    snd("core.fail1");
                else
                {
                    tile(0) = cell_data.at(tlocx, tlocy).chip;
                    snd("core.cursor1");
                }
                editor_wait_released();
                continue;
            }
            // The keyboard's "enter" was already used up above to open the palette, so from here
            // on the word means a left click.
            if (buttons == static_cast<int>(StickKey::mouse_left))
                action = "enter";
            // Mouse pixels to a cell of the view: mousex 130 with a screen offset of 0 and tiles
            // of 48 is column 2. The scroll origin is added below.
            const int column = std::clamp(mousex - inf_screenx, 0, windoww) / std::max(inf_tiles, 1);
            const int row = std::clamp(mousey - inf_screeny, 0, windowh - inf_verh) / std::max(inf_tiles, 1);
            if (key_direction(action))
            {
                player.position.x = std::clamp(player.position.x + kdx, 0, map_data.width - 1);
                player.position.y = std::clamp(player.position.y + kdy, 0, map_data.height - 1);
            }
            tlocx = std::clamp(scx + column, 0, map_data.width - 1);
            tlocy = std::clamp(scy + row, 0, map_data.height - 1);
            if (action == "enter")
            {
                tlocinitx = 0;
                tlocinity = 0;
                break;
            }
            if (action == "cancel")
            {
                tlocinitx = 0;
                tlocinity = 0;
                editor_update_screen();
                cancelled = true;
                break;
            }
        }
        if (cancelled)
            break;

        const int here = cell_data.at(tlocx, tlocy).chip;
        if (getkey(snail::Key::ctrl))
        {
            if (here != tile(0))
                fill_tile(tlocx, tlocy, here, tile(0));
        }
        else
        {
            place_tile(history, tlocx, tlocy, tile(0));
        }
        // The next cycle starts from these, so the cursor first reappears on the cell just
        // painted.
        tlocinitx = tlocx;
        tlocinity = tlocy;
    }

    homemapmode = 0;
    player.position = kept;
}

} // namespace quarn::mapeditor
