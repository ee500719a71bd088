/*
 * Saves the current picture as a PNG in the screenshot folder and tells the player where it went.
 * The name is built from playerid and the local time to the minute, with a number added when that
 * name is taken. Failures end in report_failure, which both logs the reason and shows a message,
 * and the success message and sound come only after the file is saved.
 */
#include <ctime>
#include <exception>
#include <stdexcept>
#include <string>

#include <boost/filesystem/operations.hpp>

#include "app/filesystem.hpp"
#include "app/log.hpp"
#include "game/command/command.hpp"
#include "game/audio/audio.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "media/application.hpp"
#include "media/hsp_routines.hpp"
#include "media/renderer.hpp"
#include "media/surface.hpp"
#include "text/message.hpp"
#include "ui/platform.hpp"

namespace quarn
{

namespace
{

// Names tried in one minute before the screenshot is given up.
constexpr int max_screenshots_per_minute = 1000;

// The stamp has twelve digits for a four-digit year, well within the buffer.
std::string minute_stamp(std::time_t now)
{
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d%H%M", &local);
    return text;
}

void report_failure(const std::string& why)
{
    log::error("screenshot") << "The screenshot could not be written: " << why;
    seams::print_message(i18n::s.get("core.action.take_screenshot_failed"));
}

} // namespace



void take_screenshot_command(std::time_t now)
{
    const auto dir = filesystem::dirs::screenshot();
    const auto base = playerid + "-" + minute_stamp(now);

    auto file = dir / (base + ".png");
    int n = 2;
    while (boost::filesystem::exists(file))
    {
        // The plain name and the numbers 2 to 1000 make a thousand names; n is 1001 when the last
        // of them turns out to be taken.
        if (n > max_screenshots_per_minute)
        {
            report_failure("every name of this minute is taken in " + dir.string());
            return;
        }
        file = dir / (base + "-" + std::to_string(n) + ".png");
        ++n;
    }

    try
    {
        auto* renderer = snail::Application::instance().get_renderer();
        // Thrown so that a missing renderer ends in the same handler as a failed save.
        if (!renderer)
            throw std::runtime_error{"no renderer to take a screenshot from"};
        renderer->take_screenshot().save(file);
    }
    catch (const std::exception& e)
    {
        report_failure(file.string() + ": " + e.what());
        return;
    }

    seams::print_message(i18n::s.get("core.action.take_screenshot"));
    Message::instance().linebreak();
    seams::print_message(file.string());
    snd("core.screenshot");
    await(100);
}

} // namespace quarn
