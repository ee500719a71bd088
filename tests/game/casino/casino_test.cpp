#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "app/random.hpp"
#include "casino_fixture.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/item/item_verbs.hpp"
#include "game/seams.hpp"

using namespace quarn;

namespace
{

using CasinoLobbyTest = quarn_casino_test::CasinoTest;
using TxtadvScreenTest = quarn_casino_test::CasinoTest;

} // namespace

TEST_F(CasinoLobbyTest, TheFirstVisitGivesTenChipsOnceAndEscapeLeaves)
{
    push({"cancel"});
    casino_dealer();
    auto shown = last_page();
    EXPECT_EQ(mat(1), 10);
    EXPECT_EQ(game_data.casino_state_256, 1);
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(shown[3].first, "");
    EXPECT_EQ(shown[4].first, i18n::s.get_enum("core.casino.window.first", 0));
    // The gift's line in blue.
    EXPECT_EQ(shown[6], (std::pair<std::string, std::string>{"You receive 10 lucky chips. (You now hold 10.)", "130,130,250,255"}));
    EXPECT_EQ(messages.front(), text("core.casino.talk_to_dealer"));
    EXPECT_EQ(atxinfon(0), text("core.casino.window.title"));
    EXPECT_EQ(mode, 0);
    // Nothing was won: no take menu, and the dealer offers nothing.
    EXPECT_NE(invctrl(0), static_cast<int>(InventoryOperation::take));
    EXPECT_EQ(std::find(messages.begin(), messages.end(), text("core.casino.can_acquire")), messages.end());

    push({"enter"});
    screen->calls.clear();
    casino_dealer();
    shown = last_page();
    EXPECT_EQ(mat(1), 10);
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_EQ(choices(),
              (std::vector<std::string>{
                  text("core.casino.window.choices.leave"), text("core.casino.window.choices.blackjack")}));
}

TEST_F(CasinoLobbyTest, LeavingAfterAPayoutOffersExactlyThisVisitsPrizesAndDropsTheRest)
{
    // The number of prizes listed by each take menu, which the player
    // leaves at once.
    std::vector<int> take_menus;

    int created = 0;
    lua_events.on_item = [&](std::string_view event, const ItemRef&) {
        created += event == seams::item_created_event ? 1 : 0;
    };
    for (int seed = 1; seed <= 40; ++seed)
    {
        randomize(seed);
        // Something left from elsewhere is not a prize of the casino.
        put(g_inv.tmp(), 25, 1);
        take_menus.clear();
        invctrl(0) = 0;
        created = 0;
        int lobby = 0;
        int asked = 0;
        bool leaving = false;
        play_by([&] {
            // A menu that cannot be left fails the visit instead of asking
            // on for ever.
            if (++asked > 100)
                throw std::runtime_error{"the casino never lets the player go"};
            if (invctrl(0) == static_cast<int>(InventoryOperation::take))
            {
                // Leaving with prizes still listed asks "Leave the rest
                // behind?" first; its cursor starts on yes. (Cancel there
                // means no, which opens the take menu again.)
                if (leaving)
                    return std::string{"enter"};
                take_menus.push_back(listmax);
                leaving = listmax > 0;
                return std::string{"cancel"};
            }
            if (listmax == 2 && listn(0, 1) == text("core.casino.window.choices.blackjack"))
                return std::string{++lobby == 1 ? "select_2" : "cancel"};
            if (listn(0, 1) == "Bet 1 chip")
                return std::string{"select_2"};
            return std::string{"enter"};
        });
        casino_dealer();
        EXPECT_EQ(lobby, 2);
        EXPECT_EQ(inv_count(g_inv.tmp()), 0);
        EXPECT_EQ(inv_count(g_inv.pc()), 0);
        if (created == 0)
        {
            EXPECT_TRUE(take_menus.empty());
            continue;
        }
        EXPECT_EQ(take_menus, std::vector<int>{created});
        // The dealer's word comes before the take menu's own question.
        EXPECT_NE(std::find(messages.begin(), messages.end(), text("core.casino.can_acquire")), messages.end());
        EXPECT_NE(std::find(messages.begin(), messages.end(), text("core.ui.inv.take.really_leave")), messages.end());
        lua_events.on_item = nullptr;
        return;
    }
    lua_events.on_item = nullptr;
    FAIL() << "no payout in 40 visits";
}

TEST_F(TxtadvScreenTest, LinesDropTheirColourCodes)
{
    struct Case
    {
        std::string line, text, colour;
    };
    for (const auto& c : std::vector<Case>{
             {"@GRLucky", "Lucky", "130,250,130,255"},
             {"@BLBlue", "Blue", "130,130,250,255"},
             {"@QMDeep", "Deep", "0,100,0,255"},
             {"@XYOther", "Other", "250,240,230,255"},
             {"@", "", "250,240,230,255"},
             {"Plain @GR", "Plain @GR", "250,240,230,255"}})
    {
        const auto decoded = txtadv_decode_line(c.line);
        EXPECT_EQ(decoded.text, c.text);
        EXPECT_EQ(quarn_test::colour_text(decoded.color), c.colour) << c.line;
    }
}

TEST_F(TxtadvScreenTest, TheChoiceListPagesAndEscapesAsConfigured)
{
    auto fill_list = [](int n) {
        atxinit();
        txtadv_add_line("@GRHello");
        for (int i = 0; i < n; ++i)
            txtadv_add_choice(100 + i, "choice " + std::to_string(i));
    };

    // Escape gives the escape value, after the fade-out; -1 turns it off.
    fill_list(2);
    chatesc = 0;
    txtadvmsgfix = 240;
    push({"cancel"});
    casino_choose_card();
    EXPECT_EQ(rtval(0), 0);
    EXPECT_TRUE(screen->has("mes 170 360 [Hello] 130,250,130,255"));
    // The choices sit below the lines, moved down with them.
    EXPECT_TRUE(screen->has("mes 204 419 [choice 1] 240,240,240,255"));
    fill_list(2);
    chatesc = -1;
    push({"cancel", "select_2"});
    casino_choose_card();
    EXPECT_EQ(rtval(0), 101);

    // 17 choices make two pages; paging on wraps to the first.
    fill_list(17);
    chatesc = -1;
    txtadvmsgfix = 0;
    push({"east", "select_1"});
    casino_choose_card();
    EXPECT_EQ(rtval(0), 116);
    fill_list(17);
    push({"east", "east", "select_1"});
    casino_choose_card();
    EXPECT_EQ(rtval(0), 100);
    // One page: the page keys do nothing.
    fill_list(3);
    push({"east", "select_1"});
    casino_choose_card();
    EXPECT_EQ(page, 0);
    EXPECT_EQ(rtval(0), 100);
}

TEST_F(TxtadvScreenTest, TheBackdropIsDrawnOnlyWhenItChanges)
{
    atxbg = "bg14";
    atxbgbk = "";
    atxinit();
    EXPECT_EQ(screen->with("asset_load").size(), 1u);
    EXPECT_EQ(atxbgbk, "bg14");
    EXPECT_EQ(mode, 9);
    atxinit();
    EXPECT_EQ(screen->with("asset_load").size(), 1u);
    atxbgbk = "";
    atxinit();
    EXPECT_EQ(screen->with("asset_load").size(), 2u);
}
