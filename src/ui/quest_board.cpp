/*
 * Offers the open quests of the current map in a paged menu and takes the player to the client of
 * the one picked. quest_board_entries supplies quest indexes in order of difficulty, the menu
 * copies them into list column 0, and a confirmed key press hands one index back to
 * show_quest_board, which moves the player and starts the talk. The global rq names the quest at
 * hand: the menu overwrites it for each row it draws, so it has to be set again once the menu has
 * closed.
 */
#include "ui/quest_board.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/magic/magic.hpp"
#include "game/menu/game_help.hpp"
#include "game/quest/quest.hpp"
#include "game/quest/quest_texts.hpp"
#include "game/seams.hpp"
#include "game/talk/talk.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "media/hsp_routines.hpp"
#include "text/message.hpp"
#include "text/talk_conv.hpp"
#include "text/text_convert.hpp"
#include "ui/platform.hpp"
#include "ui/hud.hpp"
#include "ui/list_draw.hpp"
#include "ui/prompt.hpp"
#include "ui/ui_menu.hpp"
#include "ui/window.hpp"

namespace quarn
{

namespace
{

constexpr int board_effect_teleport_to_client = 619;
constexpr int board_page_size = 4;
constexpr int board_width = 560;

} // namespace



std::vector<int> quest_board_entries()
{
    std::vector<int> entries;
    for (int i = 0; i < game_data.number_of_existing_quests; ++i)
    {
        const auto& q = quest_data[i];
        if (q.client_area != game_data.current_map || q.type == 0 || q.progress != 0)
            continue;
        // The range test stands before the state test because the same index is used on cdata; a
        // quest without a valid, living client is not offered.
        if (q.client_index < 0 || q.client_index >= CData::max_chara ||
            cdata[q.client_index].state() != Character::State::alive)
            continue;
        entries.push_back(i);
    }
    // Stable: equal difficulties keep the order of their indexes.
    std::stable_sort(entries.begin(), entries.end(), [](int a, int b) {
        return quest_data[a].difficulty < quest_data[b].difficulty;
    });
    return entries;
}

// Limits are tested from the highest down, so the first match decides. At level 10, difficulty 21
// and up is red, 16 to 20 brown, 11 to 15 blue and the rest green. The division drops the half: at
// level 5 brown starts at 8.
snail::Color quest_board_difficulty_color(int difficulty, int level)
{
    if (difficulty > 2 * level)
        return {205, 0, 0, 255};
    if (difficulty > 3 * level / 2)
        return {140, 80, 0, 255};
    if (difficulty > level)
        return {0, 0, 205, 255};
    return {0, 155, 0, 255};
}

// Difficulty 0 to 4 gives one star and 45 to 49 gives ten; from 50 on there are eleven or more,
// which the board writes as a number.
int quest_board_stars(int difficulty)
{
    return difficulty / 5 + 1;
}

namespace ui
{

namespace
{

class UIMenuQuestBoard : public UIMenu<int>
{
protected:
    bool init() override
    {
        listmax = 0;
        page = 0;
        pagesize = board_page_size;
        cs = 0;
        cs_bk = -1;
        // Runs before the entries are gathered, so whatever it changes in quest_data is already
        // reflected in them.
        quest_refresh_list();
        _entries = quest_board_entries();
        for (const int q : _entries)
        {
            // listmax is both the write position and the count, so it grows only after both
            // columns are filled.
            list(0, static_cast<std::size_t>(listmax)) = q;
            list(1, static_cast<std::size_t>(listmax)) = quest_data[q].difficulty;
            ++listmax;
        }
        if (listmax == 0)
        {
            seams::print_message(i18n::s.get("core.ui.board.no_new_notices"));
            return false;
        }
        ww = board_width;
        wh = board_width;
        wx = (windoww - board_width) / 2 + inf_screenx;
        wy = winposy(board_width);
        platform().asset_load("deco_board");
        platform().gsel(0);
        return true;
    }

    void update() override
    {
        wrap_menu_page();
    }

    void draw() override
    {
        _draw_background();
        auto& c = platform();
        c.font(16 - 2 * en, 0);
        // Both page numbers count from 0 and are shown from 1: page 0 with pagemax 1 reads "Page
        // 1/2" when no translated text is found.
        bmes(i18n::s.get_optional("core.ui.board_page", page + 1, pagemax + 1)
                 .value_or("Page " + std::to_string(page + 1) + "/" + std::to_string(pagemax + 1)),
            wx + ww + 20,
            wy);
        list_page_keys({.key_x = wx + 70,
            .key_y = wy + 18,
            .stripe_x = wx + 70,
            .stripe_y = wy + 20,
            .stripe_width = 460,
            .stripe_every_row = true,
            .row_height = 120});
        draw_list_page_rows([this](int i, int index) {
            // _draw_entry takes its quest from rq, not from an argument.
            rq = list(0, static_cast<std::size_t>(index));
            _draw_entry(i, wy + 20 + 120 * i);
        });
    }

