#pragma once

// The merchants' stock: every shopkeeper keeps its goods in a stock file
// of its own ("shop" + its store number + ".s2" among the working files),
// made by the content scripts' generator and made anew once its restock
// hour has passed. The talk menu opens the buy and sell menus over it.
//
//     invfile = npc.shop_store_id;   // the talk set-up does this
//     shop_refresh_on_talk(npc);     // numbered, restocked when due
//     invctrl(0) = 11;               // 11 buy, 12 sell
//     shop_sell_item(&npc);          // the menu over the stock

namespace quarn
{

class Character;

/// Gives the merchant a store number on the first talk and restocks it
/// when its restock hour has passed; the stock is then written to its file.
void shop_refresh_on_talk(Character& chara);

/// Makes the merchant's stock anew in the temporary inventory.
void shop_refresh(Character& chara);

/// Writes the temporary inventory to the stock file `invfile` and closes it.
void shop_load_shoptmp();

/// Opens the inventory menu's operation `invctrl(0)` over the stock file
/// `invfile`, with the merchant (or none, for a container shop).
void shop_sell_item(Character* chara);

/// The stock file of a store number.
inline constexpr const char* shop_file_prefix = "shop";

/// The game `mode` while a shop's buying or selling list is open.
inline constexpr int shop_mode = 6;

} // namespace quarn
