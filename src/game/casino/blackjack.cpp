/*
 * Runs a game of blackjack for chips: one bet is chosen, rounds follow until one is lost or a
 * cheat is caught, and the number of rounds won decides an item prize. casino_blackjack() calls
 * blackjack_step() in a loop; each call redraws the table, waits for a choice and records in
 * BlackjackGame what the next call has to do. Hands and scores live in the card table's globals,
 * which are set up again at the start of each round, before anything is dealt or drawn.
 */
#include "app/log.hpp"
#include "app/random.hpp"
#include "game/audio/audio.hpp"
#include "game/casino/casino.hpp"
#include "game/casino/casino_card.hpp"
#include "game/casino/txtadv_screen.hpp"
#include "game/chara/character.hpp"
#include "game/chara/chara.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/item/item.hpp"
#include "game/item/item_create.hpp"
#include "game/item/randomgen.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "saves/save_game.hpp"
#include "ui/platform.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

namespace
{

// Both numbers index the card table's players, so they must stay below the player count given to
// cardplayerinit().
constexpr int blackjack_dealer = 0;
constexpr int blackjack_player = 1;
constexpr int blackjack_cheat_skill = 12;
constexpr int blackjack_rescue_skill = 19;
// A draw from the pile needs this many cards left in it.
constexpr int blackjack_pile_reserve = 11;
constexpr int blackjack_bonus_item = 559;

// Carried from one blackjack_step() call to the next; the cards themselves are kept by the card
// table.
struct BlackjackGame
{
    int bet = 0;
    // A draw leaves this unchanged. A caught cheat sets it to 0, which also forfeits the prize.
    int wins = 0;
    // Counts over the whole game, not per round; 0 marks the first step, when the bet is taken.
    int steps = 0;
    // 0 asks for a new deal, a positive value counts the player's hits and cheats in this round,
    // and -1 makes the next step judge the hands.
    int round_step = 0;
};

// Reads the live balance, so text built after the bet is deducted already shows the reduced
// number.
int blackjack_chips()
{
    return mat(1);
}

void blackjack_header(const BlackjackGame& game)
{
    atxinfon(1) = i18n::s.get("core.casino.chips_left", blackjack_chips());
    atxinfon(2) = i18n::s.get("core.casino.blackjack.game.bets", game.bet) + " " +
        i18n::s.get("core.casino.blackjack.game.wins", game.wins);
}

// One choice only; `at_table` keeps the card table on the screen and the
// text below it.
void blackjack_single_choice(const std::string& text, bool at_table, int escape)
{
    txtadv_add_choice(0, text);
    chatesc = escape;
    txtadvmsgfix = at_table ? 240 : 0;
    txtadvscreenupdate = at_table ? 0 : 1;
    casino_choose_card();
}

// servecard() leaves a card face down, so opening it is a separate call; the dealer's second card
// goes without it and stays hidden.
void blackjack_serve_open(int player)
{
    opencard2(servecard(player), 0);
}

// The dealer's and the player's first two cards, then the dealer draws
// against the player's hand and its own hidden card.
void blackjack_deal()
{
    blackjack_serve_open(blackjack_dealer);
    blackjack_serve_open(blackjack_player);
    servecard(blackjack_dealer);
    blackjack_serve_open(blackjack_player);
    // cpscore() counts the hidden card as well. The dealer draws while behind the player and
    // otherwise by chance: on 14 it draws when rnd(5) gives 3 or more, since 14 - 3 = 11. The loop
    // stops at five cards, one for each holder on the table. The dealer's hand is final here,
    // before the player's first choice.
    while (cpcardnum(blackjack_dealer) <= 4)
    {
        const int dealer = cpscore(blackjack_dealer);
        if (dealer < cpscore(blackjack_player) || dealer - rnd(5) <= 11)
        {
            blackjack_serve_open(blackjack_dealer);
            continue;
        }
        break;
    }
}

void blackjack_hit()
{
    int card = servecard(blackjack_player);
    const int rescue = cdata.player().skills.level(blackjack_rescue_skill);
    for (int n = 0; n < 3; ++n)
    {
        // A card that brings the hand to 22 or more can be swapped up to three times. trashcard()
        // empties the last slot and servecard() fills that same slot, so the hand keeps its size.
        // The pile is checked again on each pass because every swap uses up a card.
        if (cpscore(blackjack_player) >= 22 && pileremain() >= blackjack_pile_reserve && rnd_capped(rescue) >= 41)
        {
            seams::print_message(i18n::s.get("core.casino.blackjack.game.bad_feeling"));
            trashcard(card);
            card = servecard(blackjack_player);
        }
    }
    // Opening waits until the swaps are over, so a rejected card is only ever seen from the back.
    opencard2(card, 0);
}

// The streak's prizes into the temporary inventory.
void blackjack_payout(BlackjackGame& game)
{
    atxinit();
    txtadv_add_line(i18n::s.get("core.casino.blackjack.game.total_wins", game.wins));
    const int quality = blackjack_prize_quality(game.wins, game.bet);
    bool created = false;
    // Level and item category are drawn anew on each attempt, so one failed combination does not
    // decide the others.
    for (int attempt = 0; attempt < blackjack_prize_attempts && !created; ++attempt)
    {
        // With 3 wins on a bet of 5 this is 4 + 2 + rnd(11), as both halves are integer divisions.
        const int base = game.wins * 3 / 2 + game.bet / 2 + rnd(game.bet + 2 * game.wins);
        flt(calcobjlv(base), quality);
        flttypemajor = choice(fsetwear);
        if (const auto item = itemcreate_tmp_inv(0, 0))
        {
            snd("core.get3");
            txtadv_add_line("@GR" + i18n::s.get("core.casino.blackjack.game.loot", item.unwrap()));
            created = true;
        }
    }
    if (!created)
    {
        log::warn("casino") << "No prize could be made for a streak of " << game.wins << " after "
                            << blackjack_prize_attempts << " attempts; the prize is skipped";
    }
    // The bonus comes on top of the streak's prize and does not depend on it. At 4 wins it needs
    // rnd(10) to give 4 or less; from 9 wins on the draw can no longer fail.
    if (game.wins >= 4 && game.wins >= rnd(10))
    {
        flt(0, 0);
        if (const auto item = itemcreate_tmp_inv(blackjack_bonus_item, 0))
        {
            snd("core.get3");
            txtadv_add_line("@GR" + i18n::s.get("core.casino.blackjack.game.loot", item.unwrap()));
        }
    }
    blackjack_single_choice(i18n::s.get("core.casino.blackjack.game.leave"), false, 0);
    game.wins = 0;
}

// The bet screen: the bet chosen, or 0 to leave the table.
int blackjack_bet()
{
    atxinit();
    txtadv_add_line(i18n::s.get_enum("core.casino.blackjack.desc", 0));
    txtadv_add_line(i18n::s.get_enum("core.casino.blackjack.desc", 1));
    txtadv_add_line(i18n::s.get_enum("core.casino.blackjack.desc", 2));
    txtadv_add_line(i18n::s.get_enum("core.casino.blackjack.desc", 3));
    atxinfon(1) = i18n::s.get("core.casino.chips_left", blackjack_chips());
    atxinfon(2) = "";
    if (blackjack_chips() < 1)
    {
        txtadv_add_line("");
        txtadv_add_line(i18n::s.get("core.casino.blackjack.no_chips"));
    }
    txtadv_add_choice(0, i18n::s.get("core.casino.blackjack.choices.quit"));
    for (const int bet : {1, 5, 20})
    {
        // The bet doubles as the choice's value, so the answer needs no lookup. A player with 7
        // chips sees the bets 1 and 5 but not 20.
        if (blackjack_bet_offered(bet, blackjack_chips()))
            txtadv_add_choice(bet, i18n::s.get("core.casino.blackjack.choices.bet", bet));
    }
    chatesc = 0;
    txtadvmsgfix = 0;
    txtadvscreenupdate = 1;
    casino_choose_card();
    return rtval(0) > 0 ? rtval(0) : 0;
}

// One step of the game; false once the game is over.
bool blackjack_step(BlackjackGame& game)
{
    auto& cv = ui::platform();
    screenupdate = -1;
    update_screen();
    atxinit();
    // Every path that continues the game increments steps, so the bet is paid once per game and
    // not once per round.
    if (game.steps == 0)
    {
        mat(1) -= game.bet;
        txtadv_add_line(i18n::s.get("core.casino.you_lose", game.bet, matname(1), blackjack_chips()));
    }
    // Each round starts from a full, newly shuffled deck and empty hands. cardplayerinit() has to
    // come before cardplayeradd(), which writes into the table it allocates.
    if (game.round_step == 0)
    {
        initcard(60, 160, 0);
        cardplayerinit(2, 5);
        cardplayeradd(blackjack_dealer, 220, 124);
        cardplayeradd(blackjack_player, 220, 240);
    }
    cv.font(14 - 2 * en, 1);
    cv.mes(152, 154, i18n::s.get("core.casino.blackjack.game.dealer"), {255, 255, 255, 255});
    cv.mes(152, 270, i18n::s.get("core.casino.blackjack.game.you"), {255, 255, 255, 255});
    showcardpile();
    showcardholder();
    showcard();
    // Dealing comes after the table is drawn because serving and opening animate cards on top of
    // it, and before the score below is read.
    if (game.round_step == 0)
        blackjack_deal();

    const int player = cpscore(blackjack_player);
    txtadv_add_line(i18n::s.get("core.casino.blackjack.game.your_hand", player));
    int result = 0;
    if (game.round_step == -1)
    {
        const int dealer = cpscore(blackjack_dealer);
        txtadv_add_line(i18n::s.get("core.casino.blackjack.game.dealers_hand", dealer));
        result = blackjack_judge(player, dealer);
        txtadv_add_line(
            result == 1       ? i18n::s.get("core.casino.blackjack.game.result.win")
                : result == 0 ? i18n::s.get("core.casino.blackjack.game.result.lose")
                              : i18n::s.get("core.casino.blackjack.game.result.draw"));
    }
    blackjack_header(game);

    if (game.round_step == -1)
    {
        // Earlier wins stay in game.wins, so a lost round ends the game while the streak still
        // earns its prize.
        if (result == 0)
        {
            blackjack_single_choice(i18n::s.get("core.casino.blackjack.game.result.choices.leave"), true, -1);
            return false;
        }
        if (result == 1)
            ++game.wins;
        // Reached by a win and by a draw; both go on to a new deal without another bet.
        blackjack_single_choice(i18n::s.get("core.casino.blackjack.game.result.choices.next_round"), true, -1);
        ++game.steps;
        game.round_step = 0;
        return true;
    }

    const int cheat_level = cdata.player().skills.level(blackjack_cheat_skill);
    txtadv_add_choice(0, i18n::s.get("core.casino.blackjack.game.choices.stay"));
    // A hit needs a free holder, so it ends at five cards. A cheat replaces the last card and has
    // no such limit; only the pile bounds it. Going over 21 does not end the round, and the same
    // choices are offered again.
    if (pileremain() >= blackjack_pile_reserve)
    {
        if (cpcardnum(blackjack_player) <= 4)
            txtadv_add_choice(1, i18n::s.get("core.casino.blackjack.game.choices.hit"));
        txtadv_add_choice(2, i18n::s.get("core.casino.blackjack.game.choices.cheat", cheat_level));
    }
    chatesc = -1;
    txtadvmsgfix = 240;
    txtadvscreenupdate = 0;
    casino_choose_card();

    switch (rtval(0))
    {
    case 1:
        blackjack_hit();
        ++game.round_step;
        ++game.steps;
        return true;
    case 2:
    {
        // The old card has to go first: that frees its slot for the new one. The swap happens
        // whether or not the cheat is then noticed.
        trashcard(lastcard(blackjack_player));
        blackjack_serve_open(blackjack_player);
        if (blackjack_cheat_passes(cheat_level, game.bet))
        {
            ++game.round_step;
            ++game.steps;
            return true;
        }
        atxinit();
        txtadv_add_line(i18n::s.get("core.casino.blackjack.game.cheat.dialog"));
        // Built before the wins are cleared, so the header still shows the streak being forfeited.
        blackjack_header(game);
        game.wins = 0;
        seams::print_message(i18n::s.get("core.casino.blackjack.game.cheat.text"));
        modify_karma(cdata.player(), -5);
        blackjack_single_choice(i18n::s.get("core.casino.blackjack.game.cheat.response"), false, -1);
        return false;
    }
    default:
        // Staying, or any answer other than 1 and 2, reveals the dealer's hidden card and leaves
        // the judging to the next step.
        opencard2(cpblackcard(blackjack_dealer), 0);
        game.round_step = -1;
        ++game.steps;
        return true;
    }
}

} // namespace



