#pragma once

// The title screen and character making: everything between start-up and
// the first turn of a game runs as one state machine. Each screen is a step
// that runs its own input loop and gives the number of the step to run
// next; the start-up sequence calls `main_menu_loop` and, when it gives
// true, starts the game that the steps left in `mode` (5 a new game, 3 a
// save to load) and `playerid` (the save folder).
//
// It owns the title screen, the save list, new game, the character-making
// steps and menus and the final phase that names the new save. It calls the
// menu framework and windows (ui/), the characters subsystem (races,
// classes, creation; game/chara), the save headers and save folders
// (saves/), the random names and titles (text/) and the options and help
// menus (game/menu).
//
// Adding a step: give it a value below, a function returning the next
// value, and its case in `run_main_menu_step`.

#include <optional>
#include <string>
#include <vector>

#include "lua_env/data_id.hpp"

namespace quarn
{

/// The step to run next, 0 to 24.
using MainMenuResult = int;

namespace main_menu
{
constexpr MainMenuResult title = 0;
constexpr MainMenuResult new_game = 1;
constexpr MainMenuResult continue_ = 2;
constexpr MainMenuResult incarnate = 3;
constexpr MainMenuResult about = 4;
constexpr MainMenuResult about_changelogs = 5;
constexpr MainMenuResult about_license = 6;
constexpr MainMenuResult about_credits = 7;
constexpr MainMenuResult mods = 8;
constexpr MainMenuResult mods_list = 9;
constexpr MainMenuResult mods_develop = 10;
constexpr MainMenuResult select_race = 11;
constexpr MainMenuResult select_sex = 12;
constexpr MainMenuResult select_sex_again = 13;
constexpr MainMenuResult select_class = 14;
constexpr MainMenuResult select_class_again = 15;
constexpr MainMenuResult role_attributes = 16;
constexpr MainMenuResult role_attributes_again = 17;
constexpr MainMenuResult select_feats = 18;
constexpr MainMenuResult select_alias = 19;
constexpr MainMenuResult select_alias_again = 20;
constexpr MainMenuResult customize_appearance = 21;
constexpr MainMenuResult final_phase = 22;
constexpr MainMenuResult start_game = 23;
constexpr MainMenuResult quit = 24;
} // namespace main_menu

/// Runs the step of `value`, 0 to 22, and gives the value of the next.
MainMenuResult run_main_menu_step(MainMenuResult value);

/// What runs a step for the dispatcher: `run_main_menu_step`, or a test's
/// scripted steps.
using MainMenuStepRunner = MainMenuResult (*)(MainMenuResult value);

/// Passes until a game starts (true) or the player quits (false, after
/// `finish_quarn`).
bool main_menu_loop(MainMenuStepRunner run_step = run_main_menu_step);
/// One pass from the title screen to 0, 23 or 24. The dispatcher itself
/// fixes the successor of 1, 5, 6, 7, 9 and 10.
MainMenuResult main_menu_wrapper(MainMenuStepRunner run_step = run_main_menu_step);

/// The step that runs now (-1 between steps) and how many steps have
/// started so far.
struct MainMenuStepNow
{
    int step = -1;
    int started = 0;
};
const MainMenuStepNow& main_menu_step_now();

// ---- The steps ----

MainMenuResult main_title_menu();
MainMenuResult main_menu_continue();
MainMenuResult main_menu_new_game();
MainMenuResult main_menu_incarnate();
MainMenuResult main_menu_about();
MainMenuResult main_menu_about_changelogs();
MainMenuResult main_menu_about_license();
MainMenuResult main_menu_about_credits();
MainMenuResult main_menu_mods();
MainMenuResult main_menu_mods_list();
MainMenuResult main_menu_mods_develop();
MainMenuResult character_making_select_race();
MainMenuResult character_making_select_sex(bool forward);
MainMenuResult character_making_select_class(bool forward);
MainMenuResult character_making_role_attributes(bool forward);
MainMenuResult character_making_select_feats();
MainMenuResult character_making_select_alias(bool forward);
MainMenuResult character_making_customize_appearance();
MainMenuResult character_making_final_phase();

// ---- The save list ----

struct SaveListEntry
{
    std::string folder;
    std::vector<std::string> lines; // title, then the details
};

/// The save folders of the profile that hold a header, in listing order.
std::vector<SaveListEntry> list_saves();

/// The folder that Backspace on row `cs` of `page` (four rows a page) may
/// delete: only a listed save with a name whose folder is still a save.
std::optional<std::string> save_to_delete(const std::vector<SaveListEntry>& saves, int page, int cs);

// ---- Character making ----

/// What character making has chosen so far; kept for the whole run.
struct CharaMakingState
{
    data::InstanceId race;
    data::InstanceId class_;
    /// Packed attributes: base level * 1000000 + experience * 1000 + potential.
    std::vector<int> stats;
    /// Entries 0 to 7: 1 when the attribute is locked; entry 8: locks left.
    std::vector<int> locks;
};
CharaMakingState& chara_making_state();

/// Writes the packed attributes into the player's basic attributes.
void unpack_attributes(const std::vector<int>& stats);

/// The first "save_N" (N from 1) whose path does not exist in `save_dir`;
/// none when the folder cannot be read or no number up to the bound is free.
std::optional<std::string> find_free_save_id(const std::string& save_dir_path, int bound = 100000);

/// The name of the new character: a random one for "" and " ".
std::string new_character_name(const std::string& entered);

/// The background of a character-making screen: buffer 4 and the caption.
void character_making_draw_background(const std::string& caption_key);

} // namespace quarn
