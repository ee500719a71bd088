#pragma once

// What the built-in use functions ask of the screen and of the menus: the
// direction and yes/no prompts, the choice prompt, the ally list, the
// dresser, the textbook, the animations and the character sheet. The game
// installs them at start-up (connect_use_function_steps); an empty entry is
// a step whose subsystem is not there, and the use function then goes on as
// the comment says.
//
//     use_function_steps().ask_direction = [] { tlocx = 4; tlocy = 3; return true; };
//     run_use_function(leash, 23);   // the leash goes on whoever is at (4, 3)

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/enums.hpp"
#include "game/item/item.hpp"

namespace quarn
{

class Character;
struct Position;

struct UseFunctionSteps
{
    /// A direction around the player, the chosen cell in `tlocx`, `tlocy`;
    /// false when cancelled. Empty: always cancelled.
    std::function<bool()> ask_direction;
    /// Yes or no; true for yes. Empty: always no.
    std::function<bool()> yes_no;
    /// The choice prompt at the prompt position: texts under the key prefix,
    /// each with its value; the chosen value, -1 when cancelled. Empty:
    /// always cancelled.
    std::function<int(const std::string& prefix, const std::vector<std::pair<std::string, int>>& entries, int width)>
        choose;
    /// The ally list of an operation; the chosen slot or -1. Empty: -1.
    std::function<int(ControlAllyOperation, Character* target)> ctrl_ally;
    /// The dresser's layers of a character. Empty: nothing opens.
    std::function<void(Character&)> change_appearance_equipment;
    /// Reads a textbook; true when the reading began. Empty: false.
    std::function<bool(Character&, const ItemRef&)> read_textbook;
    /// The small effect sheet over a character. Empty: none shown.
    std::function<void(int kind, const Character&)> animeload;
    /// The gene machine's animation at a cell. Empty: none shown.
    std::function<void(const Position&)> gene_engineering_animation;
    /// Another character's sheet in investigate mode. Empty: none shown.
    std::function<void(Character&)> menu_character_sheet_investigate;
    /// The plants of the current map try to grow (false: not on a field).
    /// Empty: nothing grows.
    std::function<void(bool on_field)> try_to_grow_plant;
    /// Restarts the ambient sound of the weather. Empty: silence stays.
    std::function<void()> sound_play_environmental;

    // Every member by name, for the wiring check (app/step_table.hpp).
    template <class V>
    void each(V&& v)
    {
        v("ask_direction", ask_direction);
        v("yes_no", yes_no);
        v("choose", choose);
        v("ctrl_ally", ctrl_ally);
        v("change_appearance_equipment", change_appearance_equipment);
        v("read_textbook", read_textbook);
        v("animeload", animeload);
        v("gene_engineering_animation", gene_engineering_animation);
        v("menu_character_sheet_investigate", menu_character_sheet_investigate);
        v("try_to_grow_plant", try_to_grow_plant);
        v("sound_play_environmental", sound_play_environmental);
    }
};

UseFunctionSteps& use_function_steps();

/// Installs the steps above. Called once at start-up.
void connect_use_function_steps();

} // namespace quarn
