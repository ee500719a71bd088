// Deeds: the home's area record, new buildings on the world map, and the
// towns' shop buildings.

#include <string>

#include "database/item_db.hpp"
#include "database/mapdef_db.hpp"
#include "game/audio/audio.hpp"
#include "game/building/building.hpp"
#include "game/chara/character.hpp"
#include "app/enums.hpp"
#include "game/state/game_data.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/map/map_entry.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "saves/ctrl_file.hpp"
#include "text/message.hpp"
#include "ui/prompt.hpp"
#include "game/world/world.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

namespace
{

// Turns a deed into an area record on the world map, and separately fills the towns' shop slots. A
// deed passes the checks of `build_new_building` in order: world map, no feature on the player's
// cell, a free area slot, then a yes. Only after that does it split into the home path, which
// moves area 7 and sends the player there, or the path for other buildings, which fills the slot
// held in the global `area`. The world map is prepared again after the area record has changed.
constexpr int building_towns = 20;
constexpr int building_slots = 10;
constexpr int first_building_tile = 363;


// Shared exit for a deed that can't be used here: the deed is not consumed and the turn does not
// advance.
TurnResult deed_refuse(const char* key)
{
    seams::print_message(i18n::s.get(key));
    update_screen();
    return TurnResult::pc_turn_no_advance;
}

// The first free building slot, or -1.
int deed_free_area()
{
    // A slot is free when its `id` is 0, which is also what `remove_building` writes, so a removed
    // building's slot is used again. With 300 and 301 taken and 302 at 0, the result is 302.
    for (int i = first_building_area; i <= last_building_area; ++i)
        if (area_data[i].id == 0)
            return i;
    return -1;
}

void deed_prepare_world_map()
{
    map_global_prepare();
}

TurnResult deed_build_home(const ItemRef& deed)
{
    // The scale is read before the stack is reduced, so it does not depend on the deed's state
    // afterwards.
    const int scale = deed->param1;
    deed->modify_number(-1);
    game_data.home_scale = scale;
    // Must follow the assignment of `home_scale`, because the tile and position are chosen from
    // the new scale.
    initialize_home_adata();

    // The home is laid out anew at its new size when the player arrives;
    // the characters and items stored for it stay.
    const std::string kept_mid = mid;
    // `mid` is set to "7_101" just for the layout deletion and then put back, so code that runs
    // later still sees the map id it had.
    mid = std::to_string(home_area) + "_" + std::to_string(101);
    ctrl_file(FileOperation::map_delete_layout);
    mid = kept_mid;

    deed_prepare_world_map();
    levelexitby = 2;
    game_data.destination_map = home_area;
    game_data.destination_dungeon_level = 1;
    // Read after `initialize_home_adata`, which may just have moved the home to the player's cell.
    game_data.world_map_x = area_data[home_area].position.x;
    game_data.world_map_y = area_data[home_area].position.y;

    snd("core.build1");
    seams::print_message(i18n::s.get("core.building.built_new_house"), ColorIndex::green);
    msg_halt();
    snd("core.exitmap1");
    return TurnResult::exit_map;
}

TurnResult deed_build_other(const ItemRef& deed)
{
    // Works on the slot that `build_new_building` stored in `area`, so files left under that
    // number cannot mix with the new building.
    ctrl_file(FileOperation::area_delete);

    const auto* kind = the_item_db[static_cast<int>(deed->id)];
    const MapDefData* named = nullptr;
    if (kind)
    {
        // Looks for the first map definition whose `deed` names this item. An item without a
        // database entry skips the search and ends in the message below, with the deed kept.
        for (const auto& [id, def] : the_mapdef_db.storage)
        {
            if (def.deed && *def.deed == kind->id)
            {
                named = &def;
                break;
            }
        }
    }
    if (!named)
    {
        seams::print_message(
            "Cannot find map which is created by item '" + std::to_string(static_cast<int>(deed->id)) + "'.",
            ColorIndex::red);
        return TurnResult::pc_turn_no_advance;
    }
    const int legacy_id = named->legacy_id;
    const auto* def = the_mapdef_db[legacy_id];
    if (!def)
    {
        seams::print_message("No such map '" + std::to_string(legacy_id) + "'.", ColorIndex::red);
        return TurnResult::pc_turn_no_advance;
    }

    const auto& player = cdata.player();
    area_generate_from_mapdef(
        area_data[area], *def, game_data.destination_outer_map, player.position.x, player.position.y);
    const auto name = i18n::s.get_enum("core.building.names", static_cast<int>(deed->id));

    snd("core.build1");
    seams::print_message(i18n::s.get("core.building.built_new", name), ColorIndex::orange);
    deed_prepare_world_map();
    // The deed is spent only once the area exists; both failure returns above leave it in the
    // inventory.
    deed->modify_number(-1);
    return TurnResult::turn_end;
}

} // namespace



void initialize_home_adata()
{
    auto& home = area_data[home_area];
    switch (game_data.home_scale)
    {
    case 0: home.appearance = 138; break;
    case 4: home.appearance = 148; break;
    case 5: home.appearance = 144; break;
    default: home.appearance = 143; break;
    }
    // At scale 0 the home keeps the position it already has; at other scales it moves to the
    // player's cell.
    if (game_data.home_scale != 0)
        home.position = cdata.player().position;
    home.outer_map = game_data.destination_outer_map;
}

TurnResult build_new_building(const ItemRef& deed)
{
    if (map_data.type != static_cast<int>(MapType::world_map))
        return deed_refuse("core.building.can_only_use_in_world_map");

    const auto& player = cdata.player();
    cell_featread(player.position.x, player.position.y);
    if (feat(0) != 0)
        return deed_refuse("core.building.cannot_build_it_here");

    // This sets the global `area`, not a local. `deed_build_other` depends on it, and a "no" to
    // the question leaves the number set but the slot's record untouched.
    area = deed_free_area();
    if (area == -1)
        return deed_refuse("core.building.cannot_build_anymore");

    seams::print_message(i18n::s.get("core.building.really_build_it_here"));
    if (yes_no() != 1)
    {
        update_screen();
        return TurnResult::pc_turn_no_advance;
    }

    if (static_cast<int>(deed->id) == home_deed_id)
        return deed_build_home(deed);
    return deed_build_other(deed);
}

void addbuilding(int town, int kind, int x, int y)
{
    if (town < 0 || town >= building_towns || kind < 0 || kind > 6)
        return;
    const auto t = static_cast<std::size_t>(town);
    // The first slot with kind 0 is taken and the loop ends there, so at most one building is
    // added per call.
    for (std::size_t slot = 0; slot < building_slots; ++slot)
    {
        if (bddata(0, t, slot) != 0)
            continue;
        bddata(0, t, slot) = kind;
        bddata(1, t, slot) = x;
        bddata(2, t, slot) = y;
        // The tile is an offset from 363: a `bdref` value of 2 for the kind gives tile 365.
        bddata(3, t, slot) = first_building_tile + bdref(0, static_cast<std::size_t>(kind));
        return;
    }
}

} // namespace quarn
