#include "game/turn/date_time.hpp"

#include <cstdio>

namespace quarn
{

std::string DateTime::to_string() const
{
    // %02d pads 0-99 to two digits and writes larger or negative values in
    // full, which is the form the date is shown in.
    char buffer[96];
    std::snprintf(
        buffer,
        sizeof(buffer),
        "%d/%02d/%02d %02d:%02d:%02d",
        year,
        month,
        day,
        hour,
        minute,
        second);
    return buffer;
}

} // namespace quarn
