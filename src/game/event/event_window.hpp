#pragma once

// The modal event popup: a framed picture, a title, a wrapped text and a
// list of choices picked by key. Random events, the home and companion
// events and sleeping show their scenes through it.
//
//     const int chosen = show_random_event_window(
//         title, text, {choice_a, choice_b}, "core.bg_re3");
//     if (chosen == 0) ...

#include <string>
#include <vector>

namespace quarn
{

/// Shows the popup until a choice is made and returns its index (0-based).
/// With one choice the cancel action picks it; with more it does nothing.
/// When the option "core.screen.skip_random_event_popups" is on, a popup
/// with one choice is only printed to the message window and -1 returned.
int show_random_event_window(
    const std::string& title,
    const std::string& text,
    const std::vector<std::string>& choices,
    const std::string& picture);

/// The size of the popup for a picture of `picture_width` x
/// `picture_height`: {window width, window height, wrap width}. `text` is
/// wrapped in place at the wrap width.
struct EventWindowLayout
{
    int width;
    int height;
    int wrap;
};
EventWindowLayout event_window_layout(int picture_width, int picture_height, std::string& text, int choices);

} // namespace quarn
