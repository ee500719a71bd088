// The player's exit command: leave the game (saving it), cancel, or open
// the option menu.

#include "game/command/command.hpp"
#include "app/log.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/menu/option_menu.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "media/input.hpp"
#include "saves/save_game.hpp"
#include "text/message.hpp"
#include "ui/prompt.hpp"
#include "ui/screen_update.hpp"

namespace quarn
{

// Asks whether to leave the game and turns the answer into the next step of the turn. Leaving
// saves first, except on the user map, where the player was warned in red that nothing can be
// saved. The other answers come back to the player's turn without using it up, after a visit to
// the option menu if that was chosen.
TurnResult do_exit_command()
{
    auto& window = Message::instance();
    // A line of its own, but no empty one when the last ended already.
    window.linebreak();
    const bool user_map = game_data.current_map == 35;
    if (user_map)
    {
        window.txtef(ColorIndex::red);
        txt(i18n::s.get("core.action.exit.cannot_save_in_usermap"));
    }
    else
    {
        txt(i18n::s.get("core.action.exit.prompt"));
    }

    log::info("command") << "Exit prompt";
    Prompt prompt{"core.action.exit.choices"};
    prompt.append("exit", snail::Key::key_a);
    prompt.append("cancel", snail::Key::key_b);
    prompt.append("game_setting", snail::Key::key_c);
    // The answer follows the order of the entries: 0 exits and 2 opens the options. Cancel matches
    // neither test and falls through to the redraw, so a new entry belongs at the end.
    rtval(0) = prompt.query(promptx, prompty, 190);

    if (rtval(0) == 0)
    {
        if (!user_map)
        {
            save_game(true, false);
            txt(i18n::s.get("core.action.exit.saved"));
            txt(i18n::s.get("core.action.exit.you_close_your_eyes", cdata.player()));
            msg_halt();
            update_screen();
        }
        return TurnResult::finish_game;
    }
    if (rtval(0) == 2)
    {
        snd("core.ok1");
        show_option_menu();
    }
    update_screen();
    return TurnResult::pc_turn_no_advance;
}

} // namespace quarn
