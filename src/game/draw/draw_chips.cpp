/*
 * Fills the chip tables and picture pages from the databases, and draws map tiles from them. A
 * record with its own file is loaded at once; the others gather in a list of rectangles, which is
 * then taken from a shared sheet in one call. Once the map pages are filled, tinted copies are
 * reserved for them. Drawing a tile takes its place from a cache of the current atlas, or looks it
 * up by key when the cache does not cover it, and copies from the tinted page.
 */
#include <algorithm>
#include <utility>
#include <string>
#include <vector>

#include "app/filesystem.hpp"
#include "app/log.hpp"
#include "database/chip_db.hpp"
#include "database/portrait_db.hpp"
#include "game/map/chip_data.hpp"
#include "game/draw/draw.hpp"
#include "game/draw/draw_map_chip_sheets.hpp"
#include "ui/draw_pic_loader.hpp"
#include "game/draw/draw_tinted_buffers.hpp"
#include "game/map/map_data.hpp"
#include "game/state/variables.hpp"
#include "media/hsp_routines.hpp"
#include "media/surface.hpp"

namespace quarn
{

namespace
{

// Files the chip's own picture, or queues its sheet rectangle.
template <typename Record>
void add_picture(
    const PictureKey& key,
    const Record& record,
    PicLoader::PageType type,
    PicLoader::Sources& sources)
{
    if (record.filepath)
        loader.load(*record.filepath, key, type);
    else
        sources[key] = record.rect;
}

template <typename Chip>
void store_in_table(std::vector<Chip>& table, int legacy_id, const Chip& chip)
{
    // The caller must turn away negative numbers, as the cast would make them huge indexes.
    // Storing number 1000 in a table of 925 entries grows it to 1001, with 925 to 999 left as
    // default chips.
    const auto index = static_cast<std::size_t>(legacy_id);
    if (index >= table.size())
        table.resize(index + 1);
    table[index] = chip;
}

void warn_without_number(const char* kind, data::InstanceId id)
{
    log::warn("draw") << "The " << kind << " " << id
                      << " has no legacy id: its picture is loaded, but no chip number shows it";
}

} // namespace

void initialize_item_chips(const ItemChipDB& db)
{
    PicLoader::Sources sources;
    for (const auto& [id, record] : db.storage)
    {
        if (record.legacy_id < 0)
            warn_without_number("item chip", id);
        else
            store_in_table(item_chips, record.legacy_id, record.chip);
        add_picture(record.chip.key, record, PicLoader::PageType::item, sources);
    }
    loader.add_predefined_extents(filesystem::dirs::graphic() / "item.bmp", sources, PicLoader::PageType::item);
}

void initialize_chara_chips(const CharaChipDB& db)
{
    PicLoader::Sources sources;
    for (const auto& [id, record] : db.storage)
    {
        if (record.legacy_id < 0)
            warn_without_number("character chip", id);
        else
            store_in_table(chara_chips, record.legacy_id, record.chip);
        add_picture(record.chip.key, record, PicLoader::PageType::chara, sources);
    }
    loader.add_predefined_extents(
        filesystem::dirs::graphic() / "character.bmp", sources, PicLoader::PageType::chara);
}

void initialize_portraits(const PortraitDB& db)
{
    PicLoader::Sources sources;
    // Portraits have no number table; they are found by key alone.
    for (const auto& [id, record] : db.storage)
        add_picture(record.key, record, PicLoader::PageType::portrait, sources);
    loader.add_predefined_extents(
        filesystem::dirs::graphic() / "face1.bmp", sources, PicLoader::PageType::portrait);
}

void initialize_map_chips(const MapChipDB& db)
{
    initialize_map_chips(db, filesystem::dirs::graphic());
}

void initialize_map_chips(const MapChipDB& db, const boost::filesystem::path& sheet_folder)
{
    // A table filled now, from these records, takes the place of one kept
    // for the first read.
    chip_data.drop_pending_build();
    tinted_buffers.clear();

    // Chips without a number have no place in the tables; their pictures
    // are filed all the same.
    std::vector<const MapChip*> unnumbered;
    for (const auto& [id, record] : db.storage)
    {
        if (!chip_data.has_atlas(record.atlas))
        {
            log::warn("draw") << "The map chip " << id << " names atlas " << record.atlas
                              << ", which has no chip table: it is left out";
            continue;
        }
        if (record.legacy_id < 0)
        {
            warn_without_number("map chip", id);
            unnumbered.push_back(&record);
            continue;
        }
        // When two records claim the same atlas and number, the later one in storage order wins.
        // Pictures are filed from the table below, so only the winner's is filed.
        chip_data.at(record.atlas)[record.legacy_id] = record;
    }

    for (int atlas = 0; atlas <= 2; ++atlas)
    {
        PicLoader::Sources floors;
        PicLoader::Sources feats;
        const auto add = [&](const MapChip& chip) {
            const auto type = chip.is_feat ? PicLoader::PageType::feat : PicLoader::PageType::map;
            add_picture(chip.key, chip, type, chip.is_feat ? feats : floors);
        };
        // Entries that no record filled have no picture: looking up their
        // empty key finds nothing, so they draw nothing.
        for (const auto& [number, chip] : std::as_const(chip_data).at(atlas))
        {
            if (!chip.key.empty())
                add(chip);
        }
        for (const auto* chip : unnumbered)
        {
            if (chip->atlas == atlas)
                add(*chip);
        }
        // One sheet holds both kinds.
        const auto sheet = sheet_folder / ("map" + std::to_string(atlas) + ".bmp");
        loader.add_predefined_extents(sheet, floors, PicLoader::PageType::map);
        loader.add_predefined_extents(sheet, feats, PicLoader::PageType::feat);
    }

    // Reserved last, when the pages of all three atlases exist: `draw_map_tile` draws nothing from
    // a page without a tinted copy. The earlier copies were dropped at the start.
    for (const int page : loader.get_buffers_of_type(PicLoader::PageType::map))
        tinted_buffers.reserve_tinted_buffer(page);
    for (const int page : loader.get_buffers_of_type(PicLoader::PageType::feat))
        tinted_buffers.reserve_tinted_buffer(page);
}

namespace
{

// The pictures of the current atlas's chips and the pages that hold them,
// found when the map chips are prepared, so that drawing a tile needs no
// look-up by name. They are found again only when the atlas, its chips or
// the pictures' pages changed: every map entry prepares the chips (and the
// world map's making prepares them once more), mostly with all three as
// they were.
int cached_atlas = -1;
std::uint64_t cached_chips_stamp = 0;
std::uint64_t cached_loader_changes = 0;
std::vector<std::optional<Extent>> cached_tiles;
std::vector<int> cached_pages;

} // namespace

void draw_cache_map_tiles(int atlas)
{
    if (cached_atlas == atlas && cached_chips_stamp == chip_data.stamp() && cached_loader_changes == loader.changes())
        return;
    // Emptied first, so that an atlas without a chip table leaves an empty page list rather than
    // the previous atlas's.
    draw_forget_map_tiles();
    if (!chip_data.has_atlas(atlas))
        return;
    const auto& table = std::as_const(chip_data).at(atlas);
    for (const auto& [chip, record] : table)
    {
        const auto found = loader.find(record.key);
        if (found && !record.key.empty() && std::find(cached_pages.begin(), cached_pages.end(), found->buffer) == cached_pages.end())
            cached_pages.push_back(found->buffer);
        // A negative number cannot index the vector, but the page of its picture is already
        // listed.
        if (chip < 0)
            continue;
        // Numbers may come in any order and with gaps: chip 5 coming first makes six entries, with
        // 0 to 4 empty.
        if (static_cast<std::size_t>(chip) >= cached_tiles.size())
            cached_tiles.resize(static_cast<std::size_t>(chip) + 1);
        cached_tiles[static_cast<std::size_t>(chip)] = found;
    }
    cached_atlas = atlas;
    cached_chips_stamp = chip_data.stamp();
    cached_loader_changes = loader.changes();
}

const std::vector<int>& draw_pages_of_atlas(int atlas)
{
    // The list is the cache's own, so a later call for another atlas changes it under the caller's
    // reference. Asking for an atlas other than the current map's also displaces that map's tiles,
    // and `draw_map_tile` then looks them up by key.
    draw_cache_map_tiles(atlas);
    return cached_pages;
}

void draw_forget_map_tiles()
{
    // Atlas -1 alone makes the next request for a real atlas fill the cache again, so the two
    // stamps can stay.
    cached_atlas = -1;
    cached_tiles.clear();
    cached_pages.clear();
}

void draw_map_tile(int chip, int x, int y, int src_width, int src_height, int dst_width, int dst_height, int frame)
{
    // Declared outside the branches because `e` points into it after a look-up by key.
    std::optional<Extent> found;
    const Extent* e = nullptr;
    // Only the atlas is compared here, not the stamps. That check belongs to
    // `draw_cache_map_tiles`, so changed chips or pages reach this path only after it runs again.
    if (cached_atlas == map_data.atlas_number && chip >= 0 &&
        static_cast<std::size_t>(chip) < cached_tiles.size())
    {
        // An entry without a value is a chip already known to have no picture, so it is not looked
        // up again.
        const auto& cached = cached_tiles[static_cast<std::size_t>(chip)];
        if (!cached)
            return;
        e = &*cached;
    }
    else
    {
        found = loader.find(chip_data[chip].key);
        if (!found)
            return;
        e = &*found;
    }
    const auto source = tinted_buffers.tinted_buffer_of(e->buffer);
    if (!source)
        return;
    // Frames lie side by side and are stepped by `src_width`: frame 2 at 48 pixels starts 96
    // pixels right of the first.
    gcopy(*source, e->x + frame * src_width, e->y, src_width, src_height, x, y, dst_width, dst_height);
}

void draw_map_tile(int chip, int x, int y, int frame)
{
    draw_map_tile(chip, x, y, inf_tiles, inf_tiles, inf_tiles, inf_tiles, frame);
}

void draw_map_tile(int chip, int x, int y, int width, int height, int frame)
{
    // One size serves as source and destination, so nothing is stretched.
    draw_map_tile(chip, x, y, width, height, width, height, frame);
}

} // namespace quarn
