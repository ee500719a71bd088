/*
 * Composes the journal text and shows the message log, the journal and the chat history as three
 * tabs of one menu. compose_journal_text selects `buff(0)` as the current note, the section
 * functions append lines to it, and the journal tab reads them back 40 at a time. The log tab
 * draws from `message_log` with a scroll offset, and the chat tab wraps received chats and stacks
 * them upward. The public show functions differ only in the tab they open.
 */
#include "ui/message_menus.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "game/combat/calc_economy.hpp"
#include "game/economy/economy.hpp"
#include "game/state/game_data.hpp"
#include "game/quest/quest.hpp"
#include "game/quest/quest_texts.hpp"
#include "game/state/variables.hpp"
#include "http/net.hpp"
#include "i18n/i18n.hpp"
#include "media/hsp_routines.hpp"
#include "text/message_log.hpp"
#include "text/place_titles.hpp"
#include "text/talk_conv.hpp"
#include "text/text_convert.hpp"
#include "ui/platform.hpp"
#include "ui/ui_input.hpp"
#include "ui/ui_menu.hpp"
#include "ui/ui_menu_composite.hpp"
#include "ui/window.hpp"
#include "ui/screen_update.hpp"

namespace quarn
{

namespace
{

// A text of the journal's own, or its English when no mod gives one.
std::string journal_text(const std::string& key, const std::string& english)
{
    return i18n::s.get_optional(key).value_or(english);
}

// A journal page is an open book with 20 lines on each side. UIMenuJournal places its lines by
// both numbers, so they must change together.
constexpr int journal_half_page = 20;
constexpr int journal_page = 40;

// Counts the lines of the note selected last, so this and journal_add work on the journal only
// after compose_journal_text has selected it.
int journal_line_count()
{
    return noteinfo();
}

void journal_add(const std::string& line)
{
    noteadd(line);
}

// Every section begins at the top of a half-page; one already at a
// boundary gets a whole empty half-page first.
void journal_next_half_page()
{
    const int fill = journal_half_page - journal_line_count() % journal_half_page;
    for (int i = 0; i < fill; ++i)
        journal_add("");
}

void journal_section(const std::string& header)
{
    journal_next_half_page();
    journal_add(header);
    journal_add("");
}

void journal_quests()
{
    journal_section(journal_text("core.ui.journal.quest", " - Quest - "));
    quest_update_main_quest_journal();
    // The loop hands each quest to quest_set_data through the global `rq`, so the caller's value
    // is kept and put back afterwards.
    const int saved_rq = rq;
    for (int i = 0; i < game_data.number_of_existing_quests; ++i)
    {
        // A quest with a progress of 0 gets no entry.
        if (quest_data[i].progress == 0)
            continue;
        rq = i;
        quest_set_data(nullptr, quest_text_mode::journal);
    }
    rq = saved_rq;
    append_subquest_journal(0);
}

// Takes the salary earned by fame, adds the pay of each rank listed and returns the total, which
// journal_accounts then shows.
int journal_ranks(int salary)
{
    const int fame = cdata.player().fame;
    journal_section(journal_text("core.ui.journal.title_and_ranking", " - Title & Ranking - "));
    journal_add(i18n::s.get("core.ui.journal.rank.fame") + ": " + std::to_string(fame));
    journal_add("");
    for (int r = 0; r < 9; ++r)
    {
        const int rank = game_data.ranks.at(static_cast<std::size_t>(r));
        // A rank above 9999 is left out completely: no lines, and no pay in the total.
        if (rank > 9999)
            continue;
        // The place is the stored number divided by 100 without the remainder, so 2550 is shown as
        // 25.
        journal_add(i18n::s.get_optional("core.ui.journal.rank.place", ranktitle(r), rank / 100)
                        .value_or(ranktitle(r) + " Rank." + std::to_string(rank / 100)));
        const int pay = calcincome(r);
        salary += pay;
        std::string line = i18n::s.get("core.ui.journal.rank.pay", pay);
        // Only ranks 0, 1, 2, 6 and 7 have their deadline added to the pay line.
        if (r <= 2 || r == 6 || r == 7)
            line += i18n::s.get("core.ui.journal.rank.deadline", game_data.rank_deadlines.at(static_cast<std::size_t>(r)));
        journal_add(line);
        journal_add("");
    }
    // The pet arena's record: the wins and the best placing.
    const int wins = game_data.ranks.at(10);
    journal_add(i18n::s.get("core.ui.journal.rank.arena", wins, cnvrank(game_data.ranks.at(11))));
    journal_add("");
    return salary;
}

void journal_accounts(int salary)
{
    journal_section(journal_text("core.ui.journal.income_and_expense", " - Income & Expense - "));
    journal_add(i18n::s.get("core.ui.journal.income.salary.title"));
    journal_add(i18n::s.get("core.ui.journal.income.salary.sum", salary));
    journal_add("");
    const int labor = game_data.cost_to_hire;
    const int maintenance = calccostbuilding();
    const int tax = calccosttax();
    journal_add(i18n::s.get("core.ui.journal.income.bills.title"));
    journal_add(i18n::s.get("core.ui.journal.income.bills.labor", labor));
    journal_add(i18n::s.get("core.ui.journal.income.bills.maintenance", maintenance));
    journal_add(i18n::s.get("core.ui.journal.income.bills.tax", tax));
    journal_add(i18n::s.get("core.ui.journal.income.bills.sum", labor + maintenance + tax));
    journal_add("");
    // The unpaid amount is listed by itself and is not part of the sum above.
    journal_add(i18n::s.get("core.ui.journal.income.bills.unpaid", game_data.left_bill));
}

// The colour of a marked journal line and whether it is bold.
std::pair<snail::Color, bool> journal_tag_style(const std::string& tag)
{
    // The casts are needed because brace initialisation does not accept an int that may not fit a
    // smaller type.
    const auto colour = [](int r, int g, int b) { return snail::Color{
        static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 255}; };
    if (tag == "QL")
        return {colour(100, 100, 0), true};
    if (tag == "QC")
        return {colour(0, 100, 100), true};
    if (tag == "QM")
        return {colour(0, 100, 0), true};
    if (tag == "RE")
        return {colour(100, 0, 0), false};
    if (tag == "BL")
        return {colour(0, 0, 100), false};
    // Any other tag is drawn in bold blue; its three characters are still cut from the line by the
    // caller.
    return {colour(0, 0, 200), true};
}

} // namespace



int journal_salary_base(int fame)
{
    // The payday pays no fame salary at a fame of 0 or less; the least pay
    // of 100 counted there would total what no payday pays (a plainly wrong
    // result).
    if (fame <= 0)
        return 0;
    // A tenth of the fame, held between 100 and 25000: a fame of 500 gives 50, raised to 100. From
    // 25000 fame on, a hundredth of the excess is added, so 30000 gives 3000 + 50 = 3050.
    int base = std::min(25000, std::max(100, fame / 10));
    if (fame >= 25000)
        base += (fame - 25000) / 100;
    return base;
}

int compose_journal_text()
{
    buff(0) = newsbuff(0).empty() ? journal_text("core.ui.journal.no_news", "No news") : newsbuff(0);
    if (!buff(0).empty() && buff(0).back() != '\n')
        buff(0) += "\n";
    // The note functions called from here on work on `buff(0)`. It stays selected after the
    // return, and UIMenuJournal reads its lines from it.
    notesel(buff(0));
    noteadd(journal_text("core.ui.journal.news", " - News - "), 0);
    noteadd("", 1);
    if ((journal_line_count() / journal_half_page) % 2 == 1)
    {
        for (int i = 0; i < journal_half_page; ++i)
            noteadd("", 2);
    }
    // Must be taken before the quests are added, while the last line is still news. The journal
    // opens at this page, with the end of the news beside the quests.
    const int news_page = journal_line_count() / journal_page;
    journal_quests();
    journal_section(journal_text("core.ui.journal.quest_item", " - Quest Item - "));
    append_quest_item_journal();
    const int salary = journal_salary_base(cdata.player().fame);
    p(0) = salary;
    // journal_ranks runs first, as an argument, so its section comes before the accounts and its
    // total includes the rank pay.
    journal_accounts(journal_ranks(salary));
    journal_section(journal_text("core.ui.journal.completed_quests", " - Completed Quests - "));
    append_subquest_journal(1);
    return news_page;
}

// The limit is first lowered to the number of texts. Two texts of three lines with a limit of 5
// give a limit of 2: the first text is drawn whole, and its three lines then stop the second.
std::vector<std::string> chat_history_drawn(const std::vector<std::string>& texts, int max_lines)
{
    // The counter of the lines drawn is checked before each text: a text is
    // drawn whole while fewer lines than the limit (at most one a text)
    // stand. Each text is taken once, in order.
    max_lines = std::min(max_lines, static_cast<int>(texts.size()));
    std::vector<std::string> drawn;
    int lines = 0;
    for (const auto& text : texts)
    {
        if (lines >= max_lines)
            break;
        // The added 1 is the last line, which has no line break after it. _draw_messages counts
        // the same way to place the texts.
        lines += static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
        drawn.push_back(text);
    }
    return drawn;
}

namespace ui
{

namespace
{


// Opens a window directly above the message box and shows older messages in it, oldest at the top.
// It has no rows to choose, so the vertical and paging keys scroll and any other key closes it.
class UIMenuMessageLog : public UIMenu<DummyResult>
{
protected:
    bool init() override
    {
        windowshadow(0) = 1;
        key_list(0) = key_enter;
        keyrange = 0;
        pagesize = 0;
        wx = inf_msgx - 2;
        // Room for `inf_maxlog` - 3 strips, the number that draw lays down as background. The text
        // uses one row fewer.
        wh = (inf_maxlog - 3) * inf_msgspace;
        wy = inf_msgy - wh - 1;
        ww = windoww - inf_msgx + 6;
        snd("core.log");
        show_title(i18n::s.get("core.ui.message.key_hint"));
        window_animation_corner(wx, wy, ww, wh, 8, 4);
        return true;
    }

