// Where the buildings join the game: the read command's deeds, the house
// board's use function and turn step, the home rank's callers (map entry,
// the hourly update, dropping and picking up), the servants' wages, the
// hire list of the revival spell, and the screen and input the board asks
// for.

#include <string>
#include <utility>
#include <vector>

#include "game/building/building.hpp"
#include "game/combat/calc_economy.hpp"
#include "game/combat/targeting.hpp"
#include "game/command/read.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/item/item.hpp"
#include "game/item/item_verbs.hpp"
#include "game/map/map_data.hpp"
#include "game/mapeditor/mapeditor.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "media/hsp_routines.hpp"
#include "text/message.hpp"
#include "ui/ally_list.hpp"
#include "ui/hire_menu.hpp"
#include "ui/prompt.hpp"

namespace quarn
{

namespace
{

int building_choose_entry(const std::vector<std::pair<std::string, int>>& entries)
{
    Prompt prompt{"core.building.house_board.choices"};
    for (const auto& [text, value] : entries)
        prompt.append(text, snail::Key::none, value);
    return prompt.query(promptx, prompty, 240);
}

} // namespace



TurnResult use_house_board()
{
    if (map_data.type != static_cast<int>(MapType::player_owned))
    {
        seams::print_message(i18n::s.get("core.action.use.house_board.cannot_use_it_here"));
        if (const auto& update = seams::update_screen())
            update();
        return TurnResult::pc_turn_no_advance;
    }
    screenupdate = -1;
    if (const auto& update = seams::update_screen())
        update();
    return TurnResult::show_house_board;
}



BuildingSteps& building_steps()
{
    static BuildingSteps steps;
    return steps;
}

void connect_buildings()
{
    auto& steps = building_steps();
    steps.update_screen = [] {
        if (const auto& update = seams::update_screen())
            update();
    };
    steps.yes_no = [] { return yes_no() == 1; };
    steps.msg_halt = [] { msg_halt(); };
    steps.await = [](int ms) { await(ms); };
    steps.choose = building_choose_entry;
    steps.choose_stayer = [] { return ctrl_ally(ControlAllyOperation::staying); };
    steps.show_hire_menu = [](int operation) { return show_hire_menu(operation); };
    steps.pick_cell = [] { return target_position() != -1; };
    steps.show_home_value = [] { show_home_value(); };
    steps.start_home_map_mode = [] { mapeditor::start_home_map_mode(); };

}

} // namespace quarn
