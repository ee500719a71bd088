// Riding a mount, and small rules of a character: getting wet, the armour
// class, breeding power, the item an NPC means to use and the equipment of
// a lost body part.

#include <string>

#include "database/item_db.hpp"
#include "database/race_db.hpp"
#include "game/chara/chara.hpp"
#include "game/draw/draw.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/conditions_detail.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

using conditions_detail::say;

void rebuild_player_sprite()
{
    create_pcpic(cdata.player(), true);
}

} // namespace



// Announces the speed twice: before the ride, then after refresh_speed, where the second message
// closes the bracket. The mount leaves its cell because a ridden character occupies none, and
// game_data.mount is set before the sprite is rebuilt and the speed recomputed.
void ride_begin(int index)
{
    auto& mount = cdata.at(index);
    say(i18n::s.get("core.magic.mount.mount.execute", mount, mount.current_speed));
    mount.set_flag(CharaFlag::is_ridden);
    cell_removechara(mount.position);
    game_data.mount = index;
    rebuild_player_sprite();
    conditions_detail::break_off_activity(mount);
    refresh_speed(mount);
    say(std::to_string(mount.current_speed) + ") ");
    if (mount.flag(CharaFlag::is_suitable_for_mount))
    {
        say(i18n::s.get("core.magic.mount.mount.suitable"));
    }
    else if (mount.flag(CharaFlag::is_unsuitable_for_mount))
    {
        say(i18n::s.get("core.magic.mount.mount.unsuitable"));
    }
}

// Needs a mount: with game_data.mount at 0 it would act on slot 0. The former mount is not put
// back on a cell; that is left to the caller.
void ride_end()
{
    auto& mount = cdata.at(game_data.mount);
    mount.set_flag(CharaFlag::is_ridden, false);
    conditions_detail::break_off_activity(mount);
    game_data.mount = 0;
    rebuild_player_sprite();
    refresh_speed(mount);
}

void chara_get_wet(Character& chara, int turns)
{
    chara.wet += turns;
    // Wetness builds up out of sight too; only the messages depend on the player seeing it.
    if (!conditions_detail::in_sight(chara))
    {
        return;
    }
    say(i18n::s.get("core.misc.wet.gets_wet", chara));
    if (chara.flag(CharaFlag::is_invisible))
    {
        say(i18n::s.get("core.misc.wet.is_revealed", chara));
    }
}

// Returns a skill id chosen by the equipment weight last summed by chara_refresh: 14999 gives 171,
// 15000 gives 170, 35000 gives 169.
int chara_armor_class(const Character& chara)
{
    if (chara.equipment_weight >= 35000)
    {
        return 169;
    }
    return chara.equipment_weight >= 15000 ? 170 : 171;
}

int chara_breed_power(const Character& chara)
{
    const auto* race = the_race_db[chara.race];
    const int power = race ? race->breed_power : 0;
    // Falls as level rises: a race power of 50 at level 20 gives 5000 / 200 = 25. An unknown race
    // gives 0.
    return power * 100 / (chara.level * 5 + 100);
}

void lost_body_part(int index)
{
    auto& chara = cdata.at(index);
    for (auto& slot : chara.equipment_slots)
    {
        // The global body holds the type of the lost part and must be set before the call.
        if (slot.type != body)
        {
            continue;
        }
        if (slot.equipment)
        {
            slot.equipment->body_part = 0;
        }
        slot.equipment = nullptr;
    }
}

void chara_set_ai_item(Character& chara, ItemRef item)
{
    const auto* kind = the_item_db[static_cast<int>(item->id)];
    if (!kind)
    {
        return;
    }
    const int category = kind->category;
    // For other categories the item chosen earlier stays in place.
    if (category == 52000 || category == 53000 || category == 57000)
    {
        chara.ai_item = std::move(item);
    }
}

} // namespace quarn