    void update() override
    {
    }

    void draw() override
    {
        auto& c = platform();
        window2(wx, wy, ww, wh, 1, -1);
        const int w = windoww - inf_msgx;
        // The width is covered by tiles of 192 pixels, the last one cut to the remainder: 1000
        // pixels take 6 tiles, five full ones and one of 40.
        const int columns = w < -191 ? 0 : w / 192 + 1;
        const auto column_width = [&](int col) { return col == columns - 1 ? w % 192 : 192; };
        for (int col = 0; col < columns && inf_maxlog >= 4; ++col)
        {
            for (int r = 0; r <= inf_maxlog - 4; ++r)
            {
                c.draw_region("message_window_contents", inf_msgx + 192 * col, inf_msgy - (r + 1) * inf_msgspace, 0,
                    (r % 4) * inf_msgspace, column_width(col), inf_msgspace);
            }
            c.draw_region("message_window_border", inf_msgx + 192 * col, inf_msgy, 0, 0, column_width(col),
                c.asset_size("message_window_border").second);
        }
        if (inf_maxlog < 5)
            return;
        const int n = static_cast<int>(message_log.size());
        c.font(14 - 2 * en, 0);
        for (int j = 0; j <= inf_maxlog - 5; ++j)
        {
            // Row 0 is the lowest. With 100 messages and no scrolling it shows message 95, and the
            // rows above go back from there; the newest four, 96 to 99, are left out. A negative
            // index means the log has no message for that row.
            const int index = n + _offset - 5 - j;
            if (index < 0)
                continue;
            int k = 0;
            for (const auto& span : message_log.line(static_cast<std::size_t>(index)).spans)
            {
                // `k` adds up the widths of the spans already drawn, so each coloured span starts
                // where the one before it ended, at 7 pixels a unit.
                c.mes(inf_msgx + 6 + 7 * k, inf_msgy + vfix - 3 - (j + 1) * inf_msgspace, span.text, span.color);
                k += strlen_u(span.text);
            }
        }
    }

