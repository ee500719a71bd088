/*
 * Works out current speed from attribute 18 and the body-part penalty, then adjusts it for the
 * player and the mount. refresh_speed_correction_value has to run first when equipment slots
 * change, because refresh_speed and mount_speed read the stored correction. While a mount is
 * ridden, refreshing either of the two also rewrites the player's speed. Only the player's own
 * refresh goes on to the turn penalties, gspdorg and gspd.
 */
#include <algorithm>

#include "game/chara/chara.hpp"
#include "app/enums.hpp"
#include "game/state/game_data.hpp"
#include "game/map/map_data.hpp"
#include "game/state/variables.hpp"

namespace quarn
{

namespace
{

constexpr int speed_attribute = 18;
constexpr int riding_skill = 301;

// The mount's own speed after its body-part penalty, without a minimum.
int mount_speed(const Character& mount)
{
    return std::clamp(100 - mount.speed_correction, 0, 100) *
        mount.skills.level(speed_attribute) / 100;
}

void apply_player_penalties(Character& c, bool riding)
{
    int& next = c.speed_percentage_in_next_turn;
    // Nutrition and sp slow only a player on foot; burden and cargo count when riding too.
    if (!riding)
    {
        const int n = (c.nutrition / 1000) * 1000;
        if (n < 1000)
            next -= 40;
        else if (n < 2000)
            next -= 10;
        if (c.sp < 0)
            next -= 60;
        else if (c.sp < 25)
            next -= 30;
        else if (c.sp < 50)
            next -= 10;
    }
    if (c.burden_state >= 3)
        next -= 50;
    else if (c.burden_state == 2)
        next -= 30;
    else if (c.burden_state == 1)
        next -= 10;
    const bool on_open_land =
        map_data.type == static_cast<int>(MapType::world_map) ||
        map_data.type == static_cast<int>(MapType::field);
    if (on_open_land && game_data.cargo_weight > game_data.current_cart_limit)
    {
        // Cargo 250 against a limit of 100 gives 250 / 101 = 2, so 75 is taken off. The + 1 keeps
        // a limit of 0 from dividing by zero.
        next -= 25 * (game_data.cargo_weight / (game_data.current_cart_limit + 1)) + 25;
    }
}

} // namespace



void refresh_speed_correction_value(Character& c)
{
    const auto n = std::count_if(
        c.equipment_slots.begin(),
        c.equipment_slots.end(),
        [](const EquipmentSlot& slot) { return slot.type != 0; });
    // Thirteen used slots cost nothing, 14 cost 5 and 15 cost 10.
    c.speed_correction = n > 13 ? static_cast<int>(n) * 5 - 65 : 0;
}



void refresh_speed(Character& c)
{
    const int k = std::clamp(100 - c.speed_correction, 0, 100);
    c.current_speed = std::max(10, k * c.skills.level(speed_attribute) / 100);
    // Cleared on each refresh, since the penalties subtract from it and would otherwise pile up.
    c.speed_percentage_in_next_turn = 0;
    const bool is_mount = game_data.mount != 0 && c.index == game_data.mount;
    if (!c.is_player() && !is_mount)
    {
        return;
    }
    const bool riding = game_data.mount != 0;
    if (riding)
    {
        auto& mount = cdata[game_data.mount];
        auto& player = cdata.player();
        const int s = mount_speed(mount);
        int d = 100 + s - mount.skills.level(10) * 3 / 2 -
            2 * player.skills.level(riding_skill);
        if (mount.flag(CharaFlag::is_suitable_for_mount))
        {
            d -= 50;
        }
        // Keeping d at 100 or more means the rider never outruns s. With s 100, mount level(10) 20
        // and riding 10, d is 150 and the player gets 66.
        d = std::clamp(d, 100, 1000);
        player.current_speed = s * 100 / d;
        if (mount.flag(CharaFlag::is_unsuitable_for_mount))
        {
            player.current_speed /= 10;
        }
        if (is_mount)
        {
            // The mount is held back by the combined skills: s 120, riding 30 and its own
            // level(10) 25 give 55.
            c.current_speed = std::min(
                s,
                std::max(
                    10,
                    player.skills.level(riding_skill) + c.skills.level(10)));
            return;
        }
    }
    gspdorg = c.skills.base_level(speed_attribute);
    apply_player_penalties(c, riding);
    // speed_percentage is a bonus on top of 100: 50 with a current speed of 80 gives 120.
    gspd = std::max(10, (c.speed_percentage + 100) * c.current_speed / 100);
}

} // namespace quarn
