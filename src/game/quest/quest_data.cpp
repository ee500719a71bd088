// The quest records, their legacy grid and the steps of the quests'
// neighbours.

#include <stdexcept>
#include <string>

#include "game/state/game_data.hpp"
#include "game/item/item_create.hpp"
#include "game/map/area_data.hpp"
#include "game/quest/quest.hpp"
#include "game/state/variables.hpp"
#include "text/message.hpp"

namespace quarn
{

QuestData quest_data;

// The numbers are the columns of the legacy grid. Packing and unpacking both go through this
// switch, so renumbering a case would make grids written earlier load into the wrong fields. An
// index outside 0 to 15 throws.
std::int32_t& Quest::field(int i)
{
    switch (i)
    {
    case 0: return client_index;
    case 1: return client_area;
    case 2: return offer_expiry;
    case 3: return type;
    case 4: return escort_kind;
    case 5: return difficulty;
    case 6: return reward_gold;
    case 7: return reward_item_kind;
    case 8: return progress;
    case 9: return deadline_days;
    case 10: return target_index;
    case 11: return target_item;
    case 12: return target_value;
    case 13: return current_value;
    case 14: return group;
    case 15: return pending_deliveries;
    default: break;
    }
    throw std::out_of_range{"quest field " + std::to_string(i)};
}

void Quest::pack_to(quarn_vector2<int>& grid, int n) const
{
    // field() is not const because it hands out a writable reference. The cast is only used to
    // read here.
    auto& self = const_cast<Quest&>(*this);
    auto& column = grid.row(static_cast<std::size_t>(n), field_count);
    for (int i = 0; i < field_count; ++i)
        column[static_cast<std::size_t>(i)] = self.field(i);
}

void Quest::unpack_from(quarn_vector2<int>& grid, int n)
{
    const auto& column = grid.row(static_cast<std::size_t>(n), field_count);
    for (int i = 0; i < field_count; ++i)
        field(i) = column[static_cast<std::size_t>(i)];
}

void Quest::clear()
{
    *this = Quest{};
}



Quest& QuestData::operator[](int index)
{
    // The limit is the capacity, max_quests, and not the number of existing quests, so records
    // beyond that number can still be reached.
    if (index < 0 || index >= max_quests)
        throw std::out_of_range{"quest index " + std::to_string(index)};
    return _quests[static_cast<std::size_t>(index)];
}

Quest& QuestData::immediate()
{
    return (*this)[game_data.executing_immediate_quest];
}

void QuestData::pack_to(quarn_vector2<int>& grid) const
{
    // Every record up to max_quests is written, used or not, so unpack_from can fill the whole
    // array from the same rows.
    for (int n = 0; n < max_quests; ++n)
        _quests[static_cast<std::size_t>(n)].pack_to(grid, n);
}

void QuestData::unpack_from(quarn_vector2<int>& grid)
{
    for (int n = 0; n < max_quests; ++n)
        _quests[static_cast<std::size_t>(n)].unpack_from(grid, n);
}

void QuestData::clear()
{
    for (auto& q : _quests)
        q.clear();
}



void clear_existing_quest_list()
{
    ++game_data.world_regenerate_count;
    qdata.allocate_and_clear(20, 500);
    allocate_and_clear_vector(qname, 500);
    // With the count at 0, loops over the existing quests, such as the deadline count, find
    // nothing to do.
    game_data.number_of_existing_quests = 0;
    initialize_adata();
}

int quest_now_hours()
{
    return game_data.date.hours();
}


} // namespace quarn
