/*
 * Opens the casino, repeats its lobby until the player leaves, and then hands over the prizes.
 * casino_dealer() opens the temporary inventory first, games of blackjack started from
 * casino_start() put their prizes into it, and casino_acquire_items() lets the player take them
 * before closing it.
 */
#include "game/casino/casino.hpp"

#include "game/audio/audio.hpp"
#include "game/casino/txtadv_screen.hpp"
#include "game/chara/character.hpp"
#include "game/draw/draw.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/item/item_verbs.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "ui/platform.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

namespace
{

constexpr int casino_first_gift = 10;

// The inventory menu's take operation on the temporary inventory.
void casino_take_prizes()
{
    invsubroutine = 1;
    invctrl(0) = static_cast<int>(InventoryOperation::take);
    invctrl(1) = 0;
    ctrl_inventory(nullptr);
}

// Returns on the first item found, so the loop body never runs twice.
bool casino_holds_prizes()
{
    for ([[maybe_unused]] const auto& item : g_inv.tmp())
        return true;
    return false;
}

} // namespace



void casino_dealer()
{
    inv_open_tmp_inv_no_physical_file();
    snd("core.pop3");
    mode = 9;
    atxbgbk = "";
    atxinfon.vector().assign(5, std::string{});
    seams::print_message(i18n::s.get("core.casino.talk_to_dealer"));
    play_music(true);
    // Every showing of the lobby waits for a choice; leaving ends it.
    while (!casino_start())
    {
    }
}

bool casino_start()
{
    atxbg = "bg14";
    atxinfon(0) = i18n::s.get("core.casino.window.title");
    atxinit();
    txtadv_add_line(i18n::s.get_enum("core.casino.window.desc", 0));
    txtadv_add_line(i18n::s.get_enum("core.casino.window.desc", 1));
    txtadv_add_line(i18n::s.get_enum("core.casino.window.desc", 2));
    // The flag is set together with the gift, so later visits skip both the welcome text and the
    // chips.
    if (game_data.casino_state_256 == 0)
    {
        txtadv_add_line("");
        txtadv_add_line(i18n::s.get_enum("core.casino.window.first", 0));
        txtadv_add_line(i18n::s.get_enum("core.casino.window.first", 1));
        game_data.casino_state_256 = 1;
        snd("core.get3");
        mat(1) += casino_first_gift;
        txtadv_add_line("@BL" + i18n::s.get("core.casino.you_get", casino_first_gift, matname(1), mat(1)));
    }
    // Set after the gift, so a first visit already shows the ten chips added.
    atxinfon(1) = i18n::s.get("core.casino.chips_left", mat(1));
    atxinfon(2) = "";
    txtadv_add_choice(0, i18n::s.get("core.casino.window.choices.leave"));
    txtadv_add_choice(1, i18n::s.get("core.casino.window.choices.blackjack"));
    chatesc = 0;
    txtadvmsgfix = 0;
    txtadvscreenupdate = 1;
    casino_choose_card();
    // After a game the false result makes casino_dealer() show the lobby again, with the chip
    // count read afresh. Any answer other than 1 leaves.
    if (rtval(0) == 1)
    {
        casino_blackjack();
        return false;
    }
    casino_acquire_items();
    return true;
}

void casino_acquire_items()
{
    mtilefilecur = -1;
    draw_prepare_map_chips();
    // The take menu is skipped when there is nothing to take or the player's hp is below zero.
    if (casino_holds_prizes() && cdata.player().hp >= 0)
    {
        seams::print_message(i18n::s.get("core.casino.can_acquire"));
        screenupdate = -1;
        update_screen();
        casino_take_prizes();
    }
    mode = 0;
    // Has to follow the take menu, which works on the inventory closed here.
    inv_close_tmp_inv_no_physical_file();
    ui::platform().await(100);
    snd("core.pop3");
    play_music(true);
}

} // namespace quarn
