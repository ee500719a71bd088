/*
 * Runs the title menu as a chain of steps in which each step returns the number of the one to run
 * next. main_menu_loop calls main_menu_wrapper until it yields start_game or quit; the wrapper
 * starts at title and hands each number to the runner it was given, while fixed_successor
 * overrides the answer of a few steps. run_main_menu_step maps a number to its screen function.
 * The wrapper notes the running step in step_now, which main_menu_step_now exposes.
 */
#include <stdexcept>

#include "game/title/program_end.hpp"
#include "app/log.hpp"
#include "game/audio/audio.hpp"
#include "game/title/title_menu.hpp"
#include "media/hsp_routines.hpp"
#include "media/input.hpp"

namespace quarn
{

namespace
{

// The steps whose successor the dispatcher fixes, whatever they return.
std::optional<MainMenuResult> fixed_successor(MainMenuResult value)
{
    namespace m = main_menu;
    switch (value)
    {
    case m::new_game: return m::select_race;
    case m::about_changelogs:
    case m::about_license:
    case m::about_credits: return m::about;
    case m::mods_list:
    case m::mods_develop: return m::mods;
    default: return std::nullopt;
    }
}

} // namespace



namespace
{
MainMenuStepNow step_now;
} // namespace

const MainMenuStepNow& main_menu_step_now()
{
    return step_now;
}

MainMenuResult run_main_menu_step(MainMenuResult value)
{
    namespace m = main_menu;
    switch (value)
    {
    case m::title: return main_title_menu();
    case m::new_game: return main_menu_new_game();
    case m::continue_: return main_menu_continue();
    case m::incarnate: return main_menu_incarnate();
    case m::about: return main_menu_about();
    case m::about_changelogs: return main_menu_about_changelogs();
    case m::about_license: return main_menu_about_license();
    case m::about_credits: return main_menu_about_credits();
    case m::mods: return main_menu_mods();
    case m::mods_list: return main_menu_mods_list();
    case m::mods_develop: return main_menu_mods_develop();
    case m::select_race: return character_making_select_race();
    case m::select_sex: return character_making_select_sex(true);
    case m::select_sex_again: return character_making_select_sex(false);
    case m::select_class: return character_making_select_class(true);
    case m::select_class_again: return character_making_select_class(false);
    case m::role_attributes: return character_making_role_attributes(true);
    case m::role_attributes_again: return character_making_role_attributes(false);
    case m::select_feats: return character_making_select_feats();
    case m::select_alias: return character_making_select_alias(true);
    case m::select_alias_again: return character_making_select_alias(false);
    case m::customize_appearance: return character_making_customize_appearance();
    case m::final_phase: return character_making_final_phase();
    default: throw std::logic_error("title menu: no step " + std::to_string(value));
    }
}

MainMenuResult main_menu_wrapper(MainMenuStepRunner run_step)
{
    namespace m = main_menu;
    // started goes up before the step runs and is not reset between steps, so two runs of the same
    // step in a row can be told apart; a step of -1 means that none is running.
    const auto run = [run_step](MainMenuResult value) {
        step_now.step = value;
        ++step_now.started;
        const MainMenuResult next = run_step(value);
        step_now.step = -1;
        return next;
    };
    log::info("title") << "Step 0";
    MainMenuResult value = run(m::title);
    while (value != m::title && value != m::start_game && value != m::quit)
    {
        // This check needs quit to be the highest number; a number inside the range that has no
        // case throws in run_main_menu_step instead.
        if (value < 0 || value > m::quit)
            throw std::logic_error("title menu: no step " + std::to_string(value));
        log::info("title") << "Step " << value;
        const MainMenuResult next = run(value);
        // The step has already run; only its answer is replaced. After new_game the next step is
        // select_race, while select_race itself has no fixed successor and leads where it
        // returned.
        value = fixed_successor(value).value_or(next);
    }
    return value;
}

bool main_menu_loop(MainMenuStepRunner run_step)
{
    // A wrapper that comes back with title matches neither test, so the loop starts the menu
    // afresh from its first step.
    for (;;)
    {
        const MainMenuResult value = main_menu_wrapper(run_step);
        if (value == main_menu::start_game)
            return true;
        if (value == main_menu::quit)
        {
            finish_quarn();
            return false;
        }
    }
}




} // namespace quarn
