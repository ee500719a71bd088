// The voting box and the chat line.

#include "game/menu/voting_box.hpp"

#include "app/random.hpp"
#include "game/audio/audio.hpp"
#include "game/state/game_data.hpp"
#include "game/state/variables.hpp"
#include "game/world/world.hpp"
#include "game/net/net.hpp"
#include "i18n/i18n.hpp"
#include "text/message.hpp"
#include "text/text_convert.hpp"
#include "ui/platform.hpp"
#include "ui/list_draw.hpp"
#include "ui/prompt.hpp"
#include "ui/ui_menu.hpp"
#include "ui/window.hpp"

namespace quarn
{

namespace
{

// Marks the row that puts the player's alias up instead of a poll.
constexpr int voting_submit_row = -999;
// Seven days of 24 hours, added to the present hour when a vote is cast.
constexpr int voting_week_hours = 168;

int voting_now_hours()
{
    return game_data.date.hours();
}

void voting_print(const std::string& text)
{
    txt(text);
}

void voting_ok_prompt()
{
    Prompt prompt("core.net.alias");
    prompt.append("ok", snail::Key::key_y);
    prompt.query(promptx, prompty, 200);
}

} // namespace

namespace ui
{

bool UIMenuVotingBox::init()
{
    // voting_state_99 holds the last hour of the wait. After a vote at hour 1000 it is 1168, and
    // voting opens again at hour 1169.
    _can_vote = game_data.voting_state_99 < voting_now_hours();
    load_background_variants(4);
    platform().gsel(0);
    listmax = 0;
    page = 0;
    pagesize = 16;
    cs = 0;
    cs_bk = -1;
    voting_print(i18n::s.get("core.net.alias.message"));
    // Column 0 of list holds the poll's id, or this marker for the submit row; column 1 holds the
    // sort key used below.
    list(0, 0) = voting_submit_row;
    list(1, 0) = 0;
    listn(0, 0) = i18n::s.get("core.net.alias.submit");
    listn(1, 0) = "";
    listmax = 1;
    for (const auto& poll : net_receive_polls())
    {
        list(0, listmax) = poll.id;
        list(1, listmax) = 0;
        listn(0, listmax) = poll.name;
        listn(1, listmax) = std::to_string(poll.vote_count);
        ++listmax;
    }
    if (_can_vote)
    {
        voting_print(i18n::s.get("core.net.alias.prompt"));
        // Random keys shuffle the candidates before the list is cut to one page, so each opening
        // can offer others. The loop starts at 1 to leave the submit row its key of 0.
        for (int row = 1; row < listmax; ++row)
            list(1, row) = rnd(10000);
        sort_list_and_listn_by_column1();
        // Has to follow the sort, or the same first 15 candidates would be offered each time.
        listmax = std::min(listmax, pagesize);
    }
    else
    {
        voting_print(i18n::s.get("core.net.alias.cannot_vote_until", cnvdate(game_data.voting_state_99, true)));
    }
    windowshadow(0) = 1;
    return true;
}

void UIMenuVotingBox::update()
{
    ui::wrap_menu_page();
}

void UIMenuVotingBox::draw()
{
    ui_display_window(
        i18n::s.get("core.net.alias.title"),
        i18n::s.get("core.net.alias.hint") + strhint2 + strhint3,
        inf_screenx + (windoww - 640) / 2,
        winposy(448),
        640,
        448);
    auto& c = platform();
    draw_list_backdrop();
    display_topic(i18n::s.get("core.net.alias.choice"), wx + 28, wy + 36);
    display_topic(i18n::s.get("core.net.alias.vote"), wx + 440, wy + 36);
    list_page_keys({.key_x = wx + 58, .key_y = wy + 64, .stripe_x = wx + 70, .stripe_y = wy + 66, .stripe_width = 540});
    c.font(14 - en * 2, 0);
    const snail::Color black{0, 0, 0, 255};
    draw_list_page_rows([&](int i, int e) {
        // Row 0 is the submit row, which makes e the rank of a candidate, the first being 1. Ranks
        // are shown only when voting is closed, since only then does the list keep the order in
        // which the server sent it.
        if (e != 0)
        {
            c.mes(wx + 90, wy + 68 + 19 * i,
                _can_vote ? i18n::s.get("core.net.alias.selected") : i18n::s.get("core.net.alias.rank", e), black);
        }
        cs_list(i == cs, listn(0, e), wx + 138, wy + 65 + 19 * i, 0, list_row_text_color);
        if (list(0, e) != voting_submit_row)
            c.mes(wx + 462, wy + 68 + 19 * i, listn(1, e), black);
    });
}

std::optional<UIMenuVotingBox::Result> UIMenuVotingBox::on_key(const std::string& action)
{
    // A chosen row is handled before the action is looked at, so paging and cancel count only when
    // no row was chosen.
    if (cursor != -1 && cursor < keyrange)
    {
        // Turns the row on the page into the list entry: row 3 of page 1 is entry 16 + 3 = 19.
        const int e = page * pagesize + cursor;
        const int v = list(0, e);
        if (v == voting_submit_row)
        {
            net_register_your_name();
            voting_ok_prompt();
            // Asks for init() to run again, which fetches the candidates anew and rebuilds the
            // list.
            reinit_requested = true;
            return std::nullopt;
        }
        if (_can_vote)
        {
            // The wait starts now and does not depend on the reply, because net_send_vote()
            // returns before the server has answered.
            game_data.voting_state_99 = voting_now_hours() + voting_week_hours;
            voting_print(i18n::s.get("core.net.alias.i_like", listn(0, e)));
            voting_print(i18n::s.get("core.net.alias.you_vote"));
            net_send_vote(v);
            modrank(6, 100, 5);
            voting_ok_prompt();
            return Result::finish();
        }
        snd("core.fail1");
        voting_print(i18n::s.get("core.net.alias.need_to_wait"));
        update_requested = true;
        return std::nullopt;
    }
    if (turn_page_and_update(action))
        return std::nullopt;
    if (action == "cancel")
        return Result::finish();
    return std::nullopt;
}

} // namespace ui

void menu_voting_box()
{
    ui::UIMenuVotingBox menu;
    menu.show();
}

void menu_chat_dialog()
{
    // Asked before the text entry opens, so the player does not type a line that the rate limit
    // would drop.
    if (!net_can_send_chat_now())
    {
        voting_print(i18n::s.get("core.net.chat.wait_more"));
        return;
    }
    // The buffer is shared, so text from an earlier entry is cleared first.
    inputlog(0) = "";
    if (input_text_dialog(80, windowh - inf_verh - 70, 38, true))
        return;
    const std::string text = inputlog(0);
    if (text.empty())
        return;
    // The player sees this line even when the options keep it from being sent; net_send_chat()
    // checks those and adds alias and name.
    const auto message = i18n::s.get("core.net.chat.message", text);
    voting_print(message);
    net_send_chat(message);
}

} // namespace quarn