int blackjack_judge(int player_score, int dealer_score)
{
    // Two hands over 21 satisfy neither test, so 23 against 25 is a draw, just like equal scores.
    if (player_score <= 21 && (dealer_score > 21 || player_score > dealer_score))
        return 1;
    if (dealer_score <= 21 && (player_score > 21 || dealer_score > player_score))
        return 0;
    return -1;
}

bool blackjack_bet_offered(int bet, int chips)
{
    return chips >= bet;
}

int blackjack_cheat_threshold(int bet)
{
    // A higher bet makes cheating harder: 1 gives 20, 5 gives 40 and 20 gives 60.
    return bet >= 20 ? 60 : bet >= 5 ? 40 : 20;
}

bool blackjack_cheat_passes(int skill_level, int bet)
{
    const int skill = rnd_capped(skill_level);
    return skill >= rnd(blackjack_cheat_threshold(bet));
}

int blackjack_prize_quality(int wins, int bet)
{
    // Tested from the highest quality down, and wins and bet must both qualify. For example, 16
    // wins on a bet of 5 give miracle, while on a bet of 1 they give only great.
    if (wins >= 16 && bet >= 20)
        return static_cast<int>(Quality::godly);
    if (wins >= 8 && bet >= 5)
        return static_cast<int>(Quality::miracle);
    if (wins >= 3)
        return static_cast<int>(Quality::great);
    return static_cast<int>(Quality::good);
}

bool casino_blackjack()
{
    BlackjackGame game;
    game.bet = blackjack_bet();
    // Leaving at the bet screen ends here, before the autosave request and before any chips are
    // taken.
    if (game.bet == 0)
        return true;
    save_set_autosave();
    // Each step waits for one choice; a game ends at its first lost round.
    while (blackjack_step(game))
    {
    }
    if (game.wins >= 1)
        blackjack_payout(game);
    return true;
}

} // namespace quarn
