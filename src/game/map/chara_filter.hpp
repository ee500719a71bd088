#pragma once

#include <functional>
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

/// The generation filter's steps as the map code uses them, each with its
/// stand-in while its owner is missing: the randomised object level and
/// quality (without them the values given), and the filter's reset with
/// the two levels (without it only the globals `objlv` and `fixlv` are set
/// and the kind filters cleared).
int generation_calcobjlv(int level);
int generation_calcfixlv(int quality);
void generation_flt(int level, int quality);

/// Sets the generation filter for a random creature of the current map:
/// a quest's target level on the quest map, a map definition's
/// `chara_filter`, else the dungeon level in dungeons and the player's
/// level elsewhere.
void map_set_chara_generation_filter();

namespace map_seams
{

/// The generation formulas and filter setters that the filter uses; each
/// empty until its owner installs it.
struct GenerationFilter
{
    /// A randomised object level around a base level; without it the base.
    std::function<int(int level)> calcobjlv;
    /// A randomised quality around a quality; without it the quality.
    std::function<int(int quality)> calcfixlv;
    /// Resets the filter and sets the two levels; without it only the two
    /// globals are set.
    std::function<void(int objlv, int fixlv)> flt;
    /// Sets the tag list.
    std::function<void(const std::string& tags)> fltn;
    /// Legacy id of a character data id; none for an unknown id.
    std::function<std::optional<int>(const std::string& id)> chara_legacy_id;
    /// Target level of the running immediate quest.
    std::function<int()> immediate_quest_level;
    /// Calls a definition's `chara_filter`; none for no table.
    std::function<std::optional<CharaFilterResult>(const MapDefData&)> call;
    /// The player's level.
    std::function<int()> player_level;

    // Every member by name, for the wiring check (app/step_table.hpp).
    template <class V>
    void each(V&& v)
    {
        v("calcobjlv", calcobjlv);
        v("calcfixlv", calcfixlv);
        v("flt", flt);
        v("fltn", fltn);
        v("chara_legacy_id", chara_legacy_id);
        v("immediate_quest_level", immediate_quest_level);
        v("call", call);
        v("player_level", player_level);
    }
};

GenerationFilter& generation_filter();

} // namespace map_seams

} // namespace quarn
