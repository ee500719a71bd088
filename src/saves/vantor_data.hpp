#pragma once

namespace quarn
{

/// Settings of this game that the legacy arrays have no place for; saved
/// as vantor_data.s1 (one byte).
struct VantorData
{
    bool is_autodig_enabled = false;
};

extern VantorData vantor_data;

} // namespace quarn
