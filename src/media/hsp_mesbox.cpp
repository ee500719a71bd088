#include <algorithm>

#include <SDL.h>

#include "media/hsp.hpp"
#include "media/input.hpp"
#include "media/utf8.hpp"

namespace quarn::snail::hsp
{
namespace mesbox_detail
{
std::vector<std::unique_ptr<MessageBox>> message_boxes;

namespace
{
void erase_last_character(std::string& text)
{
    std::size_t last_start = 0;
    std::size_t position = 0;
    while (position < text.size())
    {
        last_start = position;
        position += snail::detail::utf8_sequence_length(static_cast<unsigned char>(text[position]));
    }
    text.erase(last_start);
}

std::string clipboard_text()
{
    char* raw = SDL_GetClipboardText();
    std::string text = raw ? raw : "";
    SDL_free(raw);

    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        result += text[i];
    }
    return result;
}
} // namespace

MessageBox::MessageBox(std::string& target, int key_wait, bool text_mode)
    : _target(target)
    // A key wait below 1 would make Enter's repeat divide by zero.
    , _key_wait(std::max(key_wait, 1))
    , _text_mode(text_mode)
{
}

void MessageBox::update()
{
    auto& input = Input::instance();
    // A text box is a wait that reads the keys without taking them: it looks
    // at them. The box that gathers the keys typed under every screen (not
    // in text mode) waits for nothing and is no look: counted as one, it let
    // every key typed ahead go two frames later, before the next menu, or
    // an opening window's first check, could read it.
    if (_text_mode)
        input.note_look();
    _target += input.take_pending_text();

    if (!_text_mode)
    {
        if (input.is_pressed(Key::enter, _key_wait) || input.is_pressed(Key::keypad_enter, _key_wait))
            _target += '\n';
        return;
    }

    if (input.is_ime_active())
        return;

    if (input.was_pressed_just_now(Key::enter) || input.was_pressed_just_now(Key::keypad_enter))
    {
        _target += '\n';
        return;
    }
    if (input.was_pressed_just_now(Key::escape))
    {
        _target += '\t';
        return;
    }
    if (input.is_pressed(Key::backspace) && !_target.empty())
    {
        // The first frame erases one character, then after a pause of 15
        // frames every second frame erases one.
        if (_backspace_held_frames == 0 || (_backspace_held_frames >= 16 && _backspace_held_frames % 2 == 0))
            erase_last_character(_target);
        ++_backspace_held_frames;
        return;
    }
    if (input.was_pressed_just_now(Key::key_v) && input.is_pressed(Key::ctrl))
    {
        _target += clipboard_text();
        return;
    }
    if (!input.is_pressed(Key::backspace))
        _backspace_held_frames = 0;
}
} // namespace mesbox_detail

void mesbox(std::string& target, int key_wait, bool text_mode)
{
    mesbox_detail::message_boxes.push_back(std::make_unique<mesbox_detail::MessageBox>(target, key_wait, text_mode));
}

void onkey_0()
{
    if (!mesbox_detail::message_boxes.empty())
        mesbox_detail::message_boxes.pop_back();
}
} // namespace quarn::snail::hsp
