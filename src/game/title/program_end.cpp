/*
 * Brings the process to its end in two steps that the caller must take in order: finish_quarn
 * gives NumLock back, then end_program flushes, shuts the media layer down and leaves.
 * end_of_startup_reached takes both when the environment variable is set and otherwise just
 * returns. end_program does not call finish_quarn itself.
 */
#include "game/title/program_end.hpp"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/log.hpp"
#include "app/stage_observer.hpp"
#include "config/config.hpp"
#include "media/application.hpp"
#include "media/input.hpp"

namespace quarn
{

using startup::stage;

bool ends_at_startup_end()
{
    return std::getenv("QUARN_EXIT_AT_STARTUP_END") != nullptr;
}

void end_of_startup_reached()
{
    if (ends_at_startup_end())
    {
        log::info("system") << "End of start-up: ending as asked by QUARN_EXIT_AT_STARTUP_END.";
        finish_quarn();
        end_program(0);
    }
}

void finish_quarn()
{
    stage("finish_quarn");
    if (g_config.autodisable_numlock)
    {
        stage("restore_numlock");
        snail::Input::instance().restore_numlock();
    }
}

void end_program(int code)
{
    std::cout.flush();
    std::cerr.flush();
    std::clog.flush();
    if (auto* application = snail::Application::instance_if_made())
        application->shutdown_before_exit();
    // _Exit runs no destructors or atexit handlers and need not flush C streams, so this has to
    // come first.
    std::fflush(nullptr);
    std::_Exit(code);
}

} // namespace quarn
