#include <cstdint>

#include "game/turn/date_time.hpp"
#include "lua_api/classes/classes.hpp"

namespace quarn::lua::api::classes::class_LuaDateTime
{

namespace
{

// The date as a count of hours, worked out in 64 bits: far years stay exact
// instead of wrapping.
std::int64_t LuaDateTime_hours(const DateTime& date, VariadicArgs)
{
    return std::int64_t{date.year} * 8640 + std::int64_t{date.month} * 720 +
        std::int64_t{date.day} * 24 + date.hour;
}

std::string date_to_string(const DateTime& date)
{
    return date.to_string();
}

} // namespace

void bind(State& state)
{
    state.new_usertype<DateTime>("LuaDateTime")
        .member("year", &DateTime::year)
        .member("month", &DateTime::month)
        .member("day", &DateTime::day)
        .member("hour", &DateTime::hour)
        .member("minute", &DateTime::minute)
        .member("second", &DateTime::second)
        .method("hours", &LuaDateTime_hours)
        .to_string(&date_to_string);
}

} // namespace quarn::lua::api::classes::class_LuaDateTime
