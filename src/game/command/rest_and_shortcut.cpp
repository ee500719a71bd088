// Resting and the shortcut slots.

#include "game/activity/activity.hpp"
#include "game/chara/character.hpp"
#include "game/chara/chara.hpp"
#include "game/combat/pools.hpp"
#include "game/item/inventory_menu.hpp"
#include "media/hsp_routines.hpp"
#include "game/command/map_commands.hpp"
#include "game/command/spell_cast.hpp"
#include "game/command/zap_and_actions.hpp"
#include "game/state/game_data.hpp"
#include "game/map/map_data.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/message.hpp"
#include "ui/screen_update.hpp"
#include "app/random.hpp"

namespace quarn
{

namespace
{

constexpr int rest_turns = 50;
constexpr int awake_hours_drowsy = 30;
constexpr int awake_hours_exhausted = 50;


// The no_repeat flag has to be set just before the message it applies to, so that pressing the key
// over and over does not fill the log.
void shortcut_say_once(const std::string& key)
{
    Message::instance().no_repeat = true;
    seams::print_message(i18n::s.get(key));
}

// A shortcut the world map does not allow costs nothing there.
bool shortcut_refused_on_world_map()
{
    if (map_data.type != 1)
        return false;
    Message::instance().linebreak();
    seams::print_message(i18n::s.get("core.action.cannot_do_in_global"));
    redraw();
    return true;
}

} // namespace



// Serves the start, the middle and the end of a rest, told apart by the activity's type and turns.
// The starting call goes straight on to the first recovery. If the turns fall by one per call from
// 50 to 1, a full rest gives 25 stamina and 16 each of life and mana.
void do_rest(Character& chara)
{
    if (chara.activity.type == 0)
    {
        chara.activity.type = ActivityKind::rest;
        chara.activity.turns = rest_turns;
        seams::print_message(i18n::s.get("core.activity.rest.start"));
        update_screen();
    }
    if (chara.activity.turns >= 1)
    {
        if (chara.activity.turns % 2 == 0)
            heal_sp(chara, 1);
        if (chara.activity.turns % 3 == 0)
        {
            heal_hp(chara, 1);
            heal_mp(chara, 1);
        }
        return;
    }
    const int awake = game_data.continuous_active_hours;
    // A drowsy rester may drop off; f then tells whether it did.
    bool falls_asleep = false;
    if (awake >= awake_hours_drowsy)
    {
        // Below 30 hours awake the rester does not drop off, from 30 to 49 it is an even chance,
        // and from 50 it is certain. The global f is written only from 30 hours on and otherwise
        // keeps its old value.
        falls_asleep = awake >= awake_hours_exhausted || rnd(2) == 0;
        f = falls_asleep ? 1 : 0;
    }
    if (falls_asleep)
    {
        seams::print_message(i18n::s.get("core.activity.rest.drop_off_to_sleep"));
        chara.activity.item = nullptr;
        sleep_start(nullptr);
    }
    else
    {
        seams::print_message(i18n::s.get("core.activity.rest.finish"));
        chara.activity.item = nullptr;
    }
    // Cleared last, so the activity still counts as a rest while sleep_start runs. The next call
    // of do_rest then begins a new one.
    chara.activity.type = 0;
    chara.activity.turns = 0;
}



TurnResult do_rest_command()
{
    do_rest(cdata.player());
    return TurnResult::turn_end;
}



// The number stored in the slot decides the action: 0 is empty, 10000 and up opens an inventory
// menu, 400 to 599 casts a spell, and the rest from 300 up goes to do_spact. Numbers below 300 do
// nothing and cost no turn.
TurnResult do_short_cut_command(int slot)
{
    menucycle = 0;
    const int v = game_data.skill_shortcuts.at(static_cast<std::size_t>(slot));
    if (v == 0)
    {
        shortcut_say_once("core.action.shortcut.unassigned");
        update_screen();
        return TurnResult::pc_turn_no_advance;
    }
    if (v >= 10000)
    {
        // Two values are packed into one number: 70012 gives item 12 for invsc and menu 7 for
        // invctrl(0).
        invsc = v % 10000;
        invctrl(0) = v / 10000;
        invctrl(1) = 0;
        return ctrl_inventory(nullptr).turn_result;
    }
    // Both do_cast_magic_attempt and do_spact take the ability from this global.
    efid = v;
    if (v < 300)
        return TurnResult::pc_turn_no_advance;
    if (v >= 400 && v < 600)
    {
        if (shortcut_refused_on_world_map())
            return TurnResult::pc_turn_no_advance;
        if (spell(v - 400) < 1)
        {
            shortcut_say_once("core.action.shortcut.cannot_use_spell_anymore");
            update_screen();
            return TurnResult::pc_turn_no_advance;
        }
        int target = 0;
        if (do_cast_magic_attempt(cdata.player(), target))
        {
            // The experience goes to v and not to efid, because a failed cast can leave another
            // ability in efid.
            chara_gain_exp_casting(cdata.player(), v);
            return TurnResult::turn_end;
        }
        return TurnResult::pc_turn_no_advance;
    }
    if (v >= 600)
    {
        if (shortcut_refused_on_world_map())
            return TurnResult::pc_turn_no_advance;
        // Actions from 600 to 660 must still be marked in spact; higher numbers go through without
        // this test.
        if (v <= 660 && spact(v - 600) == 0)
        {
            seams::print_message(i18n::s.get("core.action.shortcut.cannot_use_anymore"));
            update_screen();
            return TurnResult::pc_turn_no_advance;
        }
    }
    int target = 0;
    if (do_spact(cdata.player(), target))
        return TurnResult::turn_end;
    update_screen();
    return TurnResult::pc_turn_no_advance;
}

} // namespace quarn
