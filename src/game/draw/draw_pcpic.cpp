#include <string>

#include <boost/filesystem/operations.hpp>

#include "app/filesystem.hpp"
#include "app/random.hpp"
#include "database/item_db.hpp"
#include "game/chara/character.hpp"
#include "game/draw/draw.hpp"
#include "game/draw/draw_seams.hpp"
#include "game/draw/draw_tint.hpp"
#include "game/item/item_ops.hpp"
#include "game/state/game_data.hpp"
#include "game/state/variables.hpp"
#include "media/hsp_routines.hpp"

namespace quarn
{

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

// Loads one part file into the sheet's loading column and lays it, tinted
// by its colour, over the composed sprite. A missing file is skipped.
void draw_part(int sheet, std::size_t slot, std::size_t part, const char* prefix)
{
    const int value = pcc(part, slot);
    const auto file = filesystem::dirs::graphic() / ("pcc_" + std::string(prefix) + std::to_string(value % 1000) + ".bmp");
    boost::system::error_code ec;
    if (!boost::filesystem::exists(file, ec))
        return;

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

    if (show_mantle)
        draw_part(sheet, slot, part::mantle, "mantle_");
    draw_part(sheet, slot, part::hair, "hairbk_");
    if (mounted)
        draw_part(sheet, slot, part::ride, "ridebk_");
    else
        draw_part(sheet, slot, part::body, "body_");
    draw_part(sheet, slot, part::eye, "eye_");
    if (!mounted)
        draw_part(sheet, slot, part::pants, "pants_");
    draw_part(sheet, slot, part::cloth, "cloth_");
    if (refresh_equipment)
    {
        if (pcc(part::hide_chest, slot) == 0)
            draw_part(sheet, slot, part::chest, "chest_");
        if (!mounted && pcc(part::hide_leg, slot) == 0)
            draw_part(sheet, slot, part::leg, "leg_");
        if (pcc(part::hide_belt, slot) == 0)
            draw_part(sheet, slot, part::belt, "belt_");
        if (pcc(part::hide_glove, slot) == 0)
            draw_part(sheet, slot, part::glove, "glove_");
    }
    if (riding)
        draw_part(sheet, slot, part::ride, "ride_");
    if (show_mantle)
        draw_part(sheet, slot, part::mantle, "mantlebk_");
    draw_part(sheet, slot, part::hair, "hair_");
    draw_part(sheet, slot, part::subhair, "subhair_");
    draw_part(sheet, slot, part::etc1, "etc_");
    draw_part(sheet, slot, part::etc2, "etc_");
    draw_part(sheet, slot, part::etc3, "etc_");

    gsel(0);
}

} // namespace quarn
