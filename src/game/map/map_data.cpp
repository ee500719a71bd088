/*
 * Moves the map header to and from the flat `mdata` array. Packing and unpacking walk the same
 * pointer list, so the order of that list is the stored layout, and reordering it would misread
 * data packed before.
 */
#include "game/map/map_data.hpp"

#include <array>

namespace quarn
{

MapData map_data;

namespace
{

// The members in their `mdata` order.
template <typename Header>
auto members(Header& m)
{
    return std::array{
        &m.width,
        &m.height,
        &m.atlas_number,
        &m.next_regenerate_date,
        &m.stair_down_pos,
        &m.stair_up_pos,
        &m.type,
        &m.is_persistent,
        &m.default_ai_calm,
        &m.turn_cost,
        &m.max_crowd_density,
        &m.current_dungeon_level,
        &m.tileset,
        &m.bgm,
        &m.indoors_flag,
        &m.is_user_map,
        &m.next_restock_date,
        &m.regeneration_disabled,
        &m.max_item_count,
        &m.regenerate_count,
        &m.play_campfire_sound,
        &m.has_saved_mefs,
    };
}

// Stops the build when the list and `packed_count` differ in length; a wrong order still compiles.
static_assert(
    std::tuple_size_v<decltype(members(map_data))> == MapData::packed_count);

} // namespace

void MapData::clear()
{
    *this = MapData{};
}

void MapData::pack_to(quarn_vector1<int>& mdata) const
{
    // Touching index 21 first grows the array once, before the loop indexes it.
    mdata(packed_count - 1);
    std::size_t i = 0;
    for (const int* member : members(*this))
    {
        mdata(i++) = *member;
    }
}

void MapData::unpack_from(quarn_vector1<int>& mdata)
{
    mdata(packed_count - 1);
    std::size_t i = 0;
    for (int* member : members(*this))
    {
        *member = mdata(i++);
    }
}

} // namespace quarn
