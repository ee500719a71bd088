/*
 * Shows a modal popup and returns the index of the picked choice. The text is wrapped and the
 * window measured once, then the popup is redrawn and input read in a loop until a choice is made.
 * The list, page, cursor and window state are shared globals that the popup overwrites, so a
 * caller cannot keep a list of its own in them across the call. The drawing and the layout use the
 * same row heights, 15 for text and 20 for choices, and these must be changed together.
 */
#include "game/event/event_window.hpp"

#include <algorithm>
#include <tuple>

#include "config/config.hpp"
#include "game/audio/audio.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "ui/input_prompts.hpp"
#include "text/talk_conv.hpp"
#include "ui/platform.hpp"
#include "ui/list_draw.hpp"
#include "ui/ui_input.hpp"
#include "ui/window.hpp"

namespace quarn
{

namespace
{

constexpr snail::Color event_window_frame{240, 230, 220, 255};
constexpr snail::Color event_window_title{245, 235, 225, 255};
constexpr snail::Color event_window_title_shadow{30, 20, 10, 255};
constexpr snail::Color event_window_text{30, 30, 30, 255};
constexpr snail::Color event_window_choice{10, 10, 10, 255};
constexpr int event_window_page_size = 16;

// Counts the rows that event_window_draw_text will use: empty text is one row, and a trailing
// newline adds an empty one.
int event_window_line_count(const std::string& text)
{
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

void event_window_draw_text(const std::string& text, int x, int y)
{
    auto& c = ui::platform();
    int row = 0;
    std::size_t start = 0;
    // The end position itself is allowed, so empty text and text after a last newline still give
    // one empty row, in step with the line count.
    while (start <= text.size())
    {
        const auto end = text.find('\n', start);
        const auto line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        c.mes(x, y + row * 15, line, event_window_text);
        ++row;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
}

} // namespace



EventWindowLayout event_window_layout(int picture_width, int picture_height, std::string& text, int choices)
{
    EventWindowLayout layout{};
    layout.width = picture_width + 36;
    // Wrap width for a picture 400 wide: 356 / 7 = 50 when en is 0, and 356 / 6 - 4 = 55 when en
    // is 1. The lower bound of 1 covers very narrow pictures.
    layout.wrap = std::max(1, (picture_width - 44) / (7 - en) - en * 4);
    // Wrapping changes the text in place and must come first, since the height counts its line
    // breaks. A picture 200 high with 3 lines and 2 choices gives 200 + 45 + 40 + 80 = 365.
    talk_conv(text, layout.wrap);
    layout.height = picture_height + event_window_line_count(text) * 15 + choices * 20 + 80;
    return layout;
}



int show_random_event_window(
    const std::string& title,
    const std::string& text,
    const std::vector<std::string>& choices,
    const std::string& picture)
{
    auto& c = ui::platform();
    // Leaves before any of the shared list state is touched. The -1 tells the caller that nothing
    // was picked on screen.
    if (g_config.skip_random_event_popups && choices.size() == 1)
    {
        snd("core.pop4");
        seams::print_message(text);
        seams::print_message(i18n::s.get("core.event.popup.skip", choices.front()));
        return -1;
    }

    buff(0) = text;
    listmax = 0;
    for (const auto& choice : choices)
    {
        // Each entry stores its own index, so the value read for the selected row is directly the
        // return value.
        list(0, static_cast<std::size_t>(listmax)) = listmax;
        listn(0, static_cast<std::size_t>(listmax)) = choice;
        ++listmax;
    }
    // Keeps a key that is still held down from before the popup from picking a choice at once.
    ui::input::input_halt_input(static_cast<int>(HaltInput::until_released));
    cs = 0;
    page = 0;
    pagemax = 0;
    pagesize = event_window_page_size;
    cs_bk = -1;
    // -1 switches cancel off; with a single choice, cancel yields index 0.
    chatesc = listmax == 1 ? 0 : -1;

    c.gmode(0, 255);
    c.asset_load(picture);
    std::tie(tx, ty) = c.asset_size(picture);
    c.gsel(0);
    snd("core.pop4");

    std::string wrapped = buff(0);
    const auto layout = event_window_layout(tx, ty, wrapped, listmax);
    dx(0) = layout.width;
    dy = layout.height;
    // Event pictures live in buffer 7 ("background").
    constexpr int picture_buffer = 7;

    for (;;)
    {
        const int width = layout.width;
        const int height = layout.height;
        c.gmode(2, 255);
        // Drawn first and 4 pixels right and down, so it lies under the real window as its shadow.
        window(inf_screenx + (windoww - width) / 2 + 4, winposy(height, 0) - 12, width, height, true);
        window(inf_screenx + (windoww - width) / 2, winposy(height, 0) - 16, width, height);
        wx = (windoww - width) / 2 + inf_screenx;
        wy = winposy(height, 0);
        c.gmode(0, 255);
        c.gcopy(picture_buffer, 0, 0, tx, ty, wx + 12, wy + 6);
        c.gmode(2, 255);
        c.boxl(wx + 12, wy + 6, tx, ty, event_window_frame);
        c.font(14 - en * 2, 0);
        bmes(i18n::s.get("core.event.popup.title", title), wx + 40, wy + vfix + 16, event_window_title,
             event_window_title_shadow);
        event_window_draw_text(wrapped, wx + 24, wy + ty + vfix + 20);

        cs_listbk();
        list_page_keys({.keys = false});
        for (int j = 0; j < listmax; ++j)
        {
            // Choices are placed from the bottom up. With height 365 and two choices they sit at
            // 273 and 293 below wy.
            const int y = wy + height - listmax * 20 - 52 + 20 * j;
            display_key(wx + 30, y, j);
            cs_list(j == cs, listn(0, static_cast<std::size_t>(j)), wx + 60, y, 0, event_window_choice);
        }
        if (keyrange != 0)
            cs_bk = cs;
        c.redraw();

        int row = -1;
        const auto action = ui::input::cursor_check_ex(row);
        // A row outside the valid range becomes -1, which keeps the loop running.
        rtval(0) = row >= 0 && row < keyrange ? list(0, static_cast<std::size_t>(page * pagesize + row)) : -1;
        if (chatesc != -1 && action == "cancel")
        {
            snd("core.click1");
            rtval(0) = chatesc;
        }
        if (rtval(0) != -1)
        {
            snd("core.click1");
            return rtval(0);
        }
    }
}

} // namespace quarn
