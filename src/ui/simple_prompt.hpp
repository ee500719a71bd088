#pragma once

// Simple prompts: a small modal box with a message of one or more lines
// ("\n" between them) in the middle of the screen, ended by one input.
// `init()` draws the box once; each `update()` reads input once and gives
// the prompt's value or nothing. The caller writes the loop:
//
//     ui::NotificationPrompt prompt{text};
//     prompt.init();
//     while (!prompt.update()) {}
//
// The box stays as drawn until the caller draws over it.

#include <optional>
#include <string>
#include <utility>

#include "ui/ui_menu.hpp"

namespace quarn::ui
{

struct SimplePromptBox
{
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    int font_size = 0;
};

/// Sizes the box for `message`, plays its sound, draws it with its shadow
/// and the text, forgets the held keys and presents the frame.
SimplePromptBox draw_simple_prompt(const std::string& message);

template <typename T>
class SimplePrompt
{
public:
    explicit SimplePrompt(std::string message)
        : _message(std::move(message))
    {
    }

    void init()
    {
        const auto box = draw_simple_prompt(_message);
        _x = box.x;
        _y = box.y;
        _width = box.width;
        _height = box.height;
        _font_size = box.font_size;
    }

    virtual std::optional<T> update() = 0;

protected:
    // A prompt lives on its caller's stack and is destroyed as its own type.
    ~SimplePrompt() = default;

    std::string _message;
    int _x = 0;
    int _y = 0;
    unsigned _width = 0;
    unsigned _height = 0;
    int _font_size = 0;
};

/// A notice that any action of the menu context ends.
class NotificationPrompt : public SimplePrompt<DummyResult>
{
public:
    using SimplePrompt::SimplePrompt;

    std::optional<DummyResult> update() override;
};

/// The description of an option in the option menu; ends like a notice.
class ConfigItemDescPrompt : public NotificationPrompt
{
public:
    using NotificationPrompt::NotificationPrompt;
};

} // namespace quarn::ui
