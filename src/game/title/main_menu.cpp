#include <stdexcept>

#include "app/init.hpp"
#include "app/log.hpp"
#include "game/audio/audio.hpp"
#include "game/title/title_menu.hpp"
#include "media/hsp_routines.hpp"
#include "media/input.hpp"

namespace quarn
{

namespace
{

std::array<std::function<MainMenuResult()>, 23> default_steps()
{
    namespace m = main_menu;
    std::array<std::function<MainMenuResult()>, 23> s;
    s[m::title] = main_title_menu;
    s[m::new_game] = main_menu_new_game;
    s[m::continue_] = main_menu_continue;
    s[m::incarnate] = main_menu_incarnate;
    s[m::about] = main_menu_about;
    s[m::about_changelogs] = main_menu_about_changelogs;
    s[m::about_license] = main_menu_about_license;
    s[m::about_credits] = main_menu_about_credits;
    s[m::mods] = main_menu_mods;
    s[m::mods_list] = main_menu_mods_list;
    s[m::mods_develop] = main_menu_mods_develop;
    s[m::select_race] = character_making_select_race;
    s[m::select_sex] = [] { return character_making_select_sex(true); };
    s[m::select_sex_again] = [] { return character_making_select_sex(false); };
    s[m::select_class] = [] { return character_making_select_class(true); };
    s[m::select_class_again] = [] { return character_making_select_class(false); };
    s[m::role_attributes] = [] { return character_making_role_attributes(true); };
    s[m::role_attributes_again] = [] { return character_making_role_attributes(false); };
    s[m::select_feats] = character_making_select_feats;
    s[m::select_alias] = [] { return character_making_select_alias(true); };
    s[m::select_alias_again] = [] { return character_making_select_alias(false); };
    s[m::customize_appearance] = character_making_customize_appearance;
    s[m::final_phase] = character_making_final_phase;
    return s;
}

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



std::array<std::function<MainMenuResult()>, 23>& main_menu_steps()
{
    static auto steps = default_steps();
    return steps;
}

MainMenuResult main_menu_wrapper()
{
    namespace m = main_menu;
    auto& steps = main_menu_steps();
    log::info("title") << "Step 0";
    MainMenuResult value = steps[m::title]();
    while (value != m::title && value != m::start_game && value != m::quit)
    {
        if (value < 0 || value > m::quit)
            throw std::logic_error("title menu: no step " + std::to_string(value));
        log::info("title") << "Step " << value;
        const MainMenuResult next = steps[static_cast<std::size_t>(value)]();
        value = fixed_successor(value).value_or(next);
    }
    return value;
}

bool main_menu_loop()
{
    for (;;)
    {
        const MainMenuResult value = main_menu_wrapper();
        if (value == main_menu::start_game)
            return true;
        if (value == main_menu::quit)
        {
            finish_quarn();
            return false;
        }
    }
}



namespace title_seams
{

std::function<void()>& show_option_menu()
{
    static std::function<void()> f = [] {};
    return f;
}

std::function<void()>& show_game_help()
{
    static std::function<void()> f = [] {};
    return f;
}

std::function<bool(snail::Key key)>& key_held()
{
    static std::function<bool(snail::Key)> f = [](snail::Key key) { return getkey(key); };
    return f;
}

std::function<void(const std::string& id)>& sound()
{
    static std::function<void(const std::string&)> f = [](const std::string& id) { snd(id); };
    return f;
}

} // namespace title_seams

} // namespace quarn