    std::optional<Result> on_key(const std::string& action) override
    {
        // No key this frame: the menu stays open. Without this test the last branch below would
        // close it at once.
        if (action.empty())
            return std::nullopt;
        if (action == "north")
            _scroll_by(-1);
        else if (action == "south")
            _scroll_by(1);
        else if (action == "previous_page")
            _scroll_by(-(inf_maxlog - 4));
        else if (action == "next_page")
            _scroll_by(inf_maxlog - 4);
        else
        {
            update_screen();
            return Result::finish();
        }
        return std::nullopt;
    }

private:
    void _scroll_by(int d)
    {
        const int n = static_cast<int>(message_log.size());
        // The offset is 0 at the newest messages and goes negative towards older ones. With fewer
        // than 4 messages the lower limit 4 - n is above 0, and the outer min brings it back to 0;
        // std::clamp requires its limits in order and could not be used here.
        _offset = std::min(0, std::max(_offset + d, 4 - n));
    }

    int _offset = 0;
};

// Builds the whole text once on opening. Each page is drawn in update rather than draw, so the
// book and its lines are painted only when an update is asked for.
class UIMenuJournal : public UIMenu<DummyResult>
{
protected:
    bool init() override
    {
        pagesize = journal_page;
        cs = 0;
        keyrange = 0;
        key_list(0) = key_enter;
        // This has to come before the line count below, because it both fills and selects the note
        // being counted.
        page = compose_journal_text();
        listmax = noteinfo();
        show_title(strhint2 + strhint3);
        auto& c = platform();
        // The book picture is read into its buffer only when first asked
        // for; a journal opened before any book would show no page.
        c.asset_load("book");
        const auto [width, height] = c.asset_size("book");
        wx = (windoww - width) / 2 + inf_screenx;
        wy = winposy(height, 0);
        snd("core.book1");
        window_animation(wx, wy, width, height, 9, 4);
        return true;
    }