    std::optional<Result> on_key(const std::string& action) override
    {
        if (cursor != -1 && cursor < keyrange)
        {
            // The cursor counts within the page: cursor 2 on page 1 is list row 1 * 4 + 2 = 6.
            const int q = list(0, static_cast<std::size_t>(page * pagesize + cursor));
            Message::instance().linebreak();
            seams::print_message(i18n::s.get("core.ui.board.do_you_meet"));
            // Any answer but 1 keeps the board open and asks for an update.
            if (yes_no() == 1)
                return Result::finish(q);
            update_requested = true;
            return std::nullopt;
        }
        if (turn_page_and_update(action))
            return std::nullopt;
        if (action == "cancel")
            return Result::cancel();
        return std::nullopt;
    }

private:
    void _draw_background()
    {
        auto& c = platform();
        // The board covers the map view and stops at the message window: a
        // last row of tiles cut at its top edge, which nothing redraws once
        // the board is closed.
        const auto [tile_w, tile_h] = c.asset_size("deco_board_a");
        // A tile size of 0 would never advance the loops, hence the tests on tile_h and tile_w.
        for (int y = 0; tile_h > 0 && y < inf_ver; y += tile_h)
            for (int x = 0; tile_w > 0 && x < windoww; x += tile_w)
                c.draw_region("deco_board_a", x, y, 0, 0, tile_w, std::min(tile_h, inf_ver - y));
        // All four panels are drawn even on a short page. They are 140 high but only 120 apart, so
        // each covers the bottom 20 pixels of the one above.
        for (int i = 0; i < board_page_size; ++i)
        {
            const int y = wy + 120 * i;
            window(wx + 4, y + 4, board_width, 140, true);
            window(wx, y, board_width, 140);
            c.draw("deco_board_b", wx + 20, y + 8);
        }
        render_hud();
    }

    void _draw_entry(int row, int y)
    {
        const auto& q = quest_data[rq];
        const auto& client = cdata[q.client_index];
        // Stays ahead of the reads of s(3), nquestdate and buff(0), which are globals shared by
        // all rows.
        quest_set_data(&client, quest_text_mode::board);
        auto& c = platform();
        c.font(14 - 2 * en, 0);
        cs_list(cs == row, s(3), wx + 96, y - 1, 19, {10, 10, 10, 255});
        c.mes(wx + 344, y + 2, "(" + nquestdate + ")", {0, 0, 0, 255});
        c.mes(wx + 392, y + 2, cut_to_columns(client.basename, 20), {0, 0, 0, 255});
        _draw_difficulty(q.difficulty, quest_board_stars(q.difficulty), y);
        std::string desc = buff(0);
        talk_conv(desc, 70);
        c.font(13 - 2 * en, 0);
        c.mes(wx + 20, y + 20, desc, {0, 0, 0, 255});
    }

    void _draw_difficulty(int difficulty, int stars, int y)
    {
        auto& c = platform();
        const auto colour = quest_board_difficulty_color(difficulty, cdata.player().level);
        if (stars > 10)
        {
            c.mes(wx + 270, y + 2, i18n::s.get("core.ui.board.difficulty_counter", stars), colour);
            return;
        }
        // Six to ten stars go in two rows of five in a smaller font, raised by 3 pixels. With
        // seven stars, the sixth (k = 5) starts the second row at y + 2 + 8 - 3 = y + 7.
        const int dy = stars > 5 ? -3 : 0;
        if (stars > 5)
            c.font(10 - 2 * en, 0);
        const auto star = i18n::s.get("core.ui.board.difficulty");
        for (int k = 0; k < stars; ++k)
            c.mes(wx + 270 + 13 * (k % 5), y + 2 + 8 * (k / 5) + dy, star, colour);
    }

    std::vector<int> _entries;
};

} // namespace

} // namespace ui

TurnResult show_quest_board()
{
    // The note about the board comes once, before the first look at it.
    maybe_show_ex_help(4, true);
    const auto result = ui::UIMenuQuestBoard{}.show();
    if (result.canceled || !result.value)
        return TurnResult::turn_end;
    rq = *result.value;
    auto& chosen = cdata[quest_data[rq].client_index];
    client = chosen.index;
    efid = board_effect_teleport_to_client;
    magic(cdata.player(), chosen);
    // Tested after the spell, since only a player still alive can talk.
    if (cdata.player().state() == Character::State::alive)
    {
        quest_teleport = true;
        talk_to_npc(chosen);
    }
    if (chatteleport == 1)
    {
        // Cleared as it is taken, so that one request leaves the map only once.
        chatteleport = 0;
        return TurnResult::exit_map;
    }
    return TurnResult::turn_end;
}

} // namespace quarn
