// The stairs actions: going down or up a map's stairs and everything on a
// cell that looks like stairs (a gate, a kotatsu, the home's stair items,
// locked stairs of the story dungeons, the barrier of the sealed dungeon,
// the boss floor of a random dungeon) and stumbling under a load. Leaving
// itself is done by the turn loop on exit_map.

#include "game/chara/character.hpp"
#include "game/command/command.hpp"
#include "config/wizard.hpp"
#include "game/audio/audio.hpp"
#include "game/combat/pools.hpp"
#include "game/menu/game_help.hpp"
#include "game/seams.hpp"
#include "saves/save_game.hpp"
#include "ui/prompt.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item.hpp"
#include "game/item/item_functions.hpp"
#include "game/map/area_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/map/map_properties.hpp"
#include "game/combat/damage.hpp"
#include "text/message.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "app/random.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

namespace
{

constexpr int gate_id = 631;
constexpr int home_up_stairs_id = 750;
constexpr int home_down_stairs_id = 751;
constexpr int kotatsu_id = 753;

constexpr int home_map = 7;
constexpr int sealed_dungeon_map = 42;
constexpr int random_dungeon_id = 8;

constexpr int feat_up_stairs = 10;
constexpr int feat_down_stairs = 11;
constexpr int feat_area_entrance = 15;

constexpr int damage_source_fall = -7;
constexpr int gate_help_topic = 17;

void say(const std::string& key)
{
    seams::print_message(i18n::s.get(key));
}

OptionalItemRef gate_on_the_ground()
{
    for (const auto& item : g_inv.ground())
    {
        if (item->number > 0 && static_cast<int>(item->id) == gate_id)
            return item;
    }
    return nullptr;
}

bool lies_on_player_cell(int id)
{
    return mapitemfind(cdata.player().position, static_cast<ItemId>(id)).has_value();
}

// Locked stairs of the story dungeons open once the story has come far
// enough on their floor.
bool locked_stairs_open()
{
    const int level = game_data.current_dungeon_level;
    const int progress = game_data.main_quest;
    return (level == 3 && progress > 64) || (level == 17 && progress > 114) ||
        ((level == 25 || level == 44) && progress > 124);
}

// Spends the stamina of a stair step; true when the player keeps the
// balance.
bool keeps_balance(Character& player)
{
    if (!action_sp(player, 15))
        return false;
    if (player.burden_state < 3)
        return true;
    if (player.burden_state == 3)
        return rnd(2) != 0;
    return false;
}

} // namespace



TurnResult step_into_gate(Item& gate)
{
    if (maybe_show_ex_help(gate_help_topic, true))
        return TurnResult::pc_turn_no_advance;
    const bool wizard = debug_is_wizard();
    if (!wizard)
        save_game();
    say("core.action.exit_map.gate.step_into");
    gate.modify_number(-1);
    say("core.action.exit_map.gate.need_network");
    update_screen();
    return TurnResult::pc_turn_no_advance;
}



TurnResult do_use_stairs_command(int kind)
{
    constexpr int down = 1;
    constexpr int up = 2;
    auto& player = cdata.player();
    const int x = player.position.x;
    const int y = player.position.y;

    // 1. A gate on the ground of a town or guild.
    if (map_is_town_or_guild())
    {
        if (auto gate = gate_on_the_ground())
            return step_into_gate(*gate.get());
    }

    // 2. The feature under the player.
    cell_featread(x, y);
    const int feat_id = feat(1);
    const int tile = feat(0);
    const int entrance_area = feat(2) + feat(3) * 100;

    // 3. A kotatsu is crawled into instead of going down.
    if (kind == down && lies_on_player_cell(kotatsu_id))
    {
        say("core.action.use_stairs.kotatsu.prompt");
        if (yes_no() != 1)
        {
            update_screen();
            return TurnResult::pc_turn_no_advance;
        }
        say("core.action.use_stairs.kotatsu.use");
        player.blinded += 2;
        return TurnResult::turn_end;
    }

    // 4. The home's stair items lead within the home's own levels.
    bool stairs = false;
    bool home_stairs = false;
    if (game_data.current_map == home_map)
    {
        const auto& area = area_data.current();
        if (kind == down && lies_on_player_cell(home_down_stairs_id))
        {
            if (game_data.current_dungeon_level >= area.deepest_level)
            {
                say("core.action.use_stairs.cannot_go.down");
                return TurnResult::pc_turn_no_advance;
            }
            home_stairs = true;
        }
        else if (kind == up && lies_on_player_cell(home_up_stairs_id))
        {
            if (area.danger_level >= game_data.current_dungeon_level)
            {
                say("core.action.use_stairs.cannot_go.up");
                return TurnResult::pc_turn_no_advance;
            }
            home_stairs = true;
        }
    }

    // 5. The stairs of the cell; the world map enters what the player
    // stands on.
    if (home_stairs)
    {
        stairs = true;
    }
    else if (map_data.type != map_type_world)
    {
        if (kind == down)
        {
            if (feat_id != feat_down_stairs)
            {
                say("core.action.use_stairs.no.downstairs");
                update_screen();
                return TurnResult::pc_turn_no_advance;
            }
            if (game_data.current_map == sealed_dungeon_map &&
                game_data.current_dungeon_level >= game_data.void_sealed_level)
            {
                say("core.action.use_stairs.blocked_by_barrier");
                return TurnResult::pc_turn_no_advance;
            }
        }
        else
        {
            if (feat_id != feat_up_stairs)
            {
                say("core.action.use_stairs.no.upstairs");
                update_screen();
                return TurnResult::pc_turn_no_advance;
            }
        }
        stairs = true;
    }

    // 6. Locked stairs take a turn, opened or not.
    if (tile_downlocked != 0 && tile == tile_downlocked)
    {
        if (!locked_stairs_open())
        {
            f = 0;
            snd("core.locked1");
            say("core.action.use_stairs.locked");
            return TurnResult::turn_end;
        }
        f = 1;
        say(game_data.current_dungeon_level == 44 ? "core.action.use_stairs.unlock.stones"
                                                  : "core.action.use_stairs.unlock.normal");
        snd("core.chest1");
        cell_featset(x, y, tile_downstairs, feat_down_stairs, 0, 0);
        return TurnResult::turn_end;
    }

    // 7. Leaving the boss floor of a random dungeon gives up its quest.
    {
        const auto& area = area_data.current();
        if (area.id == random_dungeon_id &&
            game_data.current_dungeon_level == area.deepest_level &&
            area.has_been_conquered != -1)
        {
            say("core.action.use_stairs.prompt_give_up_quest");
            if (yes_no() != 1)
            {
                update_screen();
                return TurnResult::pc_turn_no_advance;
            }
        }
    }

    // 8. Stumbling on the stairs.
    if (stairs && !keeps_balance(player))
    {
        say("core.action.use_stairs.lost_balance");
        const int weight_share = player.max_inventory_weight > 0
            ? player.inventory_weight * 10 / player.max_inventory_weight
            : 0;
        const int damage = (weight_share + 10) * player.max_hp / 100 + 1;
        damage_hp(player, damage, damage_source_fall);
        msg_halt();
        if (player.state() == Character::State::empty)
            return TurnResult::turn_begin;
    }

    // 9. Leaving, unless the cell leads to the user map.
    if (feat_id == feat_area_entrance && entrance_area == user_map_id)
        return TurnResult::pc_turn_no_advance;
    snd("core.exitmap1");
    levelexitby = 4;
    return TurnResult::exit_map;
}

} // namespace quarn
