/*
 * Runs small modal windows: a choice list, the same list with a count below it, and entry boxes
 * for a number or a line of text. Prompt::query lays the list out once, then repeats drawing,
 * presenting and one input check until an entry or a cancel ends it; virtual hooks let
 * PromptWithNumber add its selector to that loop. Layout and results pass through globals such as
 * sx, dx, cs and inputlog, so a window opened inside another overwrites them. The number and text
 * dialogs have loops of their own.
 */
#include "ui/prompt.hpp"

#include <algorithm>
#include <optional>

#include "config/config.hpp"
#include "game/audio/audio.hpp"
#include "game/blending/blending.hpp"
#include "game/state/variables.hpp"
#include "game/town/shop_stock.hpp"
#include "i18n/i18n.hpp"
#include "media/hsp_routines.hpp"
#include "text/message.hpp"
#include "ui/platform.hpp"
#include "ui/key_labels.hpp"
#include "ui/list_draw.hpp"
#include "ui/ui_input.hpp"
#include "ui/window.hpp"

namespace quarn
{

int _show_prompt_val = 0;

namespace
{

constexpr snail::Color white{255, 255, 255, 255};

// Asked anew at each call rather than kept, so drawing follows whichever ScopedPlatform is in use
// at that moment.
ui::Platform& c()
{
    return ui::platform();
}

// The entry text: prefix "." text, then text as a key, then text itself.
std::string entry_text(const std::string& prefix, const std::string& text)
{
    if (auto found = i18n::s.get_optional(prefix + "." + text))
        return *found;
    if (auto found = i18n::s.get_optional(text))
        return *found;
    return text;
}

} // namespace

void Prompt::append(const std::string& text, snail::Key key)
{
    // _count also rises for entries given their own value, so values can repeat: after a single
    // entry appended with value 1, one appended without a value gets 1 too.
    append(text, key, _count);
}

void Prompt::append(const std::string& text, snail::Key key, int value)
{
    _entries.push_back(Entry{key, text, value});
    ++_count;
}

void Prompt::_replace_null_keys_from_key_select()
{
    // The index counts keyed entries as well: a keyless third entry gets the key of index 2 even
    // when the first two brought their own.
    for (std::size_t i = 0; i < _entries.size(); ++i)
    {
        if (_entries[i].key == snail::Key::none)
            _entries[i].key = ui::input::selection_key_from_index(static_cast<int>(i));
    }
}

void Prompt::_draw_keys_and_background(int x, int y, int width)
{
    // The key pictures are drawn once into buffer 3, 24 pixels apart from x 624, and _draw_entries
    // copies them from there on each pass, so that strip must stay untouched while the prompt is
    // open.
    c().gsel(3);
    for (std::size_t i = 0; i < _entries.size(); ++i)
        draw_select_key(ui::input::key_short_name(_entries[i].key), 624 + 24 * static_cast<int>(i), 30);
    c().gsel(0);
    // For x 400, y 300, width 160 and two entries, the corner is (320, 280). The other drawing
    // steps read it from sx and sy.
    sx(0) = x - width / 2;
    sy(0) = y - _count * 10;
    c().boxf(sx(0) + 12, sy(0) + 12, width - 17, _count * 20 + 25, {60, 60, 60, 128});
    ui::input::input_halt_input(0);
}

void Prompt::_draw_main_frame(int width)
{
    window2(sx(0) + 8, sy(0) + 8, width - 16, _count * 20 + 26, 0, 0);
    c().draw("radar_deco", sx(0) - 16, sy(0));
    c().font(14 - en * 2, 0);
}

void Prompt::_draw_entries()
{
    keyrange = 0;
    cs_listbk();
    for (std::size_t n = 0; n < _entries.size(); ++n)
    {
        const int i = static_cast<int>(n);
        const int row = 21 + 20 * i;
        // Entry 2 has row 61, so its key picture comes from x 672 of buffer 3 and lands 62 pixels
        // below sy(0).
        c().gcopy(3, 624 + 24 * i, 30, 24, 18, sx(0) + 30, sy(0) + row + 1);
        cs_list(cs == i, entry_text(_i18n_prefix, _entries[n].text), sx(0) + 56, sy(0) + row, 0, {10, 10, 10, 255});
        key_list(n) = "aaa";
        ++keyrange;
    }
    cs_bk = cs;
}

int Prompt::query(int x, int y, int width)
{
    snd("core.pop2");
    const int saved_cs = cs;
    cs = 0;
    cs_bk = -1;
    ui::input::forget_held_keys();
    // The order matters: keys must be filled in before their names are drawn, and _draw_box needs
    // the sy(0) that _draw_keys_and_background sets. The half-transparent backgrounds stay outside
    // the loop, since blending them again on each pass would darken them.
    _replace_null_keys_from_key_select();
    _draw_keys_and_background(x, y, width);
    _draw_box();

    for (;;)
    {
        c().gmode(2, 255);
        _draw_window();
        _draw_main_frame(width);
        _draw_entries();
        _draw_window2();
        c().redraw();
        int unused_row = -1;
        const std::string action = ui::input::cursor_check_ex(unused_row);

        // -1 stands for no choice yet, so an entry must not carry the value -1: picking it would
        // leave the prompt open.
        int chosen = -1;
        // The keys of the check just made: a tap that is over already
        // chooses as a held key does.
        const auto& keys = ui::input::keys_of_last_check();
        // When two entries share a key, the one appended first wins. An entry whose key is still
        // none can be chosen only with the cursor.
        for (const auto& entry : _entries)
        {
            if (entry.key != snail::Key::none && keys.count(entry.key) != 0)
            {
                chosen = entry.value;
                break;
            }
        }
        if (action == "enter")
            chosen = _entries.at(static_cast<std::size_t>(cs)).value;
        // Runs before the answer is returned, so PromptWithNumber has refreshed its count by then.
        _modify_result(action);
        std::optional<int> answer;
        if (chosen != -1)
            answer = chosen;
        else if (_type == 0 && action == "cancel")
            answer = -1;
        if (answer)
        {
            cs = saved_cs;
            // In play the question stands in the message window; once it
            // is answered what comes next is told on a line of its own, not
            // run on after it ("Do you want to save the game and exit? You
            // aim at the townsman."). A shop's trade (mode 6) asks there
            // too ("Buy a honey candy for 60 gold? You buy a honey candy.").
            if (mode == 0 || mode == shop_mode)
                Message::instance().linebreak();
            return *answer;
        }
    }
}

std::pair<int, int> PromptWithNumber::query(int x, int y, int width)
{
    // This hides the base query rather than overriding it; a call through a Prompt reference gives
    // the value alone. The count is read after the base call because the loop updates it, and it
    // is filled in on a cancel too.
    const int value = Prompt::query(x, y, width);
    return {value, _show_prompt_val};
}

void PromptWithNumber::_draw_box()
{
    dx(0) = 200;
    dx(1) = 10;
    // The rules put the selector 140 pixels under the prompt's top, where
    // its label lay over the line of the recipe window just above (the
    // blending's "Required equipment" in an 800 x 600 window); 8 pixels
    // lower the label clears that line.
    dy = sy(0) + 148;
    // The constructor left the maximum in _number; it moves to _max here and the count starts at
    // 1.
    _max = _number;
    _number = 1;
    _show_prompt_val = 1;
    // From three digits on the selector widens by 8 pixels a digit: a maximum of 150 makes dx(0)
    // 224.
    const int digits = static_cast<int>(std::to_string(_max).size());
    if (digits >= 3)
        dx(0) += 8 * digits;
    c().boxf(dx(1) + sx(0) + 24, dy + 4, dx(0) - 42, 35, {0, 0, 0, 127});
}

void PromptWithNumber::_draw_window()
{
    const int left = dx(1) + sx(0);
    window2(left + 20, dy, dx(0) - 40, 36, 0, 2);
    c().draw("label_input", left + dx(0) / 2 - 56, dy - 32);
    c().draw("arrow_left", left + 28, dy + 4);
    c().draw("arrow_right", left + dx(0) - 51, dy + 4);
    const std::string field = std::to_string(quarn::stoi(inputlog(0))) + "(" + std::to_string(_max) + ")";
    c().mes(left + dx(0) - 8 * strlen_u(field) - 62, dy + 11, field, white);
    // _modify_result reads this text back later in the same pass.
    inputlog(0) = std::to_string(_number);
}

void PromptWithNumber::_draw_window2()
{
    window_recipe2(_show_prompt_val);
    c().font(14 - en * 2, 0);
}

void PromptWithNumber::_modify_result(const std::string& action)
{
    // Taken before the arrows change _number, so the count returned is the one _draw_window wrote
    // in this pass. The arrows wrap: with a maximum of 5, west from 1 gives 5 and east from 5
    // gives 1.
    _show_prompt_val = quarn::stoi(inputlog(0));
    if (action == "west" || action == "previous_page")
    {
        snd("core.cursor1");
        _number = _number <= 1 ? _max : _number - 1;
    }
    else if (action == "east" || action == "next_page")
    {
        snd("core.cursor1");
        _number = _number < _max ? _number + 1 : 1;
    }
}

int yes_no()
{
    Prompt prompt;
    prompt.append(i18n::s.get("core.ui.yes"), snail::Key::key_y, 0);
    prompt.append(i18n::s.get("core.ui.no"), snail::Key::key_n, 1);
    // Both answers are non-zero, so callers must compare with 1 rather than test for truth.
    switch (prompt.query(promptx, prompty, 160))
    {
    case 0: return 1;
    case 1: return 2;
    default: return 0;
    }
}

void input_number_dialog(int x, int y, int maximum, int initial)
{
    snd("core.pop2");
    dx(0) = 188;
    c().font(16 - 2 * en, 0);
    const int max = maximum <= 0 ? 1 : maximum;
    // With a maximum of 99, an initial 500 starts at 99 and a negative one at 1.
    int n = initial == 0 ? max : std::clamp(initial, 1, max);
    const int digits = strlen_u(std::to_string(max));
    if (digits >= 3)
        dx(0) += 8 * digits;
    c().boxf(x + 24, y + 4, dx(0) - 42, 35, {0, 0, 0, 127});
    inputlog(0) = std::to_string(n);

    // Steps of more than one wrap round the range as often as needed.
    auto wrapped = [max](int value) { return ((value - 1) % max + max) % max + 1; };
    for (;;)
    {
        window2(x + 20, y, dx(0) - 40, 36, 0, 2);
        c().draw("label_input", x + dx(0) / 2 - 56, y - 32);
        c().draw("arrow_left", x + 28, y + 4);
        c().draw("arrow_right", x + dx(0) - 51, y + 4);
        const std::string field = inputlog(0) + "(" + std::to_string(max) + ")";
        c().mes(x + dx(0) - 62 - 8 * strlen_u(field), y + vfix + 11, field, white);
        c().redraw();
        const std::string action = ui::input::key_check(0);
        if (action == "enter")
        {
            f = 1;
            rtval(0) = 0;
            break;
        }
        if (action == "cancel")
        {
            f = -1;
            inputlog(0) = "";
            rtval(0) = -1;
            break;
        }
        // The diagonals step by 10 or 100 through wrapped, which adds max because % keeps a
        // negative sign: with max 30, 10 down from 5 is -5, which becomes 25.
        bool moved = true;
        if (action == "west")
            n = n < 2 ? max : n - 1;
        else if (action == "east")
            n = n >= max ? 1 : n + 1;
        else if (action == "south")
            n = 1;
        else if (action == "north")
            n = max;
        else if (action == "northwest")
            n = wrapped(n - 100);
        else if (action == "southwest")
            n = wrapped(n - 10);
        else if (action == "northeast")
            n = wrapped(n + 100);
        else if (action == "southeast")
            n = wrapped(n + 10);
        else
            moved = false;
        if (moved)
            snd("core.cursor1");
        // Written on each pass, so "enter" on the next one finds the count already in inputlog(0).
        inputlog(0) = std::to_string(n);
    }
    keywait = 1;
}

namespace
{

// The longest prefix of `text` at most `columns` wide (one-byte characters
// one column, longer ones two).
std::string cut_to_columns(const std::string& text, int columns)
{
    std::size_t at = 0;
    int used = 0;
    while (at < text.size())
    {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = 1;
        if (lead >= 0xF0)
            length = 4;
        else if (lead >= 0xE0)
            length = 3;
        else if (lead >= 0xC0)
            length = 2;
        const int width = length == 1 ? 1 : 2;
        // Stopping before a character that does not fit keeps it whole; the result may be a column
        // short, as when a wide one follows 17 used columns of 18.
        if (used + width > columns)
            break;
        used += width;
        at = std::min(at + length, text.size());
    }
    return text.substr(0, at);
}

} // namespace

bool input_text_dialog(int x, int y, int width_in_chars, bool cancelable)
{
    snd("core.pop2");
    dx(0) = width_in_chars * 16 + 60;
    c().font(16 - 2 * en, 0);
    inputlog(0) = "";
    ui::input::open_text_box(inputlog(0));
    c().boxf(x + 4, y + 4, dx(0) - 1, 35, {0, 0, 0, 127});
    notesel(inputlog(0));
    // Brightness of the blinking caret: doubled for ten frames to 2048, then halved for ten back
    // to 2, so it cannot grow without bound. The alpha made from it is capped at 255.
    p(1) = 2;
    int frame = 0;
    std::size_t previous_length = 0;
    bool canceled = false;

    for (;;)
    {
        // Typed text reaches inputlog(0) during this wait, so it comes before the text is
        // examined.
        c().await(g_config.general_wait);
        window2(x, y, dx(0), 36, 0, 2);
        c().draw("label_input", x + dx(0) / 2 - 60, y - 32);
        c().draw("ime_status_english", x + 8, y + 4);
        // Passing this length in bytes only changes the picture; the text is not shortened. For a
        // width of 10 the limit is 18 with en at 1 and 8 with en at 0.
        if (static_cast<int>(previous_length) > width_in_chars * (en + 1) - 2)
            c().draw("ime_status_none", x + 8, y + 4);

        if (frame % 20 < 10)
            p(1) *= 2;
        else
            p(1) /= 2;

        const std::string& typed = inputlog(0);
        previous_length = typed.size();
        int caret = static_cast<int>(std::min<std::size_t>(typed.size(), 20));
        std::string shown = typed.substr(0, typed.find('\n'));
        // Only the displayed copy is cut; inputlog(0) keeps the whole text.
        if (caret > 18)
        {
            shown = cut_to_columns(shown, 18) + (jp ? "\xE2\x80\xA6" : "...");
            caret = 20;
        }

        // Tested before the tab, so a line holding both is accepted, not cancelled.
        if (typed.find('\n') != std::string::npos)
        {
            rtval(0) = 0;
            break;
        }
        // When cancelling is not allowed the loop goes on; shown was made earlier, so the old text
        // is drawn once more.
        if (typed.find('\t') != std::string::npos)
        {
            inputlog(0) = "";
            if (cancelable)
            {
                keywait = 1;
                canceled = true;
                break;
            }
        }

        c().gmode(2, std::min(255, p(1) / 2 + 50));
        c().draw("input_caret", x + 34 + 8 * caret, y + 5);
        c().gmode(2, 255);
        c().mes(x + 36, y + vfix + 9, shown, white);
        c().redraw();
        ++frame;
    }

    auto& text = inputlog(0);
    if (en)
        std::replace(text.begin(), text.end(), '"', '\'');
    // Removes the newline that ended the loop, which would otherwise stay in the result.
    std::erase_if(text, [](char ch) { return ch == '\r' || ch == '\n'; });
    // Both ways out of the loop come through here, pairing open_text_box and notesel with their
    // closing calls.
    ui::input::close_text_box();
    noteunsel();
    ui::input::input_halt_input(0);
    return canceled;
}

} // namespace quarn
