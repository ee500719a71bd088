#include "lua_env/api/api_seams.hpp"

namespace quarn::lua::api::seams
{

std::function<void()>& quest_on_map_initialize()
{
    static std::function<void()> f = [] {};
    return f;
}

std::function<void()>& quest_place_target()
{
    static std::function<void()> f = [] {};
    return f;
}

std::function<void()>& initialize_world_map()
{
    static std::function<void()> f = [] {};
    return f;
}

std::function<void(int, int, int)>& modrank()
{
    static std::function<void(int, int, int)> f = [](int, int, int) {};
    return f;
}

CharaSteps& chara_steps()
{
    static CharaSteps steps;
    return steps;
}

} // namespace quarn::lua::api::seams