    void update() override
    {
        wrap_menu_page();
        auto& c = platform();
        c.gsel(0);
        c.gmode(2, 255);
        c.draw("book", wx, wy);
        const int normal = sizefix - 2 * en + 12;
        std::string line;
        for (int i = 0; i < journal_page; ++i)
        {
            const int l = i + page * journal_page;
            if (l >= listmax)
                break;
            const int x = wx + (i / journal_half_page) * 306 + 80;
            const int y = wy + (i % journal_half_page) * 16 + 45;
            noteget(line, l);
            // A marked line starts with "@" and two letters: "@QMtext" is drawn as "text" in bold
            // green. A shorter line cannot hold a mark and is drawn as it is.
            if (line.size() >= 3 && line[0] == '@')
            {
                const auto [colour, bold] = journal_tag_style(line.substr(1, 2));
                if (bold)
                    c.font(10 - en, 1);
                else
                    c.font(normal, 0);
                c.mes(x, y, line.substr(3), colour);
            }
            else
            {
                c.font(normal, 0);
                c.mes(x, y, line, {0, 0, 0, 255});
            }
            if (l % journal_half_page == 0)
            {
                c.font(normal, 1);
                c.mes(x + 90, y + 330, "- " + std::to_string(l / journal_half_page + 1) + " -", {0, 0, 0, 255});
            }
            // True only for the first line of the right side, so the hint is drawn once a page,
            // and not on the last page.
            if (l % journal_page == journal_half_page && page < pagemax)
            {
                c.font(normal, 0);
                c.mes(x + 200, y + 330, journal_text("core.ui.journal.more", "(more)"), {0, 0, 0, 255});
            }
        }
    }

    void draw() override
    {
    }

