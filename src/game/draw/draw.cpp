#include "game/draw/draw.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

#include "app/fileutil.hpp"
#include "game/map/chip_data.hpp"
#include "database/asset_db.hpp"
#include "ui/draw_asset.hpp"
#include "ui/draw_pic_loader.hpp"
#include "game/draw/draw_seams.hpp"
#include "game/map/map_data.hpp"
#include "game/draw/draw_tinted_buffers.hpp"
#include "game/mapgen/mapgen.hpp"
#include "game/mef/mef.hpp"
#include "game/state/game_data.hpp"
#include "media/hsp.hpp"
#include "media/hsp_routines.hpp"

namespace quarn
{

TintedBuffers tinted_buffers;

namespace
{

// The map sheet as last put into its buffer: the file (its path, size and
// time of writing) and the buffer's write stamp, noted once another buffer
// is selected. While they hold, the buffer still has the sheet's pixels,
// and entering a map does not put them there again (1584 x 1200 pixels).
struct MapSheetNote
{
    std::uint64_t stamp = 0;
    std::string file;
    fileutil::FileFacts facts;
};
MapSheetNote map_sheet_note;

// The note the map sheet would have now (its stamp left 0); an empty note
// when the file cannot be told.
MapSheetNote map_sheet_facts(const AssetData& sheet)
{
    MapSheetNote note;
    if (!sheet.file)
        return note;
    if (const auto facts = fileutil::file_facts(*sheet.file))
    {
        note.file = sheet.file->string();
        note.facts = *facts;
    }
    return note;
}

} // namespace

void draw_clear_loaded_chips()
{
    draw_forget_map_tiles();
    loader.clear();
}

int map_darkness(bool outdoors, int hour, int weather, int area)
{
    int d = 5;
    if (!outdoors)
        return d;
    // The hourly tick tints the map before the new day carries its hour
    // into the date: an hour of 24 is midnight, not the daylight of an hour
    // that no row names.
    if (hour >= 24)
        hour %= 24;
    if (hour >= 0 && hour <= 3)
        d = 110;
    else if (hour >= 4 && hour <= 11)
        d = 10;
    else if (hour >= 12 && hour <= 16)
        d = 1;
    else if (hour >= 17 && hour <= 20)
        d = 20 * hour - 340;
    else if (hour >= 21 && hour <= 23)
        d = 10 * hour - 130;
    if (weather == 3)
        d = std::max(d, 40);
    if (weather == 4)
        d = std::max(d, 65);
    if (area == 33 && (hour < 7 || hour > 16))
        d += 35;
    return d;
}


void draw_prepare_map_chips()
{
    const auto& header = map_data;
    map_tileset(header.tileset);

    const int d = map_darkness(header.indoors_flag == 2, game_data.date.hour, game_data.weather, game_data.current_map);
    const auto v = static_cast<std::uint8_t>(255 - d);
    const snail::Color color{v, v, v, 255};

    // The copy mode belongs to the buffer drawn into, so it is set on each
    // tinted copy: a copy keeps the faint mode of the feature pass below
    // and would otherwise blend the new light over the old one.
    const auto select_copy_with_mode = [](int page, int mode, int alpha) {
        if (const auto copy = tinted_buffers.tinted_buffer_of(page))
            gsel(*copy);
        gmode(mode, alpha);
    };

    // Only the pages that hold chips of this map's atlas are drawn from
    // here; the others are tinted when a map that uses them is entered, so
    // their copies are not even made before.
    const auto used = draw_pages_of_atlas(header.atlas_number);
    const auto is_used = [&used](int page) { return std::find(used.begin(), used.end(), page) != used.end(); };

    // A tint in a colour other than the one recorded always reports a
    // change, and the recorded one is transparent: any map page at all
    // makes the features follow.
    // A copy still holding its page in this light, untouched since, is not
    // drawn again: entering a map in the light of the last one, or leaving
    // a map for one of another atlas and coming back, redraws nothing. A
    // page keeps copies in two lights (the town's and the dungeon's).
    constexpr int floor_recipe = 1;
    constexpr int feature_recipe = 2;
    std::vector<std::pair<int, int>> lit;
    bool drew = false;
    const auto map_pages = loader.get_buffers_of_type(PicLoader::PageType::map);
    bool changed = !map_pages.empty();
    for (const int page : map_pages)
    {
        if (!is_used(page))
            continue;
        if (tinted_buffers.use_light(page, color, floor_recipe))
            continue;
        select_copy_with_mode(page, 0, 255);
        tinted_buffers.tint(page, color, false);
        lit.emplace_back(page, floor_recipe);
        drew = true;
    }
    if (changed)
    {
        for (const int page : loader.get_buffers_of_type(PicLoader::PageType::feat))
        {
            if (!is_used(page))
                continue;
            if (tinted_buffers.use_light(page, color, feature_recipe))
                continue;
            select_copy_with_mode(page, 0, 255);
            tinted_buffers.tint(page, color, false);
            // The untinted page laid faintly over its dark copy keeps
            // features a little brighter than the floor.
            gmode(2, 30);
            tinted_buffers.tint(page, {255, 255, 255, 255}, true);
            lit.emplace_back(page, feature_recipe);
            drew = true;
        }
    }
    // The copy mode of the last copy drawn; with none drawn, of whatever
    // buffer is selected, as when there are no pages.
    if (drew || used.empty())
        gmode(0, 255);
    // The file's facts are taken before it is read: a file written after
    // that is read again at the next entry.
    const auto& sheet = get_image_info("map");
    auto facts = map_sheet_facts(sheet);
    const bool sheet_in_place = !facts.file.empty() && map_sheet_note.stamp != 0 &&
        snail::hsp::write_stamp(sheet.window_id) == map_sheet_note.stamp && facts.file == map_sheet_note.file &&
        facts.facts == map_sheet_note.facts;
    if (!sheet_in_place)
        asset_load("map");
    gsel(0);
    gmode(2, 255);
    if (!facts.file.empty())
        facts.stamp = snail::hsp::write_stamp(sheet.window_id);
    map_sheet_note = facts;
    // Noted with buffer 0 selected, so that no copy or page is drawn into
    // after its stamp is read.
    for (const auto& [page, recipe] : lit)
        tinted_buffers.note_light(page, color, recipe);
    draw_cache_map_tiles(header.atlas_number);
}

void initialize_all_chips()
{
    initialize_mef();
    // The map pages' tinted copies and the map sheet are made when a map is
    // entered: before that, no map is drawn.
}

} // namespace quarn
