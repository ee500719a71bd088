#include <ctime>
#include <exception>
#include <string>

#include <boost/filesystem/operations.hpp>

#include "app/filesystem.hpp"
#include "app/log.hpp"
#include "game/command/command.hpp"
#include "game/command/command_steps.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

// Names tried in one minute before the screenshot is given up.
constexpr int max_screenshots_per_minute = 1000;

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
    command_steps().message(i18n::s.get("core.action.take_screenshot_failed"), 0);
}

} // namespace



void take_screenshot_command()
{
    auto& steps = command_steps();
    const auto dir = filesystem::dirs::screenshot();
    const auto base = playerid + "-" + minute_stamp(steps.now());

    auto file = dir / (base + ".png");
    int n = 2;
    while (boost::filesystem::exists(file))
    {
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
        steps.write_screenshot(file.string());
    }
    catch (const std::exception& e)
    {
        report_failure(file.string() + ": " + e.what());
        return;
    }

    steps.message(i18n::s.get("core.action.take_screenshot"), 0);
    steps.message_newline();
    steps.message(file.string(), 0);
    steps.play_sound("core.screenshot");
    steps.await(100);
}

} // namespace quarn
