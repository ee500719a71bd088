/*
 * Builds the option pages, then moves between them with a stack of visited pages until the top
 * page is left or a query gives no result. Building and running are guarded separately: an
 * exception from either is reported to the player, and a failed build returns before any page
 * runs. The pages share the global `cs` as their cursor, so it is zeroed before the build and on
 * entering another page.
 */
#include "game/menu/option_menu.hpp"

#include <deque>
#include <stdexcept>
#include <utility>

#include "app/log.hpp"
#include "game/menu/config_menu.hpp"
#include "game/title/title_menu.hpp"
#include "game/state/variables.hpp"
#include "game/menu/ui_menu_config.hpp"

namespace quarn
{

namespace
{
void run_option_pages(ConfigMenuPages& pages);
}

void show_option_menu()
{
    cs = 0;
    ConfigMenuPages pages;
    try
    {
        pages = config_build_menu();
    }
    catch (const std::exception& e)
    {
        ui::config_menu_report_failure(e.what());
        return;
    }

    try
    {
        run_option_pages(pages);
    }
    catch (const std::exception& e)
    {
        ui::config_menu_report_failure(e.what());
    }
    log::info("config") << "Option menu closed";
}

namespace
{

void run_option_pages(ConfigMenuPages& pages)
{
    std::deque<std::pair<int, int>> stack; // {cursor, page}
    std::size_t current = 0;
    while (current < pages.size())
    {
        log::info("config") << "Option menu page " << current;
        const auto result = pages[current]->query();
        if (!result)
            return;
        if (result->go_back)
        {
            if (stack.empty())
                return;
            cs = stack.back().first;
            current = static_cast<std::size_t>(stack.back().second);
            stack.pop_back();
            continue;
        }
        const auto next = static_cast<std::size_t>(result->page);
        if (next == current)
            continue;
        // Pushed before `cs` is cleared: choosing page 2 with `cs` 3 on page 0 stores {3, 0}, so
        // going back lands on page 0 with `cs` 3.
        stack.emplace_back(cs, static_cast<int>(current));
        cs = 0;
        current = next;
    }
}

} // namespace

} // namespace quarn
