#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <boost/filesystem/path.hpp>

#include "app/filesystem.hpp"
#include "app/fileutil.hpp"
#include "app/random.hpp"
#include "database/item_db.hpp"
#include "game/chara/character.hpp"
#include "game/draw/draw.hpp"
#include "game/draw/draw_pcpic_ways.hpp"
#include "game/draw/draw_seams.hpp"
#include "ui/draw_tint.hpp"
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

// One part file laid over the sprite, with its tint (the colour row's
// channels) and what tells whether the file changed.
struct LaidPart
{
    boost::filesystem::path file;
    int value;
    std::array<int, 3> tint;
    fileutil::FileFacts facts;

    bool operator==(const LaidPart&) const = default;
};

// Slot `slot`'s part `part` as the file of `prefix` and its colour; nothing
// when the file is missing (the layer is skipped).
std::optional<LaidPart> part_to_lay(std::size_t slot, std::size_t part, const char* prefix)
{
    const int value = pcc(part, slot);
    auto file = filesystem::dirs::graphic() / ("pcc_" + std::string(prefix) + std::to_string(value % 1000) + ".bmp");
    const auto facts = fileutil::file_facts(file);
    if (!facts)
        return std::nullopt;
    const auto row = static_cast<std::size_t>(std::max(value / 1000, 0));
    return LaidPart{std::move(file), value, {c_col(0, row), c_col(1, row), c_col(2, row)}, *facts};
}

// Lays one part file, tinted by its colour, over the composed sprite.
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
void draw_part(int sheet, Columns& columns, const LaidPart& laid)
{
    auto pixels = read_picture(laid.file);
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
            tint_by_color_index(buffer, laid.value / 1000);
            gcopy(buffer, 0, 0, part_width, sheet_height, 0, 0);
            reset_tint(buffer);
            columns.loaded = std::move(pixels);
            columns.cleared = std::move(cleared);
            return;
        }
    }

    write_columns(sheet, columns);
    picload(laid.file, frame_column, 0, false);
    boxf(scratch_column, 0, part_width, sheet_height, {0, 0, 0, 0});
    gmode(2, 255);
    gcopy(sheet, frame_column, 0, part_width, sheet_height, scratch_column, 0);

    tint_by_color_index(sheet, laid.value / 1000);
    gcopy(sheet, scratch_column, 0, part_width, sheet_height, 0, 0);
    reset_tint(sheet);
}

// The sprite each sheet holds: its parts, and the sheet's write stamp once
// they were laid. While both hold, composing it again would give the same
// pixels (a load composes every party member's sprite).
struct Composed
{
    std::vector<LaidPart> parts;
    std::uint64_t stamp = 0;
};
std::unordered_map<int, Composed> composed_sprites;

} // namespace

void create_pcpic(Character& chara, bool refresh_equipment)
{
    const auto slot = static_cast<std::size_t>(chara.index);
    const int sheet = pcpic_buffer(chara.index);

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
    std::vector<LaidPart> parts;
    const auto lay = [&](std::size_t part, const char* prefix) {
        if (auto laid = part_to_lay(slot, part, prefix))
            parts.push_back(std::move(*laid));
    };
    if (show_mantle)
        lay(part::mantle, "mantle_");
    lay(part::hair, "hairbk_");
    if (mounted)
        lay(part::ride, "ridebk_");
    else
        lay(part::body, "body_");
    lay(part::eye, "eye_");
    if (!mounted)
        lay(part::pants, "pants_");
    lay(part::cloth, "cloth_");
    if (refresh_equipment)
    {
        if (pcc(part::hide_chest, slot) == 0)
            lay(part::chest, "chest_");
        if (!mounted && pcc(part::hide_leg, slot) == 0)
            lay(part::leg, "leg_");
        if (pcc(part::hide_belt, slot) == 0)
            lay(part::belt, "belt_");
        if (pcc(part::hide_glove, slot) == 0)
            lay(part::glove, "glove_");
    }
    if (riding)
        lay(part::ride, "ride_");
    if (show_mantle)
        lay(part::mantle, "mantlebk_");
    lay(part::hair, "hair_");
    lay(part::subhair, "subhair_");
    lay(part::etc1, "etc_");
    lay(part::etc2, "etc_");
    lay(part::etc3, "etc_");

    auto& made = composed_sprites[sheet];
    if (!detail::pcpic_long_way_only && !parts.empty() && parts == made.parts && made.stamp != 0 &&
        snail::hsp::write_stamp(sheet) == made.stamp &&
        snail::hsp::buffer_size(sheet) == std::pair{sheet_width, sheet_height})
    {
        // The sheet holds this sprite: only the drawing state is left as
        // laying the last part leaves it (the sheet selected, the draw
        // colour and blend mode of clearing the scratch column, then the
        // sheet's copy mode).
        gsel(sheet);
        boxf(scratch_column, 0, 0, 0, {0, 0, 0, 0});
        gmode(2, 255);
        gsel(0);
        made.stamp = snail::hsp::write_stamp(sheet);
        return;
    }

    buffer(sheet, sheet_width, sheet_height);
    boxf();
    Columns columns;
    for (const auto& laid : parts)
        draw_part(sheet, columns, laid);
    write_columns(sheet, columns);

    gsel(0);
    made = {std::move(parts), snail::hsp::write_stamp(sheet)};
}

} // namespace quarn
