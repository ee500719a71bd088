/*
 * Moves a merchant's goods between its numbered stock file and the one temporary inventory. A talk
 * either reopens that file or fills the inventory with new goods, then writes the result back and
 * leaves the store number in `invfile`. The buying or selling menu opened later finds the same
 * file through that variable, so the talk has to come first.
 */
#include "game/town/shop_stock.hpp"

#include <string>

#include "config/config.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/map/map_services.hpp"
#include "game/state/variables.hpp"
#include "lua_env/data_manager.hpp"
#include "lua_env/export_manager.hpp"
#include "lua_env/handle_manager.hpp"
#include "lua_env/lua_env.hpp"

namespace quarn
{

namespace
{

constexpr int trader_role = 1009;
constexpr const char* stock_generator = "core.Impl.shop_inventory.generate";

constexpr int temporary_store = 1;

lib::filesystem::path shop_stock_file(int store)
{
    return lib::filesystem::path{std::string{shop_file_prefix} + std::to_string(store) + ".s2"};
}

// Kinds of merchant that come and go keep no stock of their own.
bool shop_kind_is_temporary(int role)
{
    // Without a Lua state the kind can't be looked up, so the merchant counts as lasting and gets
    // a number of its own.
    if (!lua::lua)
        return false;
    const auto kind = lua::get_data(data::PrototypeId{"core.shop_inventory"}, role);
    return kind && kind->optional_or<bool>("is_temporary", false);
}

} // namespace

void shop_refresh(Character& chara)
{
    g_inv.tmp().clear();
    if (lua::lua)
    {
        auto& env = *lua::lua;
        // A merchant without a handle is passed as nil.
        env.get_export_manager().call(stock_generator, env.get_handle_manager().get_handle(chara));
    }
    // The interval is in days and the clock in hours: 5 days at hour 1000 gives 1120, so hour 1119
    // reopens the file and hour 1120 restocks. An interval of 0 sets an hour already past, which
    // makes every talk restock.
    const int now = game_data.date.hours();
    chara.shop_restock_date =
        g_config.restock_interval == 0 ? now - 1 : now + g_config.restock_interval * 24;
}

void shop_refresh_on_talk(Character& chara)
{
    if (chara.role == trader_role)
        map_calc_trade_goods_price();
    mode = shop_mode;
    const bool temporary = shop_kind_is_temporary(chara.role);
    if (chara.shop_store_id != 0)
    {
        if (game_data.date.hours() < chara.shop_restock_date)
            inv_open_tmp_inv(shop_stock_file(chara.shop_store_id));
        else
            shop_refresh(chara);
    }
    else
    {
        if (temporary)
        {
            // Temporary merchants share this one store and leave the counter alone; for the others
            // a counter of 7 becomes 8 and gives store 8.
            chara.shop_store_id = temporary_store;
        }
        else
        {
            ++game_data.store_counter;
            chara.shop_store_id = game_data.store_counter;
        }
        shop_refresh(chara);
    }
    // Must precede the save, which takes its file name from `invfile`.
    invfile = chara.shop_store_id;
    shop_load_shoptmp();
}

void shop_load_shoptmp()
{
    inv_close_tmp_inv(shop_stock_file(invfile));
    mode = 0;
}

void shop_sell_item(Character* chara)
{
    mode = shop_mode;
    inv_open_tmp_inv(shop_stock_file(invfile));
    // The null test comes first because a container shop passes no merchant; it then counts as no
    // trade.
    shoptrade = chara && chara->role == trader_role ? 1 : 0;
    ctrl_inventory(chara);
}

} // namespace quarn
