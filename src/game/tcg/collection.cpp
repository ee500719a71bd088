/*
 * Derives a deck's size, domains and starting values from the copies in `deck`, and limits those
 * copies by what the player owns. Using a card item raises the owned count, which the editor later
 * reads as its limit. The results go straight into the game data and cpdata_at_tcg, where the side
 * panel picks them up.
 */
#include "game/tcg/collection.hpp"

#include <algorithm>

#include "game/audio/audio.hpp"
#include "game/draw/draw.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/item_functions.hpp"
#include "game/seams.hpp"
#include "game/tcg/deck_editor.hpp"
#include "game/tcg/match_state.hpp"
#include "game/tcg/rules.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "saves/save_fs.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

int curdeck = 0;
int decksizebk_at_tcg = 0;
quarn_vector1<int> domain_at_tcg;

namespace
{

int& tcg_collection_deck_size(int deck_number)
{
    return game_data.tcg_decks.at(static_cast<std::size_t>(deck_number));
}

constexpr int tcg_collection_deck_item = 701;

} // namespace

std::string tcg_deck_file(int deck_number)
{
    return "deck_" + std::to_string(deck_number) + ".s2";
}

bool tcg_deck_exists(int deck_number)
{
    return save_fs_exists(tcg_deck_file(deck_number));
}

// Copies are counted by id for each row, so the rows must hold each id once, as tcgdeck sets them
// up. Three copies of one card and two of another give size 5.
void calcdecksize()
{
    int& size = tcg_collection_deck_size(curdeck);
    size = 0;
    cpdata_at_tcg(9, 0) = 0;
    allocate_and_clear_vector(domain_at_tcg, 5);
    for (int i = 0; i < maxcard_at_tcg; ++i)
    {
        const int copies = deck(static_cast<std::size_t>(std::clamp(card_at_tcg(18, i), 0, 999)));
        if (copies == 0)
            continue;
        size += copies;
        const int domain = card_at_tcg(23, i);
        // A card of another domain still counts towards the size.
        if (domain >= 0 && domain < 5)
            domain_at_tcg(domain) = 1;
    }
    for (int d = 0; d < 5; ++d)
        cpdata_at_tcg(9, 0) += domain_at_tcg(d);
    // Comes last because the starting life depends on the domain count: two domains give 40 - 10 =
    // 30.
    calcstartattb(0);
}

int calcstartcard(int side)
{
    return tcg_start_hand_size(cpdata_at_tcg(9, side));
}

void calcstartattb(int side)
{
    cpdata_at_tcg(4, side) = 40 - 5 * cpdata_at_tcg(9, side);
    cpdata_at_tcg(6, side) = 0;
}

// The limit is the copies owned; the deck's total size is not tested here.
bool tcg_deck_can_add(int id)
{
    return deck(id) < card(0, id);
}

bool tcg_deck_can_remove(int id)
{
    return deck(id) > 0;
}

bool tcg_card_refused_in_decks(int slot)
{
    return card_at_tcg(9, slot) == 10 && card_at_tcg(10, slot) == 0;
}

void tcg_use_card(const ItemRef& card_item)
{
    // Tested first, so that without a card deck the item is not used up.
    if (!itemfind(g_inv.pc(), static_cast<ItemId>(tcg_collection_deck_item)))
    {
        seams::print_message(i18n::s.get("core.action.use.deck.no_deck"));
        return;
    }
    snd("core.card1");
    card_item->modify_number(-1);
    seams::print_message(i18n::s.get("core.action.use.deck.add_card", card_item));
    const int id = card_item->subname;
    if (id >= 0 && id < 1000)
        ++card(0, id);
}

void tcg_use_card_deck()
{
    tcgdeck();
    // The editor's table covered the HUD as well as the map.
    draw_prepare_map_chips();
    update_entire_screen();
    update_screen();
    seams::print_message(i18n::s.get("core.action.use.deck.put_away"));
}

} // namespace quarn
