#pragma once

// The stored layout of every record that goes through the binary archive:
// one serialize function per record for both directions (see archive.hpp).
// Members are listed in file order; that order is the save format and must
// not change without a migration step. Only the save code includes this.

#include <cstdint>

#include "game/item/item.hpp"
#include "game/map/cell_data.hpp"
#include "saves/archive.hpp"
#include "game/state/vantor_data.hpp"

namespace quarn::serialization
{

template <typename Archive>
void serialize(Archive& ar, Position& p)
{
    ar.int32(p.x);
    ar.int32(p.y);
}



/// 16 + 31 * 4 + 4 bytes, then the enchantments.
template <typename Archive>
void serialize(Archive& ar, Item& item)
{
    ar.id(item.object_id);
    ar.int32(item.number);
    ar.int32(item.value);
    ar.int32(item.image);
    ar.enum32(item.id);
    ar.enum32(item.quality);
    serialize(ar, item.pos);
    ar.int32(item.weight);
    ar.enum32(item.identify_state);
    ar.int32(item.count);
    ar.int32(item.dice_x);
    ar.int32(item.dice_y);
    ar.int32(item.damage_bonus);
    ar.int32(item.hit_bonus);
    ar.int32(item.dv);
    ar.int32(item.pv);
    ar.int32(item.skill);
    ar.enum32(item.curse_state);
    ar.int32(item.body_part);
    ar.int32(item.function);
    ar.int32(item.enhancement);
    ar.int32(item.own_state);
    ar.int32(item.color);
    ar.int32(item.subname);
    ar.int32(item.material);
    ar.int32(item.param1);
    ar.int32(item.param2);
    ar.int32(item.param3);
    ar.int32(item.param4);
    ar.int32(item.identify_difficulty);
    ar.int32(item.turn);
    int flags = static_cast<int>(static_cast<std::uint32_t>(item.flags.to_ulong()));
    ar.int32(flags);
    if constexpr (Archive::is_reading)
    {
        item.flags = std::bitset<32>{static_cast<std::uint32_t>(flags)};
    }
    ar.vector(item.enchantments, 8, [](Archive& a, Enchantment& e) {
        a.int32(e.id);
        a.int32(e.power);
    });
}



/// 44 bytes.
template <typename Archive>
void serialize(Archive& ar, Cell& cell)
{
    ar.int32(cell.chip);
    ar.int32(cell.remembered_chip);
    ar.int32(cell.chara_plus_one);
    ar.uint64(cell.shown_items);
    ar.uint64(cell.remembered_items);
    ar.int32(cell.feat_word);
    ar.int32(cell.blood_frag);
    ar.int32(cell.mef_plus_one);
    ar.int32(cell.light);
}



/// Width, height, then the cells as a vector (count width * height).
template <typename Archive>
void serialize(Archive& ar, CellData& grid)
{
    int width = grid.width();
    int height = grid.height();
    ar.int32(width);
    ar.int32(height);
    if constexpr (Archive::is_reading)
    {
        if (width < 0 || height < 0 || width > 1000 || height > 1000)
        {
            throw binary::ArchiveError{
                "map size " + std::to_string(width) + " x " +
                std::to_string(height) + " is out of range"};
        }
        std::vector<Cell> cells;
        ar.vector(cells, Cell::serialized_size, [](Archive& a, Cell& c) {
            serialize(a, c);
        });
        if (cells.size() != static_cast<std::size_t>(width) * height)
        {
            throw binary::ArchiveError{
                std::to_string(cells.size()) + " cells for a map of " +
                std::to_string(width) + " x " + std::to_string(height)};
        }
        grid.init(width, height);
        grid.cells() = std::move(cells);
    }
    else
    {
        ar.vector(grid.cells(), Cell::serialized_size, [](Archive& a, Cell& c) {
            serialize(a, c);
        });
    }
}



template <typename Archive>
void serialize(Archive& ar, VantorData& data)
{
    ar.boolean(data.is_autodig_enabled);
}

} // namespace quarn::serialization
