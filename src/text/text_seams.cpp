#include "text/text_seams.hpp"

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
    static std::function<AreaFacts(int)> f = [](int) { return AreaFacts{}; };
    return f;
}

std::function<bool()>& map_shows_floor_count_in_name()
{
    static std::function<bool()> f = [] { return false; };
    return f;
}

} // namespace quarn::text_seams
