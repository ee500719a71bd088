#pragma once

// The choice prompt: a small framed list for a quick decision. Each entry
// has a text (or a text key), a key and a value; the player picks an entry
// with its key, or moves the cursor and confirms with "enter", or cancels.
//
//     Prompt prompt{"core.blending.prompt"};
//     prompt.append("start", snail::Key::key_a);
//     prompt.append("go_back", snail::Key::key_b);
//     const int chosen = prompt.query(promptx, prompty, 160); // -1: cancelled
//
// Entries without a key get the selection key of their position. The
// prompt runs its own loop of draw, present and one pass of list input, and
// keeps its layout in the legacy globals `sx`, `sy`, `dx`, `dy`, `cs`,
// `keyrange` and `key_list`; `cs` is as it was when `query` returns.
// `PromptWithNumber` adds a count from 1 to a maximum under the list.
//
// Also here: the yes/no question and the number and text entry windows.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "media/input.hpp"

namespace quarn
{

class Prompt
{
public:
    struct Entry
    {
        /// Key 0: the selection key of the entry's position.
        snail::Key key;
        std::string text;
        int value;
    };

    /// type 0: "cancel" gives -1; any other type: "cancel" is ignored.
    explicit Prompt(std::string i18n_prefix = "", int type = 0)
        : _i18n_prefix(std::move(i18n_prefix))
        , _type(type)
    {
    }

    /// Value: the number of entries appended before.
    void append(const std::string& text, snail::Key key);
    void append(const std::string& text, snail::Key key, int value);

    /// Shown centred on x, its top count * 10 above y, `width` wide; the
    /// chosen entry's value or -1. With no entries, "enter" raises
    /// std::out_of_range.
    int query(int x, int y, int width);

    const std::vector<Entry>& entries() const
    {
        return _entries;
    }

protected:
    virtual void _draw_box()
    {
    }
    virtual void _draw_window()
    {
    }
    virtual void _draw_window2()
    {
    }
    virtual void _modify_result(const std::string& action)
    {
        (void)action;
    }

    void _replace_null_keys_from_key_select();

private:
    void _draw_keys_and_background(int x, int y, int width);
    void _draw_main_frame(int width);
    void _draw_entries();

    std::string _i18n_prefix;
    int _type;
    std::vector<Entry> _entries;
    int _count = 0;
};

// The count last read back from the number field of `PromptWithNumber`.
extern int _show_prompt_val;

class PromptWithNumber : public Prompt
{
public:
    PromptWithNumber(std::string i18n_prefix, int max_number)
        : Prompt(std::move(i18n_prefix))
        , _number(max_number)
    {
    }

    /// {the chosen value or -1, the count when the choice was made}.
    std::pair<int, int> query(int x, int y, int width);

protected:
    void _draw_box() override;
    void _draw_window() override;
    void _draw_window2() override;
    void _modify_result(const std::string& action) override;

private:
    int _number;
    int _max = 0;
};

/// 1 yes, 2 no, 0 cancelled.
int yes_no();

/// A count from 1 to `maximum` (0 or less counts as 1), starting at
/// `initial` clamped into that range (0: the maximum). The count is left in
/// `inputlog(0)`; `rtval(0)` and `f` are 0 and 1 on "enter", -1 and -1 on
/// "cancel" (with `inputlog(0)` empty).
void input_number_dialog(int x, int y, int maximum, int initial = 0);

/// A line of typed text in `inputlog(0)`, ended by Enter; Tab cancels when
/// `cancelable` and otherwise empties the text. True when cancelled.
bool input_text_dialog(int x, int y, int width_in_chars, bool cancelable = true);

/// What follows the answer to a prompt: on the play screen and in a shop's
/// trade the question stands in the message window, which the toolkit does
/// not know, so the message window sets this to end the question's line
/// there and what comes next is told on a line of its own. Unset, an answer
/// does nothing more.
void set_after_prompt_answer(void (*action)());

} // namespace quarn