    std::optional<Result> on_key(const std::string& action) override
    {
        if (action == "next_page" || action == "previous_page")
        {
            // The new page appears only through update, so a turn that succeeds has to request
            // one.
            if (turn_page(action, "core.card1"))
                update_requested = true;
            return std::nullopt;
        }
        if (action == "cancel" || action == "enter")
        {
            menucycle = 0;
            update_screen();
            return Result::finish();
        }
        return std::nullopt;
    }
};

// Fetches the chats once, while opening; one that arrives later is not shown until the menu is
// opened again. Any key closes it.
class UIMenuChatHistory : public UIMenu<DummyResult>
{
protected:
    bool init() override
    {
        key_list(0) = key_enter;
        keyrange = 0;
        pagesize = 0;
        platform().asset_load("ie_scroll");
        platform().gsel(0);
        windowshadow(0) = 1;
        snd("core.scroll");
        ww = std::min(windoww - 90, 720);
        wh = 440;
        wx = (windoww - ww) / 2 + inf_screenx;
        wy = winposy(440, 0);
        window_animation(wx, wy, ww, wh, 9, 4);
        // Also draws the scroll itself, so the window's position and size must be set before this
        // call.
        _load_chat_history();
        return true;
    }

    void update() override
    {
        _draw_messages();
    }

    void draw() override
    {
    }

    std::optional<Result> on_key(const std::string& action) override
    {
        if (action.empty())
            return std::nullopt;
        update_screen();
        return Result::finish();
    }

private:
    void _load_chat_history()
    {
        showscroll(i18n::s.get("core.ui.chat.key_hint"), wx, wy, ww, wh);
        _history.clear();
        for (const auto& chat : net_receive_chats(false))
            _history.push_back(chat.as_chat_history());
        // The list is never left empty: without chats, a single line says so.
        if (_history.empty())
            _history.push_back(i18n::s.get_optional("core.ui.chat.no_new_messages")
                                   .value_or("No new messages received."));
    }

    void _draw_messages()
    {
        auto& c = platform();
        c.font(13 - 2 * en, 0);
        std::vector<std::string> wrapped;
        // Taken by value because talk_conv changes the text it is given. `_history` stays
        // unwrapped, and another update starts from the original text.
        for (auto text : _history)
        {
            // The pixel width is turned into characters of 7 pixels: a window of 720 gives 610 / 7
            // = 87, or 560 / 7 = 80 in English.
            talk_conv(text, (ww - 50 * en - 110) / 7);
            wrapped.push_back(text);
        }
        int lines = 0;
        // The texts must already be wrapped here, as the limit counts their line breaks.
        for (const auto& text : chat_history_drawn(wrapped))
        {
            // The text's own lines are added before it is placed, so it ends where the previous
            // one begins. A first text of two lines starts at wy + 320, and a second of one line
            // at wy + 304, above it.
            lines += static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
            c.mes(wx + 48, wy + 352 - 16 * lines, text, {30, 20, 10, 255});
        }
    }

    std::vector<std::string> _history;
};

class UIMenuCompositeMessage : public UIMenuComposite<DummyResult>
{
public:
    using UIMenuComposite::UIMenuComposite;

protected:
    void add_menus() override
    {
        // The order of these calls sets the tab numbers 0, 1 and 2 that the show functions pass,
        // so a tab added or moved here changes them too.
        push_back(std::make_unique<UIMenuMessageLog>(), 15, "core.ui.menu.log.log");
        push_back(std::make_unique<UIMenuJournal>(), 3, "core.ui.menu.log.journal");
        push_back(std::make_unique<UIMenuChatHistory>(), 16, "core.ui.menu.log.chat");
    }
};

// What the menu returns is dropped, so the turn result is the same whichever tab was open at the
// end.
TurnResult show_message_menu(std::size_t tab)
{
    UIMenuCompositeMessage{tab}.show();
    return TurnResult::pc_turn_no_advance;
}

} // namespace

} // namespace ui

TurnResult show_message_log()
{
    return ui::show_message_menu(0);
}

TurnResult show_journal()
{
    return ui::show_message_menu(1);
}

TurnResult show_chat_history()
{
    return ui::show_message_menu(2);
}

} // namespace quarn
