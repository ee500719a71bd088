// Where the built-in use functions meet the prompts, the menus, the
// animations and the character sheet.

#include "game/item/use_function_steps.hpp"

#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "game/command/read.hpp"
#include "game/economy/economy.hpp"
#include "game/menu/appearance_menu.hpp"
#include "game/sheet/sheet_menus.hpp"
#include "game/state/variables.hpp"
#include "input/input_prompts.hpp"
#include "saves/save_game.hpp"
#include "ui/ally_list.hpp"
#include "ui/animation.hpp"
#include "ui/prompt.hpp"

namespace quarn
{

// Keeps the one table of callables through which use functions reach prompts, menus, animations
// and sheets. The table is created on the first call and shared by reference, so what
// connect_use_function_steps installs is seen by later callers. Until that has run the entries are
// empty, and calling an empty std::function throws, so a caller has to test an entry first.
UseFunctionSteps& use_function_steps()
{
    static UseFunctionSteps steps;
    return steps;
}

void connect_use_function_steps()
{
    auto& steps = use_function_steps();
    steps.ask_direction = [] { return ask_direction() == 1; };
    steps.yes_no = [] { return yes_no() == 1; };
    // Returns the value paired with the chosen text, not its row: with entries valued 5 and 9,
    // picking the second gives 9.
    steps.choose = [](const std::string& prefix, const std::vector<std::pair<std::string, int>>& entries, int width) {
        Prompt prompt(prefix);
        for (const auto& [text, value] : entries)
            prompt.append(text, snail::Key::none, value);
        return prompt.query(promptx, prompty, width);
    };
    steps.ctrl_ally = [](ControlAllyOperation operation, Character* target) { return ctrl_ally(operation, target); };
    steps.change_appearance_equipment = [](Character& chara) { change_appearance_equipment(chara); };
    steps.read_textbook = [](Character& reader, const ItemRef& book) { return read_textbook(reader, book); };
    steps.animeload = [](int kind, const Character& chara) { animeload(kind, chara); };
    steps.gene_engineering_animation = [](const Position& at) { GeneEngineeringAnimation(at).play(); };
    steps.menu_character_sheet_investigate = [](Character& chara) { menu_character_sheet_investigate(chara); };
    // The free function takes a number, so the flag is passed as 1 for a field and 0 otherwise.
    steps.try_to_grow_plant = [](bool on_field) { try_to_grow_plant(on_field ? 1 : 0); };
    steps.sound_play_environmental = [] { sound_play_environmental(); };
}

} // namespace quarn
