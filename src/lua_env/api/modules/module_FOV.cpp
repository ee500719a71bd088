#include "game/chara/character.hpp"
#include "game/map/fov.hpp"
#include "game/map/position.hpp"
#include "game/state/variables.hpp"
#include "lua_env/api/modules/modules.hpp"
#include "lua_env/handle_manager.hpp"
#include "media/hsp.hpp"
#include "ui/screen_update.hpp"

namespace quarn::lua::api::modules::module_FOV
{

/// Whether a line of sight runs from one cell to the other.
bool FOV_los(const Position& from, const Position& to)
{
    return fov_los(from, to);
}

bool FOV_los_xy(int x1, int y1, int x2, int y2)
{
    return fov_los(Position{x1, y1}, Position{x2, y2});
}

/// Whether the player sees the cell, or the character.
bool FOV_you_see_pos(const Position& position)
{
    return is_in_fov(position);
}

bool FOV_you_see_pos_xy(int x, int y)
{
    return is_in_fov(Position{x, y});
}

bool FOV_you_see(Table handle)
{
    return is_in_fov(lua::ref<Character>(handle));
}

// The view pass with which the screen update begins, without the HUD and
// without presenting.
void FOV_refresh()
{
    snail::hsp::gmode(2, 255);
    sxfix = 0;
    syfix = 0;
    update_scrolling_info();
    update_slight();
    ui_render_non_hud();
}

void bind(const Table& module)
{
    module.set_function("los", overload(&FOV_los, &FOV_los_xy));
    module.set_function("you_see", overload(&FOV_you_see_pos, &FOV_you_see_pos_xy, &FOV_you_see));
    module.set_function("refresh", overload(&FOV_refresh));
}

} // namespace quarn::lua::api::modules::module_FOV
