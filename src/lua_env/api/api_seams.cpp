/*
 * Holds the replaceable functions in function-local statics, created on first use and returned by
 * reference, so an assignment by the owner reaches later callers.
 */
#include "lua_env/api/api_seams.hpp"

namespace quarn::lua::api::seams
{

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
