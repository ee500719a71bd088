/*
 * Converts the three kinds of chip definitions into records with a source rectangle, a picture key
 * and an optional picture file. Position and file come from the shared picture source reader,
 * while the sizes are worked out from the tile size and the frame, tall and offset fields. The
 * tile size is read from inf_tiles during conversion, so it must have its final value before the
 * first record is made.
 */
#include "database/chip_db.hpp"

#include "database/base_database_impl.hpp"
#include "database/picture_source.hpp"
#include "legacy/globals.hpp"

namespace quarn
{

template class data::BaseDatabase<MapChipDB>;
template class data::BaseDatabaseWithLegacyIdTable<MapChipDB>;
template class data::BaseDatabase<ItemChipDB>;
template class data::BaseDatabaseWithLegacyIdTable<ItemChipDB>;
template class data::BaseDatabase<CharaChipDB>;
template class data::BaseDatabaseWithLegacyIdTable<CharaChipDB>;

namespace
{

/// "<prototype>#<id>".
PictureKey picture_key(const std::string& prototype, const std::string& id)
{
    // The prototype in front keeps an item chip and a character chip of the same id apart.
    return PictureKey{prototype + "#" + id};
}

} // namespace

MapChip MapChipDB::convert(const lua::ConfigTable& data, const std::string& id)
{
    MapChip chip;
    chip.legacy_id = data.optional_or<int>("legacy_id", -1);
    chip.atlas = data.required<int>("atlas");
    chip.is_feat = data.optional_or<bool>("is_feat", false);
    chip.kind = data.optional_or<int>("kind", 0);
    chip.kind2 = data.optional_or<int>("kind2", 0);
    chip.wall_kind = data.optional_or<int>("wall_kind", 0);
    chip.anime_frame = data.optional_or<int>("anime_frame", 0);
    chip.offset_top = data.optional_or<int>("offset_top", 0);
    chip.offset_bottom = data.optional_or<int>("offset_bottom", 0);
    chip.effect = data.optional_or<int>("effect", 0);
    const auto source = data::read_picture_source(data, id);

    const int tile = inf_tiles;
    chip.id = data::InstanceId{id};
    chip.key = picture_key(prototype_id(), id);
    // The frames lie side by side. With a tile of 48, 3 frames and a bottom offset of 16 the
    // rectangle is 144 wide and 64 high; with 0 frames it is 48 wide. The fifth value stays at one
    // tile however many frames there are.
    chip.rect = Extent{
        source.x,
        source.y,
        chip.anime_frame > 0 ? tile * chip.anime_frame : tile,
        tile + chip.offset_bottom,
        tile,
        0};
    chip.filepath = source.file;
    return chip;
}

ItemChipData ItemChipDB::convert(const lua::ConfigTable& data, const std::string& id)
{
    const int legacy_id = data.optional_or<int>("legacy_id", -1);
    const bool tall = data.optional_or<bool>("tall", false);
    const int offset_y = data.optional_or<int>("offset_y", 0);
    const int stack_height = data.optional_or<int>("stack_height", 8);
    const int shadow = data.optional_or<int>("shadow", 40);
    const int animation = data.optional_or<int>("animation", 0);
    const auto source = data::read_picture_source(data, id);

    const int tile = inf_tiles;
    const auto key = picture_key(prototype_id(), id);
    // A tall picture is two tiles high and its offset grows by one tile: with a tile of 48 and an
    // offset of 4, the height is 96 and the stored offset 52. An animation of 0 and one of 1 both
    // give a single tile of width.
    return ItemChipData{
        data::InstanceId{id},
        legacy_id,
        Extent{source.x, source.y, animation > 0 ? tile * animation : tile, tall ? tile * 2 : tile, tile, 0},
        ItemChip{key, offset_y + (tall ? tile : 0), stack_height, shadow, animation},
        source.file};
}

CharaChipData CharaChipDB::convert(const lua::ConfigTable& data, const std::string& id)
{
    const int legacy_id = data.optional_or<int>("legacy_id", -1);
    const bool tall = data.optional_or<bool>("tall", false);
    const int offset_y = data.optional_or<int>("offset_y", 16);
    const auto source = data::read_picture_source(data, id);

    const int tile = inf_tiles;
    const auto key = picture_key(prototype_id(), id);
    // Same tall rule as for items, but without frames, and the offset defaults to 16: with a tile
    // of 48, a tall character without its own offset gets 64, a normal one 16.
    return CharaChipData{
        data::InstanceId{id},
        legacy_id,
        Extent{source.x, source.y, tile, tall ? tile * 2 : tile, tile, 0},
        CharaChip{key, offset_y + (tall ? tile : 0)},
        source.file};
}

} // namespace quarn
