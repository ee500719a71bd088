/*
 * Keeps one replaceable callback for the whole process, which stage calls synchronously before
 * returning to its caller.
 */
#include "app/stage_observer.hpp"

namespace quarn::startup
{

std::function<void(std::string_view name)>& stage_observer()
{
    static std::function<void(std::string_view)> observer;
    return observer;
}

void stage(std::string_view name)
{
    if (const auto& observer = stage_observer())
        observer(name);
}

} // namespace quarn::startup
