#pragma once

#include <string>

namespace quarn
{

/// A date of the game calendar: 12 months of 30 days, 24 hours a day. The
/// fields are not normalised by the type; the time step carries them over.
struct DateTime
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    /// "517/08/12 16:10:00": every field after the year at least two digits.
    std::string to_string() const;

    /// The date as a count of hours; minutes and seconds are ignored.
    int hours() const noexcept
    {
        return year * 8640 + month * 720 + day * 24 + hour;
    }

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

} // namespace quarn
