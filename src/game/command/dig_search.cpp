// Digging and searching around the player.

#include <algorithm>
#include <cmath>
#include <limits>

#include "database/map_chip.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "game/command/command.hpp"
#include "game/gather/gather.hpp"
#include "game/command/map_commands.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item_create.hpp"
#include "game/item/randomgen.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/map/map_data.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "ui/input_prompts.hpp"
#include "text/message.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

namespace
{

// Carries out the player's dig and search commands on the cells of the map. Digging asks for a
// cell and passes it on to spot_digging when it is the player's own, or to do_dig_after_sp_check
// when it blocks the way. Searching scans the surroundings for hidden things and coins, then acts
// on the feature under the player. The called steps get their cell largely through shared globals,
// so refx, refy, tlocx, tlocy and rowactre are set before the calls, and feat holds just the cell
// that cell_featread read last.
constexpr int feat_trap = 14;
constexpr int feat_hidden_path = 22;
constexpr int feat_small_coin = 32;
constexpr int buried_crystal = 748;
constexpr int small_coin_item = 622;
constexpr int chip_blocks = 4;
constexpr int chip_kind_water = 3;

void search_say(const std::string& text)
{
    seams::print_message(text);
}


// Cuts off the fraction, so that the limits compare whole steps: an offset of (2, 2) is 2.83 and
// counts as 2, while (3, 0) counts as 3.
int whole_distance(int dx, int dy)
{
    return static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

void sense_crystals(const Character& player)
{
    // The largest int stands for no crystal found, and then nothing is said. Otherwise the nearest
    // one picks the message: an offset of (7, 7) is 9.9, cut to 9 and still "normal", while (10,
    // 0) is "far".
    int nearest = std::numeric_limits<int>::max();
    for (const auto& item : g_inv.ground())
    {
        if (item->number <= 0 || static_cast<int>(item->id) != buried_crystal || item->own_state != 5)
            continue;
        nearest = std::min(
            nearest, whole_distance(item->pos.x - player.position.x, item->pos.y - player.position.y));
    }
    if (nearest == std::numeric_limits<int>::max())
        return;
    const char* key = nearest <= 3 ? "core.action.search.crystal.close"
        : nearest <= 9             ? "core.action.search.crystal.normal"
        : nearest <= 16            ? "core.action.search.crystal.far"
                                   : "core.action.search.crystal.sense";
    search_say(i18n::s.get(key));
}

} // namespace



TurnResult do_dig_command()
{
    auto& player = cdata.player();
    search_say(i18n::s.get("core.action.dig.prompt"));
    // A result of 1 means that a cell was picked and stands in x(0), y(0), and the player's own
    // cell counts as a pick. A cancelled prompt and an unsuitable cell both end at the message
    // below, which costs no turn.
    if (ask_direction() == 1)
    {
        refx = tlocx = x(0);
        refy = tlocy = y(0);
        if (x(0) == player.position.x && y(0) == player.position.y)
        {
            rowactre(0) = 0;
            spot_digging(player);
            return TurnResult::turn_end;
        }
        // The chip may be null, so that is tested before its blocking bit. Water is left out
        // although it may block too.
        const auto* chip = cell_chip_or_null(x(0), y(0));
        if (chip && (chip->effect & chip_blocks) != 0 && chip->kind != chip_kind_water &&
            map_data.type != 1)
        {
            screenupdate = -1;
            update_screen();
            return do_dig_after_sp_check(player);
        }
    }
    search_say(i18n::s.get("core.common.it_is_impossible"));
    update_screen();
    return TurnResult::pc_turn_no_advance;
}



TurnResult do_search_command()
{
    auto& player = cdata.player();
    Message::instance().no_repeat = true;
    search_say(i18n::s.get("core.action.search.execute"));
    const bool in_user_map = game_data.current_map == user_map_id;
    if (in_user_map)
        sense_crystals(player);

    const int px = player.position.x;
    const int py = player.position.y;
    // Reaches 5 cells to each side, cut off at the edges of the map: with px at 2 the columns
    // start at 0 instead of -3.
    for (int cy = std::max(py - 5, 0); cy <= std::min(py + 5, cell_data.height() - 1); ++cy)
    {
        for (int cx = std::max(px - 5, 0); cx <= std::min(px + 5, cell_data.width() - 1); ++cx)
        {
            if (cell_data.at(cx, cy).feat_word == 0)
                continue;
            cell_featread(cx, cy);
            refx = cx;
            refy = cy;
            if (std::abs(cx - px) <= 1 && std::abs(cy - py) <= 1)
            {
                // try_to_reveal stands last in the test, so it runs only for a trap whose feat(0)
                // is 0.
                if (feat(1) == feat_trap && feat(0) == 0 && try_to_reveal(player))
                {
                    discover_trap();
                    search_say(i18n::s.get("core.action.search.discover.trap"));
                }
                if (feat(1) == feat_hidden_path && try_to_reveal(player))
                {
                    discover_hidden_path();
                    search_say(i18n::s.get("core.action.search.discover.hidden_path"));
                }
            }
            if (feat(1) == feat_small_coin && !in_user_map)
            {
                if (cx == px && cy == py)
                {
                    snd("core.ding2");
                    search_say(i18n::s.get("core.action.search.small_coin.find"));
                    // Cleared before the coin item is made, so that the next search does not find
                    // the same coin again.
                    cell_data.at(cx, cy).feat_word = 0;
                    flt(0, 0);
                    itemcreate_map_inv(small_coin_item, cx, cy, 0);
                }
                else if (whole_distance(cx - px, cy - py) < 3)
                {
                    search_say(i18n::s.get("core.action.search.small_coin.close"));
                }
                else
                {
                    search_say(i18n::s.get("core.action.search.small_coin.far"));
                }
            }
        }
    }

    if (px >= 0 && py >= 0 && px < cell_data.width() && py < cell_data.height() &&
        cell_data.at(px, py).feat_word != 0)
    {
        // The scan left feat at the last cell it read, so the player's own cell is read anew. The
        // second read below picks up what disarming may have changed.
        cell_featread(px, py);
        if (feat(1) == feat_trap && feat(0) == tile_trap && player.god == "core.mezoro")
            disarm_trap(player, px, py);
        cell_featread(px, py);
        if (feat(1) >= 24 && feat(1) <= 28)
        {
            rowactre(0) = 1;
            rowactre(1) = px;
            rowactre(2) = py;
            if (feat(1) == 24)
                spot_digging(player);
            if (feat(1) == 27)
                spot_digging(player);
            if (feat(1) == 26)
                spot_fishing(player, OptionalItemRef{});
            if (feat(1) == 25)
                spot_mining_or_wall(player);
            if (feat(1) == 28)
                spot_material(player);
        }
    }
    return TurnResult::turn_end;
}

} // namespace quarn
