// Closing an open door next to the player.

#include "game/chara/character.hpp"
#include "game/command/map_commands.hpp"
#include "game/map/cell_data.hpp"
#include "game/map/cell_ops.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "ui/input_prompts.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

namespace
{

constexpr int feat_open_door = 20;
constexpr int feat_closed_door = 21;

void close_say(const std::string& text)
{
    seams::print_message(text);
}


} // namespace



// Returns 1 with the cell in `x(0)`, `y(0)`, or 0 when no direction was given. Exactly one free
// open door among the eight neighbours is taken without asking; none or several lead to the
// question.
int ask_direction_to_close()
{
    const auto& player = cdata.player();
    int found = 0;
    int fx = 0;
    int fy = 0;
    for (int cy = player.position.y - 1; cy <= player.position.y + 1; ++cy)
    {
        for (int cx = player.position.x - 1; cx <= player.position.x + 1; ++cx)
        {
            if (cx == player.position.x && cy == player.position.y)
                continue;
            // Next to the map's edge some neighbours don't exist and must be skipped before the
            // cell is read.
            if (cx < 0 || cy < 0 || cx >= cell_data.width() || cy >= cell_data.height())
                continue;
            const auto& cell = cell_data.at(cx, cy);
            // A door with someone standing in it isn't counted, so a free door beside an occupied
            // one is still chosen on its own.
            if (decode_feat(cell.feat_word).id == feat_open_door && cell.chara_plus_one == 0)
            {
                ++found;
                fx = cx;
                fy = cy;
            }
        }
    }
    // `fx` and `fy` hold just the last match, which is why they are used only when there was a
    // single one.
    if (found == 1)
    {
        x(0) = fx;
        y(0) = fy;
        return 1;
    }
    close_say(i18n::s.get("core.action.which_direction.door"));
    update_screen();
    // The chosen cell is not examined here; the caller has to check that it lies on the map and
    // holds an open door.
    return ask_direction() == 1 ? 1 : 0;
}



// Only a door that really closes spends the turn. The refusals all run on to the redraw at the
// end.
TurnResult do_close_command()
{
    if (ask_direction_to_close() == 0)
    {
        close_say(i18n::s.get("core.common.it_is_impossible"));
    }
    else
    {
        const int cx = x(0);
        const int cy = y(0);
        const bool inside = cx >= 0 && cy >= 0 && cx < cell_data.width() && cy < cell_data.height();
        // `inside` is tested first so that the cell is not read for a position off the map.
        if (!inside || decode_feat(cell_data.at(cx, cy).feat_word).id != feat_open_door)
        {
            close_say(i18n::s.get("core.action.close.nothing_to_close"));
        }
        else if (cell_data.at(cx, cy).chara_plus_one != 0)
        {
            // Only a direction the player picked can lead here, since the automatic choice passes
            // over occupied doors.
            close_say(i18n::s.get("core.action.close.blocked"));
        }
        else
        {
            cell_featset(cx, cy, tile_doorclosed, feat_closed_door, -1, -1);
            close_say(i18n::s.get("core.action.close.execute", cdata.player()));
            return TurnResult::turn_end;
        }
    }
    update_screen();
    return TurnResult::pc_turn_no_advance;
}

} // namespace quarn
