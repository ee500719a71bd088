#include "game/tcg/battle_screen.hpp"

#include <vector>

#include "game/tcg/match_state.hpp"

namespace quarn
{

void cardpos(int side, int new_slot)
{
    const int row = side == 0 ? 1 : 2;
    std::vector<int> slots;
    for (int k = 0; k < clistmax_at_tcg(row); ++k)
        slots.push_back(clist_at_tcg(k, row));
    if (new_slot != -1)
    {
        auto at = slots.begin();
        while (at != slots.end() && card_at_tcg(9, *at) == 10)
            ++at;
        slots.insert(at, new_slot);
    }
    const int n = static_cast<int>(slots.size());
    constexpr int spotspace = 80;
    const int x0 = basex_at_tcg + 466 - n * spotspace / 2;
    for (int k = 0; k < n; ++k)
    {
        card_at_tcg(4, slots[k]) = x0 + k * spotspace;
        card_at_tcg(5, slots[k]) = spotiy_at_tcg(side);
    }
}

void tcgdraw()
{
    // Frame painting: an empty step until the table's pictures are drawn.
    // The cards are put at their targets so the match reads as if every
    // move had been shown.
    for (int s = 0; s < maxcard_at_tcg; ++s)
    {
        card_at_tcg(2, s) = card_at_tcg(4, s);
        card_at_tcg(3, s) = card_at_tcg(5, s);
        card_at_tcg(7, s) = 0;
    }
}

void tcg_update_mana()
{
    // Background redraw: an empty step until the table's pictures are drawn.
}

} // namespace quarn
