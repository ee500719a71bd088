#include <optional>
#include <string>
#include <utility>

#include <boost/filesystem/operations.hpp>

#include "app/filesystem.hpp"
#include "app/random.hpp"
#include "database/item_db.hpp"
#include "game/chara/character.hpp"
#include "game/draw/draw.hpp"
#include "game/draw/draw_pcpic_ways.hpp"
#include "game/draw/draw_seams.hpp"
#include "game/draw/draw_tint.hpp"
#include "game/item/item_ops.hpp"
#include "game/state/game_data.hpp"
#include "game/state/variables.hpp"
#include "media/hsp.hpp"
#include "media/hsp_routines.hpp"
#include "media/surface.hpp"

namespace quarn
{

namespace detail
{
bool pcpic_long_way_only = false;
} // namespace detail

namespace
{

constexpr int sheet_width = 384;
constexpr int sheet_height = 198;
constexpr int frame_column = 128;
constexpr int scratch_column = 256;
constexpr int part_width = 128;

// Part numbers of `pcc`.
namespace part
{
constexpr std::size_t hair = 1;
constexpr std::size_t chest = 2;
constexpr std::size_t leg = 3;
constexpr std::size_t mantle = 4;
constexpr std::size_t belt = 5;
constexpr std::size_t part6 = 6;
constexpr std::size_t pants = 7;
constexpr std::size_t glove = 8;
constexpr std::size_t cloth = 9;
constexpr std::size_t subhair = 10;
constexpr std::size_t etc1 = 11;
constexpr std::size_t etc2 = 12;
constexpr std::size_t etc3 = 13;
constexpr std::size_t eye = 14;
constexpr std::size_t body = 15;
constexpr std::size_t ride = 16;
constexpr std::size_t hide_chest = 20;
constexpr std::size_t hide_leg = 21;
constexpr std::size_t hide_belt = 22;
constexpr std::size_t hide_glove = 23;
constexpr std::size_t hide_mantle = 24;
} // namespace part

// The sheet's two columns right of the sprite, as drawing part after part
// through them leaves them: the loading column holds the last part file
// read, the scratch column its pixels with the transparent ones cleared.
// A part drawn the short way (see draw_part) leaves them to be written
// once, before a part drawn the long way or at the end.
struct Columns
{
    std::optional<snail::Surface> loaded;
    std::optional<snail::Surface> cleared;
};

void write_columns(int sheet, Columns& columns)
{
    if (!columns.loaded)
        return;
    snail::hsp::put_pixels(sheet, *columns.loaded, 0, 0, part_width, sheet_height, frame_column, 0);
    snail::hsp::put_pixels(sheet, *columns.cleared, 0, 0, part_width, sheet_height, scratch_column, 0);
    columns = {};
}

// The buffer a part is put into to be laid over the sprite: past the
// scratch buffer of the character chips.
int part_buffer()
{
    return chara_chip_scratch_buffer() + 1;
}

// Loads one part file and lays it, tinted by its colour, over the composed
// sprite. A missing file is skipped.
//
// The long way loads the file into the sheet's loading column, copies it
// (blended) into the cleared scratch column, and copies that, tinted and
// blended, over the sprite; each copy within the sheet goes through the
// scratch texture and changes the render target twice. A part of the
// sheet's height whose pixels are all transparent or opaque comes out the
// same the short way: a blended copy onto cleared pixels leaves the opaque
// ones as they are and the transparent ones cleared, so the scratch column
// would hold the file's pixels with the transparent ones cleared, and a
// copy of those, tinted and blended, is laid straight over the sprite from
// a buffer of their own; the two columns are written once for the last
// part.
void draw_part(int sheet, std::size_t slot, Columns& columns, std::size_t part, const char* prefix)
{
    const int value = pcc(part, slot);
    const auto file = filesystem::dirs::graphic() / ("pcc_" + std::string(prefix) + std::to_string(value % 1000) + ".bmp");
    boost::system::error_code ec;
    if (!boost::filesystem::exists(file, ec))
        return;

    auto pixels = read_picture(file);
    if (!detail::pcpic_long_way_only && pixels.width() == part_width && pixels.height() == sheet_height)
    {
        if (auto cleared = snail::cleared_where_transparent(pixels))
        {
            const int buffer = part_buffer();
            if (snail::hsp::buffer_size(buffer) != std::pair{part_width, sheet_height})
                snail::hsp::buffer_deferred(buffer, part_width, sheet_height);
            snail::hsp::put_pixels(buffer, *cleared, 0, 0, part_width, sheet_height, 0, 0);
            // As the long way leaves the draw colour and the blend mode.
            boxf(scratch_column, 0, part_width, sheet_height, {0, 0, 0, 0});
            gmode(2, 255);
            tint_by_color_index(buffer, value / 1000);
            gcopy(buffer, 0, 0, part_width, sheet_height, 0, 0);
            reset_tint(buffer);
            columns.loaded = std::move(pixels);
            columns.cleared = std::move(cleared);
            return;
        }
    }

    write_columns(sheet, columns);
    picload(file, frame_column, 0, false);
    boxf(scratch_column, 0, part_width, sheet_height, {0, 0, 0, 0});
    gmode(2, 255);
    gcopy(sheet, frame_column, 0, part_width, sheet_height, scratch_column, 0);

    tint_by_color_index(sheet, value / 1000);
    gcopy(sheet, scratch_column, 0, part_width, sheet_height, 0, 0);
    reset_tint(sheet);
}

} // namespace

void create_pcpic(Character& chara, bool refresh_equipment)
{
    const auto slot = static_cast<std::size_t>(chara.index);
    const int sheet = pcpic_buffer(chara.index);

    buffer(sheet, sheet_width, sheet_height);
    boxf();

    if (pcc(part::body, slot) == 0)
    {
        pcc(part::body, slot) = chara.sex + 1;
        pcc(part::eye, slot) = chara.sex + 7;
        pcc(part::hair, slot) = rnd(21) * 1000 + 2;
        pcc(part::cloth, slot) = rnd(21) * 1000 + 1;
        pcc(part::pants, slot) = rnd(21) * 1000 + 1;
        pcc(part::ride, slot) = 1;
    }

    if (refresh_equipment)
    {
        for (const auto cleared : {part::mantle, part::chest, part::part6, part::leg, part::glove, part::belt})
            pcc(cleared, slot) = 0;
        for (const auto& equipment_slot : chara.equipment_slots)
        {
            if (!equipment_slot.equipment)
                continue;
            const auto& item = *equipment_slot.equipment.unwrap();
            const ItemData* kind = the_item_db[static_cast<int>(item.id)];
            int appearance = kind ? kind->appearance : 0;
            if (appearance == 0)
                appearance = 1;
            const int value = appearance + item.color * 1000;
            switch (iequiploc(item))
            {
            case 3: pcc(part::mantle, slot) = value; break;
            case 4: pcc(part::chest, slot) = value; break;
            case 7: pcc(part::glove, slot) = value; break;
            case 8: pcc(part::belt, slot) = value; break;
            case 9: pcc(part::leg, slot) = value; break;
            default: break;
            }
        }
    }

    pcc(part::subhair, slot) = pcc(part::hair, slot) / 1000 * 1000 + pcc(part::subhair, slot) % 1000;
    pcc(part::eye, slot) = pcc(part::body, slot) / 1000 * 1000 + pcc(part::eye, slot) % 1000;

    const bool riding = chara.index == 0 && game_data.mount != 0;
    const bool mounted = riding && pcc(part::ride, slot) != 0;
    const bool show_mantle = refresh_equipment && pcc(part::hide_mantle, slot) == 0;
    Columns columns;

    if (show_mantle)
        draw_part(sheet, slot, columns, part::mantle, "mantle_");
    draw_part(sheet, slot, columns, part::hair, "hairbk_");
    if (mounted)
        draw_part(sheet, slot, columns, part::ride, "ridebk_");
    else
        draw_part(sheet, slot, columns, part::body, "body_");
    draw_part(sheet, slot, columns, part::eye, "eye_");
    if (!mounted)
        draw_part(sheet, slot, columns, part::pants, "pants_");
    draw_part(sheet, slot, columns, part::cloth, "cloth_");
    if (refresh_equipment)
    {
        if (pcc(part::hide_chest, slot) == 0)
            draw_part(sheet, slot, columns, part::chest, "chest_");
        if (!mounted && pcc(part::hide_leg, slot) == 0)
            draw_part(sheet, slot, columns, part::leg, "leg_");
        if (pcc(part::hide_belt, slot) == 0)
            draw_part(sheet, slot, columns, part::belt, "belt_");
        if (pcc(part::hide_glove, slot) == 0)
            draw_part(sheet, slot, columns, part::glove, "glove_");
    }
    if (riding)
        draw_part(sheet, slot, columns, part::ride, "ride_");
    if (show_mantle)
        draw_part(sheet, slot, columns, part::mantle, "mantlebk_");
    draw_part(sheet, slot, columns, part::hair, "hair_");
    draw_part(sheet, slot, columns, part::subhair, "subhair_");
    draw_part(sheet, slot, columns, part::etc1, "etc_");
    draw_part(sheet, slot, columns, part::etc2, "etc_");
    draw_part(sheet, slot, columns, part::etc3, "etc_");
    write_columns(sheet, columns);

    gsel(0);
}

} // namespace quarn
