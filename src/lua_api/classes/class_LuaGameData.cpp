/*
 * Exposes the game's global record to scripts as `LuaGameData`. Plain fields bind directly, and
 * int fields that scripts should see as bools go through a small conversion. The rankings are
 * handed out as a `LuaRanks` view that points back into the record, so `data.ranks[3] = 5` changes
 * the record and not a copy.
 */
#include <stdexcept>
#include <optional>
#include <string>
#include <tuple>

#include "game/state/game_data.hpp"
#include "lua_api/classes/classes.hpp"

namespace quarn::lua::api::classes::class_LuaGameData
{

namespace
{

// Must match the length of `GameData::ranks`: the index checks and the copy loop below rely on it.
constexpr int ranking_count = 20;
// Used in the error texts only; the count in it has to be kept in step with `ranking_count` by
// hand.
constexpr const char* ranks_type_name = "std::array<int, 20>";

/// The twenty ranking values as a live array: Lua index i is ranking i - 1.
struct LuaRanks
{
    // Not owned: the record must outlive the view.
    GameData* data;
};

// Reads outside 1 to 20, and keys that are not integers, give nil instead of an error, as a plain
// Lua table would; writes out of range throw.
std::optional<int> ranks_get(const LuaRanks& view, const Object& key)
{
    if (key.get_type() != Type::integer)
        return std::nullopt;
    const auto i = key.as<long long>();
    if (i < 1 || i > ranking_count)
        return std::nullopt;
    return view.data->ranks[static_cast<std::size_t>(i - 1)];
}

// The index is judged before the value, so nil at index 21 gets the push_back error and nil at
// index 20 the erase error. The array has a fixed length: nothing can be appended or removed.
void ranks_set(const LuaRanks& view, const Object& key, const Object& value)
{
    const auto i = key.as<long long>();
    if (i < 1)
        throw std::runtime_error{std::string{"sol: out of bounds (too small) for set on '"} + ranks_type_name + "'"};
    if (i == ranking_count + 1)
        throw std::runtime_error{std::string{"sol: cannot call push_back on type '"} + ranks_type_name + "'"};
    if (i > ranking_count + 1)
        throw std::runtime_error{std::string{"sol: out of bounds (too big) for set on '"} + ranks_type_name + "'"};
    if (value.get_type() == Type::nil)
        throw std::runtime_error{std::string{"sol: cannot call erase on '"} + ranks_type_name + "'"};
    view.data->ranks[static_cast<std::size_t>(i - 1)] = value.as<int>();
}

// Replaces the ranks from another view or from a sequence table (index 0
// first when it is there); entries the table does not supply keep their
// values.
void set_ranks(GameData& data, const Object& value)
{
    if (value.is<LuaRanks>())
    {
        // Copies the values, so the two records stay independent afterwards.
        data.ranks = value.as<LuaRanks>().data->ranks;
        return;
    }
    if (value.get_type() != Type::table)
        throw std::runtime_error{"ranks takes a list of integers"};
    const Table table{value};
    // `n` is the next ranking to fill, apart from the Lua index. {5, 7} fills rankings 0 and 1;
    // with [0] = 9 added, 9, 5 and 7 fill rankings 0 to 2.
    std::size_t n = 0;
    if (table.raw_get<Object>(0).get_type() != Type::nil)
        data.ranks[n++] = table.raw_get<Object>(0).as<int>();
    // Stops at the first nil, so a gap ends the list, and at the array's end, so surplus entries
    // are ignored.
    for (int i = 1; n < data.ranks.size(); ++i)
    {
        const auto element = table.raw_get<Object>(i);
        if (element.get_type() == Type::nil)
            break;
        data.ranks[n++] = element.as<int>();
    }
}

void bind_ranks(State& state)
{
    state.new_usertype<LuaRanks>("LuaRanks")
        .meta("__len", [](const LuaRanks&) { return ranking_count; })
        .meta("__pairs", [](const LuaRanks& view, ThisState L) {
            // A stateless iterator over 1 to 20.
            Table copy = create_table(L, ranking_count, 0);
            // The loop runs over a copy made when it starts: assigning ranks inside it changes the
            // record but not the values still to come.
            for (int i = 0; i < ranking_count; ++i)
                copy.raw_set(i + 1, view.data->ranks[static_cast<std::size_t>(i)]);
            // Lua's generic `for` calls the returned `next` with the copy, starting from nil. It
            // is fetched by its global name, so a script that replaces `next` changes this too.
            lua_getglobal(L, "next");
            Object next = Object::pop_from(L);
            return std::make_tuple(next, copy, nil);
        })
        .index_fallback(&ranks_get)
        .new_index_fallback(&ranks_set);
}

template <int GameData::*Field>
void game_data_int(Usertype<GameData>& ut, const char* name)
{
    ut.property(
        name,
        [](const GameData& d) { return d.*Field; },
        [](GameData& d, int v) { d.*Field = v; });
}

// Only a stored 1 reads as true, so a 2 reads as false; writing stores 1 or 0.
template <int GameData::*Field>
void game_data_flag(Usertype<GameData>& ut, const char* name)
{
    ut.property(
        name,
        [](const GameData& d) { return d.*Field == 1; },
        [](GameData& d, bool v) { d.*Field = v ? 1 : 0; });
}

} // namespace

void bind(State& state)
{
    // Registers the view type ahead of the record whose `ranks` property returns it.
    bind_ranks(state);
    auto ut = state.new_usertype<GameData>("LuaGameData");
    ut.member("holy_well_count", &GameData::holy_well_count)
        .member("home_scale", &GameData::home_scale)
        .member("initial_cart_limit", &GameData::initial_cart_limit)
        .member("current_cart_limit", &GameData::current_cart_limit)
        .property(
            "ranks",
            [](GameData& d) { return LuaRanks{&d}; },
            [](GameData& d, Object value) { set_ranks(d, value); })
        .member("left_bill", &GameData::left_bill)
        .member("date", &GameData::date);
    game_data_int<&GameData::belongs_to_mages_guild>(ut, "belongs_to_mages_guild");
    game_data_int<&GameData::belongs_to_fighters_guild>(ut, "belongs_to_fighters_guild");
    game_data_int<&GameData::belongs_to_thieves_guild>(ut, "belongs_to_thieves_guild");
    game_data_int<&GameData::mages_guild_quota>(ut, "mages_guild_quota");
    game_data_int<&GameData::fighters_guild_quota>(ut, "fighters_guild_quota");
    game_data_int<&GameData::fighters_guild_target>(ut, "fighters_guild_target");
    game_data_int<&GameData::thieves_guild_quota>(ut, "thieves_guild_quota");
    game_data_int<&GameData::joining_mages_guild>(ut, "joining_mages_guild");
    game_data_int<&GameData::joining_fighters_guild>(ut, "joining_fighters_guild");
    game_data_int<&GameData::joining_thieves_guild>(ut, "joining_thieves_guild");
    game_data_flag<&GameData::mages_guild_quota_recurring>(ut, "mages_guild_quota_recurring");
    game_data_flag<&GameData::fighters_guild_quota_recurring>(ut, "fighters_guild_quota_recurring");
    game_data_flag<&GameData::thieves_guild_quota_recurring>(ut, "thieves_guild_quota_recurring");
}

} // namespace quarn::lua::api::classes::class_LuaGameData
