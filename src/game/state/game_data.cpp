/*
 * Copies the global game state to and from the flat save array and maintains two of its counters.
 * Packing, unpacking and the field list each expand the one table from the header with their own
 * row macros, so a row added there reaches all three.
 */
#include "game/state/game_data.hpp"

#include <cstdint>
#include <iterator>

#include "app/random.hpp"

namespace quarn
{

GameData game_data;



void GameData::pack_to(quarn_vector1<int>& gdata) const
{
#define QUARN_PACK_INT(index, name) gdata(index) = name;
// Element k lands k places after the first index: skill_shortcuts starts at 40, so its element 3
// is stored at 43.
#define QUARN_PACK_ARRAY(index, name, count) \
    for (int k = 0; k < (count); ++k) \
    { \
        gdata((index) + k) = name[k]; \
    }
#define QUARN_PACK_DATE(index, name) \
    gdata((index) + 0) = name.year; \
    gdata((index) + 1) = name.month; \
    gdata((index) + 2) = name.day; \
    gdata((index) + 3) = name.hour; \
    gdata((index) + 4) = name.minute; \
    gdata((index) + 5) = name.second;
    QUARN_GAME_DATA_FIELDS(QUARN_PACK_INT, QUARN_PACK_ARRAY, QUARN_PACK_DATE)
#undef QUARN_PACK_INT
#undef QUARN_PACK_ARRAY
#undef QUARN_PACK_DATE
}



void GameData::unpack_from(quarn_vector1<int>& gdata)
{
#define QUARN_UNPACK_INT(index, name) name = gdata(index);
#define QUARN_UNPACK_ARRAY(index, name, count) \
    for (int k = 0; k < (count); ++k) \
    { \
        name[k] = gdata((index) + k); \
    }
#define QUARN_UNPACK_DATE(index, name) \
    name.year = gdata((index) + 0); \
    name.month = gdata((index) + 1); \
    name.day = gdata((index) + 2); \
    name.hour = gdata((index) + 3); \
    name.minute = gdata((index) + 4); \
    name.second = gdata((index) + 5);
    QUARN_GAME_DATA_FIELDS(
        QUARN_UNPACK_INT, QUARN_UNPACK_ARRAY, QUARN_UNPACK_DATE)
#undef QUARN_UNPACK_INT
#undef QUARN_UNPACK_ARRAY
#undef QUARN_UNPACK_DATE
}



namespace
{

// `#name` turns the member's name into text, and a date counts as 6 ints.
constexpr GameDataField fields[] = {
#define QUARN_FIELD_INT(index, name) {index, 1, #name},
#define QUARN_FIELD_ARRAY(index, name, count) {index, count, #name},
#define QUARN_FIELD_DATE(index, name) {index, 6, #name},
    QUARN_GAME_DATA_FIELDS(QUARN_FIELD_INT, QUARN_FIELD_ARRAY, QUARN_FIELD_DATE)
#undef QUARN_FIELD_INT
#undef QUARN_FIELD_ARRAY
#undef QUARN_FIELD_DATE
};

} // namespace



const GameDataField* game_data_fields_begin()
{
    return std::begin(fields);
}



const GameDataField* game_data_fields_end()
{
    return std::end(fields);
}



void modify_crowd_density(int chara_index, int delta)
{
    if (chara_index <= 56)
    {
        return;
    }
    const int value = game_data.crowd_density + delta;
    // A density of 3 with a delta of -5 becomes 0, not -2.
    game_data.crowd_density = value < 0 ? 0 : value;
}



void randomize()
{
    const int old = game_data.random_seed_offset;
    // Wraps instead of overflowing after 2^31 reseeds.
    game_data.random_seed_offset =
        static_cast<int>(static_cast<unsigned>(old) + 1u);
    // Widened to 64 bits before adding, so a large seed and offset cannot overflow an int. Seed
    // 1000 with offset 4 reseeds with 1005 and leaves the offset at 5.
    const auto seed = static_cast<std::int64_t>(game_data.random_seed) +
        static_cast<std::int64_t>(old) + 1;
    randomize(seed);
}

} // namespace quarn
