#include "text/text_seams.hpp"

#include "game/map/area_data.hpp"
#include "game/map/map_properties.hpp"

namespace quarn::text_seams
{

std::function<void()>& wait_key_pressed()
{
    static std::function<void()> f = [] {};
    return f;
}

std::function<NameFacts(int)>& name_facts()
{
    static std::function<NameFacts(int)> f = [](int) { return NameFacts{}; };
    return f;
}

std::function<ViewerFacts()>& viewer_facts()
{
    static std::function<ViewerFacts()> f = [] { return ViewerFacts{}; };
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
