#pragma once

#include <optional>
#include <string>

namespace quarn
{

struct MapDefData;

/// What a map definition's `chara_filter` function returns, key by key.
struct CharaFilterResult
{
    std::optional<int> objlv;
    std::optional<int> level;
    /// Quality values of the "fixlv" and "quality" names (0 for a name the
    /// enumeration lacks).
    std::optional<int> fixlv;
    std::optional<int> quality;
    std::optional<std::string> id;
    std::optional<std::string> fltn;
    std::optional<int> fltselect;
    std::optional<int> flttypemajor;
};

/// Calls a map definition's `chara_filter` function and reads the table it
/// returns; none when the definition has no filter or it returns no table.
std::optional<CharaFilterResult> map_call_chara_filter(const MapDefData& def);

/// Sets the generation filter for a random creature of the current map:
/// a quest's target level on the quest map, a map definition's
/// `chara_filter`, else the dungeon level in dungeons and the player's
/// level elsewhere.
void map_set_chara_generation_filter();

} // namespace quarn
