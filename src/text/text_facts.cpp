#include "text/text_facts.hpp"

#include "game/chara/character.hpp"
#include "game/map/area_data.hpp"
#include "game/map/fov.hpp"
#include "game/map/map_data.hpp"

namespace quarn::text_facts
{

NameFacts name_facts(int cc)
{
    const auto& ch = cdata[cc];
    // A character placed or made this turn has not been drawn yet, and one
    // that died has left the map that the view marks: the cell it stands on,
    // or fell on, tells whether the player sees it. (Else a creature killed
    // in sight was "something" to the handlers of its death, once the view
    // had been drawn again.)
    const auto& p = ch.position;
    const bool on_seen_cell = p.x >= 0 && p.y >= 0 && p.x < map_data.width && p.y < map_data.height &&
        is_in_fov(p);
    return NameFacts{
        ch.basename,
        is_in_fov(ch) || on_seen_cell,
        ch.flag(CharaFlag::has_own_name),
        ch.flag(CharaFlag::is_invisible),
        ch.wet};
}

ViewerFacts viewer_facts()
{
    const auto& player = cdata.player();
    return ViewerFacts{player.blinded, player.flag(CharaFlag::can_see_invisible)};
}

AreaFacts area_facts(int index)
{
    const auto& area = area_data[index];
    return AreaFacts{area.id, area.type, area.dungeon_prefix, area.danger_level, area.is_hidden_in_world_map()};
}

} // namespace quarn::text_facts
