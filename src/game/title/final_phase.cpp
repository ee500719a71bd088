// The last step of character making: the real player character is built
// from the choices, rerolled on the sheet until the player is satisfied,
// named, and given the first free save folder.

#include <algorithm>

#include <boost/filesystem/operations.hpp>

#include "app/filesystem.hpp"
#include "app/log.hpp"
#include "app/random.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/draw/draw.hpp"
#include "game/sheet/sheet_menus.hpp"
#include "game/title/making_screens.hpp"
#include "game/title/title_menu.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "media/input.hpp"
#include "saves/save_game.hpp"
#include "text/random_title.hpp"
#include "ui/platform.hpp"
#include "game/screen/screen_effects.hpp"
#include "ui/prompt.hpp"
#include "ui/simple_prompt.hpp"
#include "ui/window.hpp"

namespace fs = boost::filesystem;

namespace quarn
{

void character_making_draw_plain_background(const std::string& caption_key);

namespace
{

// The key-hint bar that character making's screens show along the bottom.
constexpr int title_bar_height = 16;

// The top of what the bottom key-hint bar covers: the bar, and its icon,
// which is taller and ends at the window's edge.
int bottom_bar_top()
{
    const int icon_height = ui::platform().asset_size("tip_icon").second;
    return windowh - std::max(title_bar_height, icon_height);
}

void build_player()
{
    auto& state = chara_making_state();
    auto& pc = cdata.player();
    character_making_draw_plain_background("core.chara_making.final_screen.caption");
    const auto portrait = pc.portrait;
    chara_delete(pc);
    race_init_chara(pc, state.race);
    class_init_chara(pc, state.class_);
    pc.basename = "????";
    pc.alias = cmaka;
    pc.level = 1;
    if (state.stats.size() < 8)
        state.stats.resize(8);
    unpack_attributes(state.stats);
    initialize_character(pc);
    initialize_pc_character();
    pc.portrait = portrait;
    create_pcpic(pc, true);
}

enum class Satisfied
{
    yes,
    build_again,
    restart,
    go_back,
};

Satisfied ask_satisfied()
{
    log::info("title") << "Asking whether the character is accepted";
    ui_draw_caption(i18n::s.get("core.chara_making.final_screen.are_you_satisfied.prompt"));
    Prompt prompt{"core.chara_making.final_screen.are_you_satisfied"};
    prompt.append("yes", snail::Key::key_a);
    prompt.append("no", snail::Key::key_b);
    prompt.append("restart", snail::Key::key_c);
    prompt.append("go_back", snail::Key::key_d);
    const int answer = prompt.query(promptx, 240, 160);
    snd("core.ok1");
    rtval(0) = answer;
    switch (answer)
    {
    case 0: return Satisfied::yes;
    case 2: return Satisfied::restart;
    case 3: return Satisfied::go_back;
    default: return Satisfied::build_again;
    }
}

void tell_no_save_folder()
{
    const auto text = i18n::s.get(
        "core.chara_making.final_screen.no_save_folder", filesystem::dirs::save().string());
    log::error("title") << "No free save folder in " << filesystem::dirs::save().string();
    ui::NotificationPrompt prompt{text};
    prompt.init();
    while (!prompt.update())
    {
    }
}

} // namespace



std::optional<std::string> find_free_save_id(const std::string& save_dir_path, int bound)
{
    const fs::path dir{save_dir_path};
    boost::system::error_code ec;
    if (!fs::is_directory(dir, ec) || ec)
        return std::nullopt;
    // A folder that cannot be listed cannot be trusted to tell which names
    // are taken.
    fs::directory_iterator listing{dir, ec};
    if (ec)
        return std::nullopt;
    for (int n = 1; n <= bound; ++n)
    {
        const auto name = "save_" + std::to_string(n);
        const auto status = fs::symlink_status(dir / name, ec);
        if (status.type() == fs::file_not_found)
            return name;
        if (ec && status.type() != fs::file_not_found)
            return std::nullopt;
    }
    return std::nullopt;
}

std::string new_character_name(const std::string& entered)
{
    if (entered.empty() || entered == " ")
        return random_name();
    return entered;
}

MainMenuResult character_making_final_phase()
{
    auto& c = ui::platform();
    for (;;)
    {
        snd("core.chara");
        for (;;)
        {
            build_player();
            menucycle = 0;
            if (menu_character_sheet_character_making())
                break;
            nowindowanime = 1;
            clear_background_in_character_making();
        }

        c.gsel(2);
        c.gmode(0, 255);
        c.gcopy(0, 0, 100, windoww, windowh - 100, 0, 0);
        c.gsel(0);
        clear_background_in_character_making();

        const auto answer = ask_satisfied();
        if (answer == Satisfied::build_again)
            continue;
        if (answer == Satisfied::restart)
        {
            nowindowanime = 0;
            return main_menu::new_game;
        }
        if (answer == Satisfied::go_back)
        {
            nowindowanime = 0;
            clear_background_in_character_making();
            load_background_variants(2);
            return main_menu::customize_appearance;
        }
        break;
    }

    c.gmode(0, 255);
    c.gcopy(2, 0, 0, windoww, windowh - 100, 0, 100);
    // The saved screen holds the sheet's key-hint bar along the bottom (its
    // reroll and confirm keys), which mean nothing to the name entry: the
    // background that clearing the screen left in its buffer goes back over
    // it, the bar's taller icon included.
    const int bar_top = bottom_bar_top();
    c.gcopy(4, 0, bar_top, windoww, windowh - bar_top, 0, bar_top);
    c.gmode(2, 255);
    ui_draw_caption(i18n::s.get("core.chara_making.final_screen.what_is_your_name"));
    log::info("title") << "Asking for the name";
    inputlog(0) = "";
    if (input_text_dialog(inf_screenx + (windoww - 230) / 2, winposy(120), 10, true))
        return main_menu::final_phase;

    const auto name = new_character_name(inputlog(0));
    const auto save_id = find_free_save_id(filesystem::dirs::save().string());
    if (!save_id)
    {
        tell_no_save_folder();
        return main_menu::final_phase;
    }
    playerid = *save_id;

    snd("core.skill");
    auto& pc = cdata.player();
    pc.basename = name;
    pc.gold = 400 + rnd(200);
    if (!geneuse.empty())
    {
        get_inheritance();
    }
    else
    {
        for (int i = 0; i < 400; ++i)
            mat(i) = 0;
    }
    pc.index = 0;
    mode = 5;
    log::info("title") << "New game in " << playerid;
    return main_menu::start_game;
}

} // namespace quarn
