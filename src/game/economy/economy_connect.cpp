// Where the economy's routines are called from: the hourly tick, map entry
// and renewal, sleeping, dropping and picking up, the plant and pick-up
// commands and the container shops; and where the floor files of other
// maps are read and written.

#include "game/activity/activity.hpp"
#include "game/chara/chara_seams.hpp"
#include "game/command/map_commands.hpp"
#include "game/economy/economy.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/item/item_seams.hpp"
#include "game/map/map_entry.hpp"
#include "game/town/shop_stock.hpp"
#include "game/turn/hourly_tick.hpp"
#include "game/world/world_steps.hpp"
#include "saves/ctrl_file.hpp"
#include "saves/save_fs.hpp"

namespace quarn
{

EconomySteps& economy_steps()
{
    static EconomySteps steps;
    return steps;
}

void connect_economy()
{
    auto& files = economy_steps();
    files.floor_file_exists = [](const std::string& name) { return save_fs_exists(name); };
    files.read_floor = [](const std::string& name) { ctrl_file(FileOperation2::map_items_read, name); };
    files.write_floor = [](const std::string& name) { ctrl_file(FileOperation2::map_items_write, name); };
    // The income box's page of the extra help, through the characters'
    // step for it (left out until the extra help is built).
    files.maybe_show_ex_help = [](int topic) {
        if (const auto& help = chara_seams::maybe_show_ex_help())
            help(topic);
    };

    auto& hourly = hourly_steps();
    hourly.update_museum = [] { update_museum(); };
    hourly.update_shop_and_report = [] { update_shop_and_report(); };
    hourly.supply_income = [] { supply_income(); };

    auto& entry = map_entry::hooks();
    entry.update_shop = [] { update_shop(); };
    entry.update_museum = [] { update_museum(); };
    item_seams::update_museum() = [] { update_museum(); };

    auto& world = world_steps();
    world.grow_plant = [](bool on_field) { grow_plant(on_field ? 1 : 0); };
    world.update_ranch = [] { update_ranch(); };

    auto& commands = map_command_steps();
    commands.try_to_grow_plant = [](bool on_field) { try_to_grow_plant(on_field ? 1 : 0); };
    commands.shop_sell_item = [] { shop_sell_item(nullptr); };
}

} // namespace quarn
