/*
 * Paints the visible map back to front into the current drawing target: rows run top to bottom and
 * columns right to left, so tall or raised pictures overlap the row behind them. cell_draw stacks
 * the layers of a cell in a fixed order and hands items, characters and bars to the helpers above
 * it. Lights met on the way lower one darkness value for the whole view, so render_darkness can
 * run only after the loop, laying clouds and darkness over the result. The helpers share the
 * global gmode state, and the random generator is seeded from the animation turn until the pass
 * ends. The view pass must already have filled repw, reph, slight and mapsync.
 */
#include <utility>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/random.hpp"
#include "config/wizard.hpp"
#include "config/config.hpp"
#include "database/asset_db.hpp"
#include "game/item/item_verbs.hpp"
#include "game/chara/character.hpp"
#include "database/chip.hpp"
#include "game/map/chip_data.hpp"
#include "game/draw/draw.hpp"
#include "ui/draw_asset.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/fov.hpp"
#include "game/map/map_data.hpp"
#include "game/state/variables.hpp"
#include "media/hsp.hpp"
#include "media/hsp_routines.hpp"
#include "game/screen/hud.hpp"
#include "game/screen/map_view.hpp"

namespace quarn
{

namespace
{

// One kind of light source: its frames in "light", how much it flickers,
// how far it is raised, how much it lightens the darkness near the player,
// and whether it shines by day.
struct LightKind
{
    // A light is drawn with this frame plus a random 0 to frame_spread, and with an alpha of this
    // entry's alpha plus a random 0 to alpha_spread. Entry 1 thus shows frame 1 or 2 at an alpha
    // from 50 to 100.
    int frame;
    int frame_spread;
    int alpha;
    int y_offset;
    // Multiplied by 6 minus the distance to the player in cells and taken off the darkness of the
    // whole view, not of the light's own cell.
    int brightness;
    int alpha_spread;
    bool by_day;
};

// Indexed directly by a cell's light value. Entry 0 stands for no light and is not looked up, as
// cell_draw accepts 1 to 19; a new kind needs both the array size and that range test raised.
constexpr LightKind light_kinds[20] = {
    {0, 0, 0, 0, 0, 0, false},
    {1, 1, 50, 8, 8, 50, true},
    {1, 1, 70, 28, 8, 70, true},
    {3, 0, 100, 30, 8, 20, false},
    {3, 0, 80, 0, 6, 40, false},
    {11, 0, 140, 48, 10, 20, false},
    {5, 1, 170, 4, 2, 80, true},
    {9, 1, 30, 8, 2, 80, true},
    {9, 1, 30, 24, 2, 80, true},
    {7, 0, 35, 4, 1, 40, true},
    {7, 0, 35, 24, 1, 40, true},
    {8, 0, 120, 0, 15, 15, false},
    {4, 0, 50, 48, 5, 70, true},
    {4, 0, 50, 16, 5, 70, true},
    {0, 0, 140, 62, 10, 20, false},
    {11, 0, 100, 72, 10, 20, false},
    {9, 1, 30, 50, 5, 80, true},
    {12, 0, 100, 24, 3, 10, false},
    {12, 0, 20, 32, 2, 30, true},
    {13, 0, 70, 35, 3, 10, false},
};

constexpr int heap_chip = 363;
constexpr int blood_strip_y = 1152;
constexpr int blood_buffer = 5;

// A cloud's fixed place in map pixels, far from the origin; the place on screen is worked out anew
// on each pass from the player's position and the turn counter.
struct Cloud
{
    int x;
    int y;
    const char* asset;
};

std::vector<Cloud> clouds;
// Holds the animation turn of the last pass, scrturn / 5, not scrturn itself. Comparing it with
// the new turn lets map effects count down once a turn however often the view is redrawn.
int prev_scrturn = 0;
// Wizard mode shows every character's hit points; read once a pass.
bool wizard_view = false;

bool is_daytime()
{
    // Both ends count as day: hour 17 is still day up to its last minute, and night begins at 18.
    const int hour = game_data.date.hour;
    return hour >= 6 && hour <= 17;
}

bool fullscale()
{
    return g_config.pcc_graphic_scale == "fullscale";
}

bool is_dungeon_type(int type)
{
    return type >= 20 && type <= 23;
}

// `rnd(n + 1)` only when the spread is not 0, so that a steady light draws
// no random number.
int spread(int n)
{
    return n == 0 ? 0 : rnd(n + 1);
}

const MapChip& chip_of(int chip)
{
    return std::as_const(chip_data).at(map_data.atlas_number).at(chip);
}

const ItemChip& item_chip_of(int chip)
{
    return item_chips.at(static_cast<std::size_t>(chip));
}

// The figure of an own-sprite character (buffer 40 + slot) standing on
// ground; `bob` lifts the figure (not its shadow) while a fish pulls.
void draw_own_sprite(int slot, int x, int y, int frame, int direction, bool world_map, int bob = 0)
{
    // On the world map the figure is halved from 32 by 48 to 16 by 24 and the bob is ignored. In
    // each branch the faint alpha set for the shadow has to be put back to 255 before the figure
    // is copied, or the figure would be see-through too.
    if (world_map)
    {
        gmode(2, 85);
        draw_centered("character_shadow", x + 24, y + 27, 20, 10);
        gmode(2, 255);
        gcopy_c(pcpic_buffer(slot), frame, 48 * direction, 32, 48, x + 24, y + 14, 16, 24);
        return;
    }
    gmode(2, 110);
    draw("character_shadow", x + 8, y + 20);
    gmode(2, 255);
    if (fullscale())
    {
        gcopy_c(pcpic_buffer(slot), frame, 48 * direction, 32, 48, x + 24, y + 8 + bob, 32, 48);
    }
    else
    {
        gcopy_c(pcpic_buffer(slot), frame, 48 * direction, 32, 48, x + 24, y + 8 + bob, 24, 40);
    }
}

void draw_character_sprite_in_water(int slot, int x, int y, int frame, int direction)
{
    // The 48 rows of the sprite are cut at row 28: the upper 28 are drawn solid and the lower 20
    // at alpha 146, as if seen through water. At the smaller scale the parts become 24 and 16
    // high, which adds up to the same 40 as on land. No shadow is drawn.
    const int buffer = pcpic_buffer(slot);
    gmode(2, 255);
    if (fullscale())
    {
        gcopy_c(buffer, frame, 48 * direction, 32, 28, x + 24, y + 16, 32, 28);
    }
    else
    {
        gcopy_c(buffer, frame, 48 * direction, 32, 28, x + 24, y + 16, 24, 24);
    }
    gmode(2, 146);
    if (fullscale())
    {
        gcopy_c(buffer, frame, 48 * direction + 28, 32, 20, x + 24, y + 40, 32, 20);
    }
    else
    {
        gcopy_c(buffer, frame, 48 * direction + 28, 32, 20, x + 24, y + 36, 24, 16);
    }
}

void draw_one_item(int x, int y, int chip, int color, int chara, int lift, int t)
{
    // The copies below read the scratch area of buffer 1 at item_scratch_y, so this call has to
    // come first for each item. When there is no picture nothing is drawn, though draw_items still
    // raises the next item by this one's stack height.
    const auto img = chara != 0 ? prepare_item_image(chip, color, chara)
                                : prepare_item_image(chip, color);
    if (!img)
    {
        return;
    }
    const auto& info = item_chip_of(chip);
    if (map_data.type == 1)
    {
        gmode(2, 255);
        gcopy_c(1, 0, item_scratch_y, img->width, img->height,
                x + inf_tiles / 2, y + inf_tiles / 2 - lift / 2,
                inf_tiles / 2, inf_tiles / 2);
        return;
    }
    if (g_config.object_shadows && info.shadow != 0)
    {
        gmode(2, 80);
        // Pictures one cell high pass half their shadow value and others twice it: a value of 40
        // becomes 20 or 80. A one-cell picture raised by more than 23 pixels gets no shadow.
        const bool one_cell = img->height == inf_tiles;
        if (!(one_cell && info.offset_y > 23))
        {
            func_2(1, 0, item_scratch_y,
                   one_cell ? info.shadow / 2 : 2 * info.shadow,
                   img->width, img->height);
        }
        gmode(2, 255);
    }
    if (info.animation != 0)
    {
        // Frames lie side by side in the chip's own sheet, so the source moves right by one
        // picture width a turn. With 3 frames, turn 7 shows frame 1.
        gcopy(img->buffer, img->x + t % info.animation * img->width, img->y,
              img->width, img->height, x, y - info.offset_y - lift);
    }
    else
    {
        gcopy(1, 0, item_scratch_y, img->width, img->height, x, y - info.offset_y - lift);
    }
}

// The items of a cell: a heap of 1 to 4 chips when many lie there, else
// up to four ground slots from the bottom up.
void draw_items(int x, int y, std::uint64_t stacks, int t)
{
    // The top four bits are heap flags, and the highest one set decides the count: bit 60 draws
    // one heap chip, bit 63 four, each raised by the chip's stack height. A heap replaces the
    // single items, hence the return.
    for (int bit = 63; bit >= 60; --bit)
    {
        if (stacks & (std::uint64_t{1} << bit))
        {
            const int n = bit - 59;
            for (int i = 0; i < n; ++i)
            {
                draw_one_item(x, y, heap_chip, 0, 0, i * item_chip_of(heap_chip).stack_height, t);
            }
            return;
        }
    }
    int lift = 0;
    auto& ground = g_inv.ground();
    for (int field = 0; field < 4; ++field)
    {
        // The low 60 bits hold four fields of 15 bits, each a ground slot plus one, so a field of
        // 1 means slot 0. Zero ends the list, while a slot that is now empty is merely skipped and
        // adds no lift, since the remembered stack may name an item no longer there.
        const auto slot_plus_one = static_cast<int>((stacks >> (15 * field)) & 0x7FFF);
        if (slot_plus_one == 0)
        {
            break;
        }
        const auto& item = ground.slot(static_cast<std::size_t>(slot_plus_one - 1));
        if (!item)
        {
            continue;
        }
        const int image = item->image;
        // Cards and figures show the character picture their record holds.
        const int chara = image == 530 || image == 531 ? item->param1 : 0;
        draw_one_item(x, y, image, item->color, chara, lift, t);
        lift += item_chip_of(image).stack_height;
        if (image == 531)
        {
            // A figure of a character whose picture is 96 pixels high stands taller than its
            // chip's stack height tells, so whatever lies on it is raised by 44 more.
            if (const auto rect = draw_get_rect_chara(chara % 1000); rect && rect->height == 96)
            {
                lift += 44;
            }
        }
    }
}

// A chip character: its picture from the character sheet, tinted by its
// colour and raised by its chip's lift.
void draw_chip_character(const Character& ch, int x, int y, bool in_water, const map_view_seams::CharaLook& look)
{
    // The image number packs the chip in its last three digits and the colour above them, wrapped
    // at 30: 4123 is chip 123 in colour 4, and 31205 is chip 205 in colour 1.
    const int chip = ch.image % 1000;
    const auto rect = draw_get_rect_chara(chip);
    if (!rect)
    {
        return;
    }
    const int lift = chara_chips.at(static_cast<std::size_t>(chip)).offset_y;
    const int color = ch.image / 1000 % 30;
    // The colour table holds what to take away from each channel, so an entry of 0 leaves the
    // channel at full strength. The tint applies to the whole sheet and stays on until it is reset
    // after the figure is drawn; without that reset, later pictures from the same sheet would be
    // coloured too.
    const auto tint = [&] {
        set_color_mod(
            255 - (c_col(0, static_cast<std::size_t>(color)) & 0xFF),
            255 - (c_col(1, static_cast<std::size_t>(color)) & 0xFF),
            255 - (c_col(2, static_cast<std::size_t>(color)) & 0xFF),
            rect->buffer);
    };
    const bool world_map = map_data.type == 1;
    if (world_map)
    {
        gmode(2, 85);
        draw_centered("character_shadow", x + 24, y + 32, 20, 10);
        gmode(2, 255);
        tint();
        gcopy_c(rect->buffer, rect->x, rect->y, rect->width, rect->height,
                x + inf_tiles / 2, y + inf_tiles / 2 - lift / 4,
                rect->width / 2, rect->height / 2);
        if (look.emotion_icon != 0)
        {
            draw_emo(ch, x + 4, y - lift / 4 - 16);
        }
    }
    else if (in_water)
    {
        // In water the figure stands 16 pixels lower than on land and its last 16 rows are faint.
        // For a picture 48 high, the solid upper 32 rows start at y - lift + 16 and the faint rows
        // follow at y - lift + 48, so the two copies meet without a gap.
        tint();
        gmode(2, 100);
        gcopy(rect->buffer, rect->x, rect->y + rect->height - 16, rect->width, 16,
              x, y - lift + rect->height);
        gmode(2, 255);
        gcopy(rect->buffer, rect->x, rect->y, rect->width, rect->height - 16,
              x, y - lift + 16);
    }
    else
    {
        gmode(2, 110);
        draw("character_shadow", x + 8, y + 20);
        gmode(2, 255);
        tint();
        gcopy(rect->buffer, rect->x, rect->y, rect->width, rect->height, x, y - lift);
    }
    set_color_mod(255, 255, 255, rect->buffer);
    if (!world_map)
    {
        if (look.furious != 0)
        {
            draw("furious_icon", x + 12, y - 12 - lift);
        }
        if (look.emotion_icon != 0)
        {
            draw_emo(ch, x + 4, y - 16 - lift);
        }
    }
    if (ch.flags[985])
    {
        gcopy(1, 96, 768, 48, 48, x, y - 26);
    }
}

void draw_hp_bar(const Character& ch, int x, int y, const map_view_seams::CharaLook& look)
{
    if (!(ch.flags[966] || ch.index == game_data.last_attacked_character || wizard_view))
    {
        return;
    }
    // Guards the division below. The bar is at most 30 pixels, even for hit points above the
    // maximum, and whole-number division rounds down: 50 of 200 gives 7, while 1 of 40 gives 0 and
    // shows no bar.
    if (look.max_hp <= 0)
    {
        return;
    }
    const int fill = std::min(30 * look.hp / look.max_hp, 30);
    if (fill <= 0)
    {
        return;
    }
    if (look.is_player_or_ally)
    {
        if (map_data.type != 1)
        {
            draw_bar("hp_bar_ally", x + 9, y + 32, fill, 3, fill);
        }
    }
    else
    {
        draw_bar("hp_bar_other", x + 9, y + 32, fill, 3, fill);
    }
}

// The clouds over the world map: additive copies of whole pictures, each
// at its own alpha, drawn with the darkness as one batch (see
// render_darkness).
std::vector<snail::hsp::AddedCopy> cloud_copies()
{
    const auto& player = cdata.player();
    // The twelve clouds are placed once and kept for later passes. The first five share a row, the
    // next five lie 200 pixels lower and the last two 200 below those, each shifted by up to 99
    // pixels.
    if (clouds.empty())
    {
        for (int i = 0; i < 12; ++i)
        {
            const int x = 100000 + 200 * i + rnd(100);
            const int y = 100000 + 200 * (i / 5) + rnd(100);
            clouds.push_back({x, y, rnd(2) == 0 ? "cloud1" : "cloud2"});
        }
    }
    std::vector<snail::hsp::AddedCopy> copies;
    for (std::size_t n = 0; n < clouds.size(); ++n)
    {
        const int i = static_cast<int>(n);
        const auto& cloud = clouds[n];
        const auto& info = get_image_info(cloud.asset);
        const int w = info.width;
        const int h = info.height;
        // Depth sets how strongly a cloud answers the player's movement, drift how fast it moves
        // by itself. Cloud 0 shifts 2.5 pixels for each pixel walked and drifts 2 a turn; cloud
        // 11, with depth 95 and drift 270, moves about 1.05 and 0.37. Later clouds are also less
        // faint, from 7 up to 29.
        const int depth = 40 + 5 * i;
        const int drift = 50 + 20 * i;
        const int vy = 100 * (syfix + cloud.y - inf_tiles * player.position.y) / depth;
        // The remainder of a negative number is negative in C++, so the span is added and the
        // remainder taken again: -30 in a span of 700 becomes 670. The result is the cloud's foot,
        // which makes it slide in from above the view and wrap round after leaving at the bottom.
        const int m = ((vy % (h + inf_very)) + (h + inf_very)) % (h + inf_very);
        if (m - h >= inf_very)
        {
            continue;
        }
        // Cuts the picture at the view's lower edge. With h = 200, inf_very = 500 and m = 600 the
        // top is at 400, so 100 rows are left to draw.
        const int height = m > inf_very ? h + inf_very - m : h;
        const int vx = 100 * (sxfix + cloud.x - inf_tiles * player.position.x) / depth +
            100 * scrturn / drift;
        const int left = ((vx % (windoww + w)) + (windoww + w)) % (windoww + w) - w;
        copies.push_back({{info.window_id, info.x, info.y, w, height, left, m - h}, 7 + 2 * i});
    }
    return copies;
}

// A faint black box of a wall's shade. The shades are drawn as batches of
// boxes: in software drawing they are mixed into the screen's pixels, a few
// times quicker than SDL's blended fill, with the same pixels
// (snail::hsp::gdraw_all).
snail::hsp::Step shade(int x, int y, int width, int height, int alpha)
{
    return {{0, 0, 0, width, height, x, y}, true, {0, 0, 0, static_cast<std::uint8_t>(alpha)}};
}

// The darkness pieces of the whole view are drawn as one batch, after the
// additive copies `added` (the clouds): in software drawing that is
// several times quicker than copy by copy, with the same pixels
// (snail::hsp::gcopy_all).
void render_darkness(int darkness, int dx, int dy, const std::vector<snail::hsp::AddedCopy>& added)
{
    // Lights may have pushed the darkness very low, even below zero, so 25 is the least used here:
    // it gives alpha 32, and cells out of sight stay visibly darker. A darkness of 100 gives 130.
    const int alpha = static_cast<int>(std::max(darkness, 25) * 1.3);
    gmode(2, alpha);
    ShadowSheets sheets;
    std::vector<snail::hsp::Copy> copies;
    if (g_config.high_quality_shadows && scrollanime != 0)
    {
        // With scroll animation on, one more cell is covered on each side of the view, so that a
        // shifted picture leaves no bare strip at the edge. The loop therefore starts one cell to
        // the left and above, and reads slight at u + 1 where the branch without animation reads u
        // + 2.
        const bool shifted = scrollp > 3 || map_data.type == 20;
        const int ox = shifted ? dx - 48 : -48;
        const int oy = shifted ? dy - 48 : -48;
        for (int u = 0; u <= inf_screenw + 1; ++u)
        {
            for (int i = 0; i <= inf_screenh + 1; ++i)
            {
                const int y = inf_screeny + oy + i * inf_tiles;
                if (y > -inf_tiles && y < windowh - inf_verh)
                {
                    add_shadow_copies(
                        sheets,
                        slight(static_cast<std::size_t>(u + 1), static_cast<std::size_t>(i + 1)),
                        inf_screenx + ox + u * inf_tiles,
                        y,
                        copies);
                }
            }
        }
    }
    else if (g_config.high_quality_shadows)
    {
        const int sdx = scrollp > 3 ? dx : 0;
        const int sdy = scrollp > 3 ? dy : 0;
        for (int u = 0; u < inf_screenw; ++u)
        {
            for (int i = 0; i < inf_screenh; ++i)
            {
                add_shadow_copies(
                    sheets,
                    slight(static_cast<std::size_t>(u + 2), static_cast<std::size_t>(i + 2)),
                    inf_screenx + u * inf_tiles + sdx,
                    inf_screeny + i * inf_tiles + sdy,
                    copies);
            }
        }
    }
    else
    {
        for (int u = 0; u < inf_screenw; ++u)
        {
            for (int i = 0; i < inf_screenh; ++i)
            {
                // The simple mode puts one plain piece on each cell out of view and skips the
                // partial values below 1000, so the edge of sight is not softened.
                if (slight(static_cast<std::size_t>(u + 2), static_cast<std::size_t>(i + 2)) >= 1000)
                {
                    copies.push_back(
                        indexed_copy(sheets.edges(), inf_screenx + u * inf_tiles, inf_screeny + i * inf_tiles, 0, 0));
                }
            }
        }
    }
    // The batch is drawn with the mode and alpha in force at this call, so the gmode set at the
    // top must not be changed before it.
    snail::hsp::gcopy_all(copies, added);
    gmode(2, 255);
}

} // namespace



void cell_draw()
{
    const auto& player = cdata.player();
    const auto player_look = map_view_seams::chara_look(player);
    const int width = cell_data.width();
    const int height = cell_data.height();
    const bool world_map = map_data.type == 1;
    const int fog = tile_fog(0);
    wizard_view = debug_is_wizard();

    // Scroll shifts: the map moves while the view origin changes,
    // otherwise the player does.
    const int dy = scy != scybk ? syfix : 0;
    const int dx = scx != scxbk ? sxfix : 0;

    // The animation turn; the same five turns draw the same flicker.
    const int t = scrturn / 5;
    // Read before it is overwritten on the next line; the map-effect countdown needs the old
    // value.
    const int prev_t = prev_scrturn;
    prev_scrturn = t;
    // Seeding with the turn repeats the same random numbers while scrturn stays within one group
    // of five, such as 20 to 24. An extra random draw anywhere in the pass shifts the flicker of
    // whatever is drawn after it.
    detail::engine.seed(static_cast<std::uint64_t>(t));

    int darkness = game_data.view_light_level;
    if (player_torch_lit() && is_dungeon_type(map_data.type))
    {
        darkness -= 50;
    }
    const int glow = is_daytime() ? 35 : 50 + rnd(10);

    // The player is drawn at the leftmost column, the last one reached in a row. A negative syfix
    // puts the figure lower than its own cell, so drawing waits one row more, or the floor of the
    // row below would be painted over its feet. reph(3) is the row for the lower part of the spot
    // light.
    repw(2) = repw(1);
    reph(2) = player.position.y + (syfix < 0 ? 1 : 0);
    reph(3) = reph(2) + 1;
    // In these two cases the row after reph(2) lies off the map, where the loop paints fog and
    // moves on before it gets to the spot light. The lower part is therefore drawn together with
    // the upper one.
    if ((player.position.y == height - 2 && syfix < 0) ||
        (player.position.y == height - 1 && syfix > 0))
    {
        reph(3) = reph(2);
    }

    // The reverse of the test for dx and dy: on each axis either the map or the player takes the
    // scroll shift, not both.
    const int px = inf_screenx + (player.position.x - scx) * inf_tiles - (scx == scxbk ? sxfix : 0);
    int py = inf_screeny + (player.position.y - scy) * inf_tiles - (scy == scybk ? syfix : 0);
    int frame = 0;
    const bool player_alive = player.state() == Character::State::alive;

    for (int row = reph(1); row < reph(1) + reph(0); ++row)
    {
        const int y = inf_screeny + dy + (row - scy) * inf_tiles;
        if (y <= -inf_tiles || y >= windowh - inf_verh)
        {
            continue;
        }
        const bool row_on_map = row >= 0 && row < height;
        for (int col = repw(1) + repw(0) - 1; col >= repw(1); --col)
        {
            const int x = inf_screenx + dx + (col - scx) * inf_tiles;
            if (!row_on_map)
            {
                gmode(0, 255);
                draw_map_tile(fog, x, y, 0);
                continue;
            }

            // The player's spot light and figure, after the rest of its row.
            if (row == reph(3) && col == repw(2) && player_alive)
            {
                gmode(5, glow);
                draw_region("spot_light", px - 48, py + inf_tiles, 0, 96, 144, 48);
            }
            if (row == reph(2) && col == repw(2) && player_alive)
            {
                gmode(5, glow);
                draw_region("spot_light", px - 48, py - 48, 0, 0, 144, 96);
                if (py < windowh - 24 - inf_verh)
                {
                    // Four walking frames, 32 pixels apart, follow the player's turn count: turn 6
                    // gives 64. Activity type 7 holds the figure at the first frame.
                    frame = player.activity.type == 7 ? 0 : 32 * (player_look.turns % 4);
                    const bool in_water = cell_data.contains(player.position.x, player.position.y) &&
                        chip_data.for_cell(player.position.x, player.position.y).kind == 3;
                    if (world_map || !in_water)
                    {
                        int bob = 0;
                        if (!world_map && fishanime(0) == 3)
                        {
                            const int a = fishanime(1);
                            // Over eight steps the figure goes 0, -1, -4, -9 and then -9, -8, -5,
                            // 0: up ever faster and back down. The value is added to py afterwards
                            // so that the icons over the head move along.
                            bob = a % 8 <= 3 ? -(a % 4) * (a % 4) : (a % 4) * (a % 4) - 9;
                        }
                        draw_own_sprite(0, px, py, frame, player_look.direction, world_map, bob);
                        py += bob;
                    }
                    else
                    {
                        draw_character_sprite_in_water(0, px, py, frame, player_look.direction);
                    }
                    gmode(2, 255);
                }
                if (player_look.furious != 0)
                {
                    draw("furious_icon", px, py - 24);
                }
                if (player_look.emotion_icon != 0)
                {
                    draw_emo(player, px + 4, py - 32);
                }
            }

            // This test has to stay below the player's drawing, because the column that triggers
            // it may itself lie left of the window; skipping it earlier would lose the player.
            if (x <= -inf_tiles || x >= windoww)
            {
                continue;
            }
            if (col < 0 || col >= width)
            {
                gmode(0, 255);
                draw_map_tile(fog, x, y, 0);
                continue;
            }

            auto& cell = cell_data.at(col, row);
            const bool in_view =
                mapsync(static_cast<std::size_t>(col), static_cast<std::size_t>(row)) == msync;

            // 1. Floor; a wall above a known floor shows its front face.
            int floor = cell.remembered_chip;
            // The front face is the chip 33 places further on. It is used only if the cell below
            // is known and not such a wall itself; otherwise the wall shows its plain top. The
            // changed number also serves the wall shading in step 10.
            if (chip_of(floor).wall_kind == 2 && row < height - 1)
            {
                const int below = cell_data.at(col, row + 1).remembered_chip;
                if (chip_of(below).wall_kind != 2 && below != fog)
                {
                    floor += 33;
                }
            }
            const auto& floor_chip = chip_of(floor);
            int f = 0;
            if (floor_chip.anime_frame > 0)
            {
                // The step after the last frame goes back to the one before it, so three frames
                // run 0, 1, 2, 1 and start again.
                const int n = floor_chip.anime_frame;
                f = t % (n + 1);
                if (f == n)
                {
                    f = n - 2;
                }
            }
            gmode(0, 255);
            draw_map_tile(floor, x, y, f);
            gmode(2, 255);

            // 2. Blood and debris.
            if (cell.blood_frag != 0 && in_view)
            {
                // Two marks are packed in one number, drawn one over the other: 27 gives the tens
                // mark 2 and the units mark 7, which is shown as picture 6 because the units stop
                // there.
                const int b = cell.blood_frag;
                if (b >= 10)
                {
                    gcopy(blood_buffer, 288 + b / 10 * inf_tiles, blood_strip_y, inf_tiles, inf_tiles, x, y);
                }
                if (b % 10 != 0)
                {
                    gcopy(blood_buffer, std::min(b % 10, 6) * inf_tiles, blood_strip_y, inf_tiles, inf_tiles, x, y);
                }
            }

            // 3. Map-effect overlay.
            const auto ucol = static_cast<std::size_t>(col);
            const auto urow = static_cast<std::size_t>(row);
            if (efmap(1, ucol, urow) > 0 && in_view)
            {
                const auto k = static_cast<std::size_t>(efmap(0, ucol, urow));
                // efmap(1) is the time left, and it runs down only while the cell is drawn and in
                // view. Kinds with mefsubref(2) set to 1 fade with it, so 5 left gives alpha 90,
                // and are turned in steps of an eighth of a circle; the others keep alpha 150 and
                // use the time left to pick their frame.
                if (prev_t != t)
                {
                    --efmap(1, ucol, urow);
                }
                if (mefsubref(2, k) == 1)
                {
                    gmode(2, 30 + 12 * efmap(1, ucol, urow));
                    draw_indexed_rotated(
                        "mef_subref", x + 24, y + 24,
                        mefsubref(0, k) + efmap(3, ucol, urow), mefsubref(1, k),
                        efmap(2, ucol, urow) * 0.785);
                }
                else
                {
                    gmode(2, 150);
                    draw_indexed("mef_subref", x + 8, y + 8, mefsubref(0, k) + efmap(1, ucol, urow));
                }
                gmode(2, 255);
            }

            // 4. Feat, and on the world map the marks of random dungeons.
            if (cell.feat_word != 0 && cell.remembered_chip == cell.chip)
            {
                // The last three digits are the tile, with 0 and 999 drawing nothing, and the
                // digits from the sixth up give the area on the world map: 31205123 is tile 123
                // and area 312.
                const int w = cell.feat_word;
                const int tile = w % 1000;
                if (tile != 0 && tile != 999)
                {
                    const auto& feat_chip = chip_of(tile);
                    draw_map_tile(tile, x, y - feat_chip.offset_top, inf_tiles,
                                  inf_tiles + feat_chip.offset_bottom, 0);
                }
                if (world_map)
                {
                    const int index = w / 100000 % 100 + 100 * (w / 10000000);
                    const auto& area = area_data[index];
                    if (area.id == 8)
                    {
                        if (area.visited_deepest_level == area.deepest_level)
                            draw("conquered_dezoz_icon", x + 16, y - 16);
                        else if (area.visited_deepest_level != 0)
                            draw("invaded_dezoz_icon", x + 16, y - 16);
                    }
                }
            }

            // 5. Map-effect object.
            if (cell.mef_plus_one != 0 && in_view)
            {
                // The record number shifts the animation, so effects side by side need not move in
                // step. The value packs a chip in its last four digits and a colour above them:
                // 30125 is chip 125 in colour 3, which must go through the scratch area, while an
                // uncoloured chip is copied straight from its sheet.
                const int s = cell.mef_plus_one - 1;
                const int v = mef(1, static_cast<std::size_t>(s));
                const int chip = v % 10000;
                const auto& info = item_chip_of(chip);
                const int af = info.animation >= 1 ? (s + t) % info.animation : 0;
                if (v >= 10001)
                {
                    if (const auto img = prepare_item_image(chip, v / 10000))
                    {
                        gcopy(1, af * img->width, item_scratch_y, inf_tiles, img->height, x, y - info.offset_y);
                    }
                }
                else if (const auto rect = draw_get_rect_item(chip))
                {
                    gcopy(rect->buffer, rect->x + af * rect->width, rect->y, rect->width, rect->height,
                          x, y - info.offset_y);
                }
            }

            // 6. Items.
            if (cell.remembered_items != 0 && mode != 9)
            {
                draw_items(x, y, cell.remembered_items, t);
            }

            // 7. and 8. The character standing there and its HP bar.
            if (cell.chara_plus_one > 1)
            {
                // The cell stores the character's index plus one: 0 is nobody and 1 is the player,
                // who was already drawn with the scroll shift. Flag 6 hides a character unless the
                // player has flag 7 or the character is wet.
                const auto& ch = cdata[cell.chara_plus_one - 1];
                const bool visible = !ch.flags[6] || player.flags[7] ||
                    map_view_seams::chara_look(ch).wet != 0;
                if (is_in_fov(ch) && visible)
                {
                    const auto look = map_view_seams::chara_look(ch);
                    if (ch.flags[967])
                    {
                        if (!world_map && floor_chip.kind == 3)
                            draw_character_sprite_in_water(ch.index, x, y, frame, look.direction);
                        else
                            draw_own_sprite(ch.index, x, y, frame, look.direction, world_map);
                        gmode(2, 255);
                        if (look.furious != 0)
                            draw("furious_icon", x + 12, y - 28);
                        if (look.emotion_icon != 0)
                        {
                            draw_emo(ch, x + 4, y - 32);
                        }
                    }
                    else
                    {
                        draw_chip_character(ch, x, y, floor_chip.kind == 3, look);
                    }
                    draw_hp_bar(ch, x, y, look);
                }
            }

            // 9. Light.
            if (cell.light > 0 && cell.light < 20 && in_view)
            {
                const auto& light = light_kinds[cell.light];
                if (light.by_day || !is_daytime())
                {
                    const int ddx = player.position.x - col;
                    const int ddy = player.position.y - row;
                    // Capping the distance at 6 makes the factor below run out at zero, so a far
                    // light cannot darken the view. A light 3 columns and 4 rows away is at
                    // distance 5, and with brightness 8 it takes off 8.
                    const int d = std::min(static_cast<int>(std::sqrt(ddx * ddx + ddy * ddy)), 6);
                    darkness -= (6 - d) * light.brightness;
                    gmode(5, light.alpha + rnd(light.alpha_spread + 1));
                    draw_indexed("light", x, y - light.y_offset, light.frame + spread(light.frame_spread));
                }
            }

            // 10. Wall shading.
            const int wc = inf_tiles + std::min(x, 0) - std::max(x + inf_tiles - windoww, 0);
            if (floor_chip.wall_kind != 0)
            {
                gmode(0, 255);
                if (row > 0)
                {
                    const int above = cell_data.at(col, row - 1).remembered_chip;
                    // A wall with known open ground behind it gets a 12 pixel strip above its cell
                    // and a faint shade over that. Both lie on the row above, which is already
                    // painted; the test on y keeps the shade, 20 pixels up, inside the window.
                    if (chip_of(above).wall_kind != 2 && y >= 21 && above != fog)
                    {
                        draw_map_tile(floor, x, y - 12, wc, 12, 0);
                        snail::hsp::gdraw_all({shade(std::max(x, 0), y - 20, wc, 8, 25)});
                    }
                }
                gmode(2, 255);
            }
            else if (y >= 49 && row > 0 && floor != fog &&
                     chip_of(cell_data.at(col, row - 1).chip).wall_kind != 0)
            {
                // Open floor in front of a wall gets the wall's shadow in two bands, the upper 24
                // pixels a little darker than the 12 below them, so that it fades out.
                snail::hsp::gdraw_all({shade(std::max(x, 0), y, wc, 24, 16), shade(std::max(x, 0), y + 24, wc, 12, 12)});
            }
        }
    }

    render_darkness(darkness, dx, dy, world_map ? cloud_copies() : std::vector<snail::hsp::AddedCopy>{});
    // Ends the stretch of repeated random numbers; without it, code running after the drawing
    // would go on from the seed of the animation turn.
    randomize();
}

} // namespace quarn
