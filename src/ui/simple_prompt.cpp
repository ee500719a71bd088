/*
 * Sizes and draws a message box around the prompt centre, then lets a notice poll for the input
 * that ends it. The box is drawn once, and updates only wait and read keys.
 */
#include "ui/simple_prompt.hpp"

#include <algorithm>

#include "app/config_mirror.hpp"
#include "ui/sound.hpp"
#include "legacy/globals.hpp"
#include "media/hsp_routines.hpp"
#include "ui/window.hpp"

namespace quarn::ui
{

SimplePromptBox draw_simple_prompt(const std::string& message)
{
    SimplePromptBox box;
    box.width = 100;
    box.height = 100;
    box.font_size = sizefix - en * 2 + 13;
    for (const auto& line : notemanip::split_lines(message))
    {
        // A line for which strlen_u() gives 20 needs 20 * 8 + 40 = 200; up to 7, the minimum of
        // 100 holds.
        box.width = std::max<unsigned>(box.width, strlen_u(line) * 8 + 40);
        box.height += box.font_size;
    }
    box.x = promptx - static_cast<int>(box.width) / 2;
    box.y = prompty - static_cast<int>(box.height) / 2;

    auto& c = platform();
    snd("core.pop2");
    c.gmode(2, 80);
    window(box.x + 12, box.y + 12, box.width, box.height, true);
    c.gmode(2, 255);
    window(box.x + 8, box.y + 8, box.width, box.height, false);
    c.font(box.font_size, 0);
    if (!message.empty())
        c.mes(box.x + 40, box.y + box.font_size + 36, message, {0, 0, 0, 255});
    // Without this, a key still held from before could end the prompt at once.
    input::forget_held_keys();
    c.redraw();
    return box;
}

std::optional<DummyResult> NotificationPrompt::update()
{
    // The wait comes first because it takes in the events that the key check then reads.
    platform().await(g_config.general_wait);
    if (input::key_check(0).empty())
        return std::nullopt;
    return DummyResult{};
}

} // namespace quarn::ui
