#pragma once

// The card tests' table: the core mod's texts in English, an 800 x 600
// window, the recording canvas with a scripted input queue, a cleared
// 80-slot table with side 0 current and no human side.

#include <optional>

#include "game/tcg/battle_screen.hpp"
#include "game/tcg/card_info.hpp"
#include "game/tcg/match_state.hpp"
#include "game/tcg/rules.hpp"
#include "game/state/variables.hpp"
#include "ui/core_screen_test.hpp"

namespace quarn_tcg_test
{

using namespace quarn;

class CardTableTest : public quarn_test::CoreScreenTest
{
protected:
    void SetUp() override
    {
        CoreScreenTest::SetUp();
        jp = 0;
        maxcard_at_tcg = 80;
        tcg_reset_tables();
        player_at_tcg = -1;
        ct_at_tcg = 0;
        cp_at_tcg = 0;
        tp_at_tcg = 1;
        ch_at_tcg = 0;
        cl_at_tcg = 1;
        cursor_at_tcg = 0;
        cc_at_tcg = 0;
        cs_at_tcg = -1;
        csline_at_tcg = 0;
        selectmode_at_tcg = -1;
        phase_at_tcg = 0;
        chainmode_at_tcg = 0;
        spellused_at_tcg = 0;
        attacktarget_at_tcg = -1;
        key_escape = false;
    }

    // Slot `slot` becomes card `id` of `side` in `zone` with full hp.
    static int place(int slot, int id, int side, int zone)
    {
        create_card(slot, id);
        card_at_tcg(0, slot) = zone;
        card_at_tcg(1, slot) = side;
        card_at_tcg(12, slot) = card_at_tcg(16, slot);
        return slot;
    }

    // A creature with the given numbers, built on card 28's row.
    static int creature(int slot, int side, int zone, int attack, int hp)
    {
        place(slot, 28, side, zone);
        card_at_tcg(11, slot) = attack;
        card_at_tcg(16, slot) = hp;
        card_at_tcg(12, slot) = hp;
        return slot;
    }
};

} // namespace quarn_tcg_test
