/*
 * Keeps one replaceable function object for each question the text layer asks of other subsystems.
 * An accessor returns a reference to its function-local static, so the same call serves to invoke
 * the function and to assign a new one. The default is built on the first call, and a replacement
 * stays in force for the whole program until something else is assigned.
 */
#include "text/text_seams.hpp"

#include "game/chara/character.hpp"
#include "game/map/area_data.hpp"
#include "game/map/fov.hpp"
#include "game/map/map_data.hpp"
#include "input/input_prompts.hpp"
#include "game/map/map_properties.hpp"

namespace quarn::text_seams
{

std::function<void()>& wait_key_pressed()
{
    // The quarn:: prefix is needed: the bare name would find the accessor of this namespace.
    static std::function<void()> f = [] { quarn::wait_key_pressed(true); };
    return f;
}

NameFacts name_facts_of_record(int cc)
{
    const auto& ch = cdata[cc];
    // A character placed or made this turn has not been drawn yet; the
    // cell it stands on tells whether the player sees it.
    const auto& p = ch.position;
    // Only a living character counts as seen by its cell. The bounds are tested first, so
    // is_in_fov is not asked about a position off the map.
    const bool on_seen_cell = ch.state() == Character::State::alive && p.x >= 0 && p.y >= 0 &&
        p.x < map_data.width && p.y < map_data.height && is_in_fov(p);
    return NameFacts{
        ch.basename,
        is_in_fov(ch) || on_seen_cell,
        ch.flag(CharaFlag::has_own_name),
        ch.flag(CharaFlag::is_invisible),
        ch.wet};
}

std::function<NameFacts(int)>& name_facts()
{
    static std::function<NameFacts(int)> f = name_facts_of_record;
    return f;
}

std::function<ViewerFacts()>& viewer_facts()
{
    static std::function<ViewerFacts()> f = [] {
        const auto& player = cdata.player();
        return ViewerFacts{
            player.blinded, player.flag(CharaFlag::can_see_invisible)};
    };
    return f;
}

std::function<AreaFacts(int)>& area_facts()
{
    static std::function<AreaFacts(int)> f = [](int index) {
        const auto& area = area_data[index];
        return AreaFacts{
            area.id,
            area.type,
            area.dungeon_prefix,
            area.danger_level,
            area.is_hidden_in_world_map()};
    };
    return f;
}

std::function<bool()>& map_shows_floor_count_in_name()
{
    static std::function<bool()> f = [] {
        return quarn::map_shows_floor_count_in_name();
    };
    return f;
}

} // namespace quarn::text_seams
