#include "saves/save_checks.hpp"

#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <string>

#include "game/chara/character.hpp"
#include "app/enums.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_data.hpp"
#include "game/quest/quest.hpp"
#include "saves/archive.hpp"

namespace quarn::saves
{

namespace
{

using serialization::binary::ArchiveError;

constexpr int last_chara_slot = CData::max_chara - 1;
constexpr int last_area = static_cast<int>(AreaData::size) - 1;
constexpr int last_quest = QuestData::max_quests - 1;
constexpr int last_chip = 824;
constexpr int last_mef = 199;
constexpr int last_ground_slot = 399;
// Game hours stay below this (year 100000), so that sums of dates and
// spans cannot overflow.
constexpr int last_hour = 100000 * 8640;
// Dungeon levels, a generous bound that keeps level arithmetic in range.
constexpr int level_bound = 1000000;

struct Word
{
    int index;
    const char* name;
    int min;
    int max;
};

[[noreturn]] void refuse_value(const std::string& field, long long value, int min, int max)
{
    throw ArchiveError{
        field + " is " + std::to_string(value) + ", outside " + std::to_string(min) +
        " to " + std::to_string(max)};
}

// A value out of its range is refused; the field's name is made only for a
// refusal: checks run over every cell of a map, and their names would cost
// more than the checks.
template <typename Name>
    requires std::invocable<const Name&>
void check_value(const Name& field, long long value, int min, int max)
{
    if (value < min || value > max)
        refuse_value(field(), value, min, max);
}

template <std::size_t N>
void check_words(const quarn_vector1<int>& words, const Word (&table)[N])
{
    const auto& v = words.vector();
    for (const auto& w : table)
    {
        const auto i = static_cast<std::size_t>(w.index);
        const int value = i < v.size() ? v[i] : 0;
        check_value(
            [&] { return std::string{w.name} + " (word " + std::to_string(w.index) + ")"; }, value, w.min, w.max);
    }
}

constexpr Word game_data_words[] = {
    {10, "date.year", 0, 100000},
    {11, "date.month", 0, 12},
    {12, "date.day", 0, 31},
    {13, "date.hour", 0, 23},
    {14, "date.minute", 0, 59},
    {15, "date.second", 0, 59},
    {17, "weather", 0, 4},
    {19, "map_state_19", -1, last_area},
    {20, "current_map", 0, last_area},
    {22, "current_dungeon_level", -level_bound, level_bound},
    {64, "destination_map", 0, last_area},
    {66, "previous_map", -1, last_area},
    {72, "executing_immediate_quest", 0, last_quest},
    {94, "last_attacked_character", 0, last_chara_slot},
    {182, "departure_map", 0, last_area},
    {183, "mount", 0, last_chara_slot},
    {259, "zorav_event_chara", 0, last_chara_slot},
    {850, "destination_outer_map", 0, last_area},
};

constexpr Word map_header_words[] = {
    {2, "atlas_number", 0, 2},
    {3, "next_regenerate_date", 0, last_hour},
    {4, "stair_down_pos", 0, 999999},
    {5, "stair_up_pos", 0, 999999},
    {6, "type", 0, static_cast<int>(MapType::dungeon_castle)},
    {9, "turn_cost", 0, 10000000},
    {10, "max_crowd_density", 0, 100000},
    {11, "current_dungeon_level", -level_bound, level_bound},
    {16, "next_restock_date", 0, last_hour},
    {21, "has_saved_mefs", 0, 1},
};

// Rows of one area's column of adata.
constexpr Word area_words[] = {
    {0, "type", 0, static_cast<int>(MapType::dungeon_castle)},
    {1, "position.x", 0, 999},
    {2, "position.y", 0, 999},
    {6, "visited_deepest_level", -level_bound, level_bound},
    {10, "deepest_level", -level_bound, level_bound},
    {17, "danger_level", -level_bound, level_bound},
    {25, "time_of_next_update_of_arena_random_seed", 0, last_hour},
    {26, "time_of_next_arena", 0, last_hour},
    {27, "time_of_next_rumble", 0, last_hour},
    {30, "outer_map", 0, last_area},
};

// Rows of one quest's column of qdata.
constexpr Word quest_words[] = {
    {0, "client_index", 0, last_chara_slot},
    {1, "client_area", 0, last_area},
};

// The words of a file of `columns` rows of `width` words each (its size
// already checked), read where they lie in the file.
template <std::size_t N>
void check_columns(std::string_view bytes, int width, int columns, const char* what, const Word (&table)[N])
{
    for (int c = 0; c < columns; ++c)
    {
        const char* row = bytes.data() + static_cast<std::size_t>(c) * static_cast<std::size_t>(width) * 4;
        for (const auto& w : table)
        {
            std::int32_t value;
            std::memcpy(&value, row + static_cast<std::size_t>(w.index) * 4, 4);
            check_value(
                [&] { return std::string{what} + " " + std::to_string(c) + " " + w.name; }, value, w.min, w.max);
        }
    }
}

// The field's name is made only for a refusal, as for check_value.
template <typename T, typename Name>
    requires std::invocable<const Name&>
void pad_to(std::vector<T>& v, std::size_t size, const Name& field)
{
    if (v.size() > size)
    {
        throw ArchiveError{
            field() + " has " + std::to_string(v.size()) + " entries, more than " +
            std::to_string(size)};
    }
    v.resize(size);
}

bool is_known_state(int state)
{
    return state >= 0 && state <= 10 && state != 5;
}

} // namespace



void check_game_data_words(const quarn_vector1<int>& words)
{
    check_words(words, game_data_words);
}



void check_map_header_words(const quarn_vector1<int>& words)
{
    check_words(words, map_header_words);
}



void check_character(Character& chara, int slot)
{
    // Names made only for a refusal: every character of every map read is
    // checked.
    const auto field = [&slot](const char* name) {
        return [&slot, name] { return "character " + std::to_string(slot) + " " + name; };
    };
    const int state = static_cast<int>(chara.state());
    if (!is_known_state(state))
        throw ArchiveError{field("state")() + " is " + std::to_string(state) + ", no known state"};
    check_value(field("enemy_id"), chara.enemy_id, 0, last_chara_slot);
    check_value(field("related_quest"), chara.related_quest, 0, last_quest + 1); // quest + 1
    check_value(field("current_map"), chara.current_map, 0, last_area);
    check_value(field("level"), chara.level, -level_bound, level_bound);
    // The action gauge is filled and spent by the turn cost every turn.
    check_value(field("energy"), chara.energy, -(1 << 30), 1 << 30);
    if (chara.equipment_slots.size() > Character::equipment_slot_count)
    {
        throw ArchiveError{
            field("equipment_slots")() + " has " + std::to_string(chara.equipment_slots.size()) +
            " entries, more than " + std::to_string(Character::equipment_slot_count)};
    }
    pad_to(chara.buffs, Character::buff_count, field("buffs"));
    pad_to(chara.growth_buffs, Character::attribute_count, field("growth_buffs"));
    pad_to(chara.attr_adjs, Character::attribute_count, field("attr_adjs"));
    pad_to(chara.skills.records(), SkillData::ability_count, field("skills"));
}



namespace
{

// The fields of a cell with the range each must lie in.
struct CellField
{
    const char* name;
    long long value;
    int min;
    int max;
};

std::array<CellField, 5> cell_fields(const Cell& cell)
{
    return {{
        {"chip", cell.chip, 0, last_chip},
        {"remembered_chip", cell.remembered_chip, 0, last_chip},
        {"chara_plus_one", cell.chara_plus_one, 0, CData::max_chara},
        {"mef_plus_one", cell.mef_plus_one, 0, last_mef + 1},
        {"feat_word", cell.feat_word, 0, 2147483647},
    }};
}

// Calls `f` with each ground slot + 1 of a cell's item word: up to four in
// groups of 15 bits; from five items on the word holds only the count
// marker in bits 60 to 63, and no slot.
template <typename F>
void for_each_ground_slot(std::uint64_t items, F&& f)
{
    if ((items >> 60) != 0)
        return;
    for (int group = 0; group < 4; ++group)
        f(static_cast<long long>((items >> (15 * group)) & 0x7fff));
}

// Whether check_cell passes the cell: every cell of every map entered is
// checked, and nearly all pass, so the checks that name the field run only
// for a cell that fails here.
bool cell_in_range(const Cell& cell)
{
    bool in = true;
    for (const auto& f : cell_fields(cell))
        in = in && f.value >= f.min && f.value <= f.max;
    for (const auto items : {cell.shown_items, cell.remembered_items})
        for_each_ground_slot(items, [&](long long slot) { in = in && slot <= last_ground_slot + 1; });
    return in;
}

} // namespace

void check_cell(const Cell& cell, int x, int y)
{
    if (cell_in_range(cell))
        return;
    const auto field = [&](const char* name) {
        return [&x, &y, name] { return "cell (" + std::to_string(x) + ", " + std::to_string(y) + ") " + name; };
    };
    for (const auto& f : cell_fields(cell))
        check_value(field(f.name), f.value, f.min, f.max);
    for (const auto* items : {&cell.shown_items, &cell.remembered_items})
    {
        const auto name = field(items == &cell.shown_items ? "shown_items" : "remembered_items");
        for_each_ground_slot(*items, [&](long long slot) { check_value(name, slot, 0, last_ground_slot + 1); });
    }
}



void check_tile(int chip, int x, int y)
{
    check_value(
        [&] { return "chip of cell (" + std::to_string(x) + ", " + std::to_string(y) + ")"; }, chip, 0, last_chip);
}



void check_area_words(std::string_view adata)
{
    check_columns(adata, 40, static_cast<int>(AreaData::size), "area", area_words);
}



void check_quest_words(std::string_view qdata)
{
    check_columns(qdata, 20, QuestData::max_quests, "quest", quest_words);
}

} // namespace quarn::saves
