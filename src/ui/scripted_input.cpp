/*
 * Plays a prepared script of keys, text and callbacks as if it came from the keyboard. The
 * building calls append frames to a queue, and each await takes one frame off it, runs its steps,
 * and feeds the key changes and text to snail::Input as SDL events. Once the queue is empty, the
 * waits are counted and too many of them throw Exhausted, so a game stuck waiting for input ends
 * instead of hanging.
 */
#include "ui/scripted_input.hpp"

#include <cstring>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "media/application.hpp"
#include "media/hsp.hpp"

namespace quarn
{

namespace
{

using snail::Key;

// SDL key codes are the characters themselves, or a scan code with the
// scan code bit: every code the media layer knows is found by trying both.
const std::unordered_map<Key, SDL_Keycode>& sdl_keycodes()
{
    static const auto table = [] {
        std::unordered_map<Key, SDL_Keycode> result;
        const auto add = [&](SDL_Keycode code) {
            const auto key = snail::key_from_sdl_keycode(code);
            // emplace keeps the first code found for a key, so the character codes win over the
            // scan codes.
            if (key != Key::none)
                result.emplace(key, code);
        };
        for (SDL_Keycode c = 0; c < 128; ++c)
            add(c);
        for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode)
            add(SDL_SCANCODE_TO_KEYCODE(scancode));
        return result;
    }();
    return table;
}

// SDL has no key code for a modifier without a side, so the left one is played in its place.
Key held_key_of(Key key)
{
    switch (key)
    {
    case Key::shift: return Key::shift_l;
    case Key::ctrl: return Key::ctrl_l;
    case Key::alt: return Key::alt_l;
    case Key::gui: return Key::gui_l;
    default: return key;
    }
}

void send_key(Key key, bool down)
{
    const auto it = sdl_keycodes().find(key);
    // A key with no known code is dropped silently.
    if (it == sdl_keycodes().end())
        return;
    SDL_KeyboardEvent event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.keysym.sym = it->second;
    snail::Input::instance()._handle_event(event);
}

void send_text(const std::string& text)
{
    SDL_TextInputEvent event{};
    event.type = SDL_TEXTINPUT;
    // The last byte is left out of the copy and stays 0 from the initialisation, which ends the
    // text.
    std::memcpy(event.text, text.data(), std::min(text.size(), sizeof(event.text) - 1));
    snail::Input::instance()._handle_event(event);
}

} // namespace



ScriptedInput::ScriptedInput(int idle_limit)
    : _idle_limit(idle_limit)
{
    snail::Application::instance();
    // Keys left held by an earlier script or test are let go first.
    _let_go();
}



ScriptedInput::~ScriptedInput()
{
    _release_all();
}



void ScriptedInput::_release_all()
{
    _apply_held({});
    auto& input = snail::Input::instance();
    input._update();
    input._update();
    input.forget_pressed_keys();
    input.take_pending_text();
}



void ScriptedInput::_let_go()
{
    auto& input = snail::Input::instance();
    // Loops over a copy, since each release sent can change the set of pressed keys. It asks Input
    // and not _held, which knows nothing of earlier scripts.
    for (const auto key : std::set<Key>{input.pressed_keys()})
        send_key(key, false);
    input.forget_pressed_keys();
    input.take_pending_text();
}



// The clock _now is not reset, so time goes on from where it was.
ScriptedInput& ScriptedInput::restart(int idle_limit)
{
    _frames.clear();
    _pending_steps.clear();
    _release_all();
    _frames_played = 0;
    _idle_after_end = 0;
    _idle_limit = idle_limit;
    return *this;
}



ScriptedInput::Frame& ScriptedInput::_new_frame()
{
    _frames.emplace_back();
    // Steps given to call wait here for the next frame, so they run before that frame's keys go
    // down.
    _frames.back().steps = std::move(_pending_steps);
    _pending_steps.clear();
    return _frames.back();
}



ScriptedInput& ScriptedInput::hold(std::set<snail::Key> keys, int frames)
{
    std::set<Key> held;
    for (const auto key : keys)
        held.insert(held_key_of(key));
    // With 0 frames nothing is added, and waiting steps stay for a later frame.
    for (int i = 0; i < frames; ++i)
        _new_frame().held = held;
    return *this;
}



ScriptedInput& ScriptedInput::idle(int frames)
{
    return hold({}, frames);
}



ScriptedInput& ScriptedInput::press(snail::Key key, std::initializer_list<snail::Key> modifiers)
{
    std::set<Key> keys{modifiers};
    keys.insert(key);
    // The idle frame releases the key, so two presses of one key in a row are two key-downs and
    // not one long hold.
    return hold(keys).idle();
}



ScriptedInput& ScriptedInput::type(const std::string& text)
{
    constexpr std::size_t chunk = 31;
    std::size_t start = 0;
    do
    {
        // A chunk never ends inside a UTF-8 sequence.
        auto end = std::min(text.size(), start + chunk);
        // With 30 ASCII characters before a three-byte one, the end moves back from 31 to 30 and
        // the whole character goes into the next frame. An empty text still takes one frame.
        while (end < text.size() && end > start && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
        _new_frame().text = text.substr(start, end - start);
        start = end;
    } while (start < text.size());
    return *this;
}



ScriptedInput& ScriptedInput::call(std::function<void()> step)
{
    _pending_steps.push_back(std::move(step));
    return *this;
}



void ScriptedInput::_apply_held(const std::set<snail::Key>& keys)
{
    // Only differences are sent: a key held over several frames gets one key-down, and releases go
    // before new presses.
    for (const auto key : std::set<Key>{_held})
    {
        if (keys.count(key) == 0)
            send_key(key, false);
    }
    for (const auto key : keys)
    {
        if (_held.count(key) == 0)
            send_key(key, true);
    }
    _held = keys;
}



void ScriptedInput::_play_frame()
{
    ++_frames_played;
    if (_frames.empty())
    {
        // The list is emptied before its steps run, so a step may itself use call.
        for (auto& step : std::exchange(_pending_steps, {}))
            step();
        _apply_held({});
        // A limit of 5 allows five empty frames and throws on the sixth. Adding frames does not
        // reset the count; restart does.
        if (++_idle_after_end > _idle_limit)
            throw Exhausted{
                "the input script ran out " + std::to_string(_idle_limit) + " frames ago and the game still waits for input"};
        return;
    }

    // Taken off the queue before its steps run, so a step can add frames or restart the script.
    auto frame = std::move(_frames.front());
    _frames.pop_front();
    for (auto& step : frame.steps)
        step();
    _apply_held(frame.held);
    if (!frame.text.empty())
        send_text(frame.text);
}



void ScriptedInput::await(int ms)
{
    _play_frame();
    snail::hsp::pump_events();
    // The clock advances by the time asked for, not by time measured; a negative wait counts as 0.
    _now += static_cast<std::uint32_t>(ms > 0 ? ms : 0);
}

} // namespace quarn
