#pragma once

// The economy: the formulas of prices, costs, bills, money and fame
// (calc_economy.hpp), and the player's property at work: what the shops,
// the museum and the ranch do each day, the pay of the ranks and the tax
// office's bills, and the plants that grow on the ground. The property's
// routines run on calls from the hourly tick (the new day, the 1st and the
// 15th), from map renewal and map initialisation, and from the plant and
// pick-up commands; they work on the current map's floor, the temporary
// inventory and the numbered inventory files ("shop4.s2" the income box,
// "shop5.s2" the shops' sales box). Buildings and their workers are made by the
// buildings subsystem; the floor files of other maps go through the save
// files' map item reading and writing.
//
//     update_shop_and_report();   // once a day, for every shop
//     update_museum();            // the museum's rank from its floor
//     int pay = calcincome(3);    // monthly base pay of a ranking
//     grow_plant(on_field);       // one day of the plant held in `feat`

#include <string>

namespace quarn
{

class Character;

/// The first ally (slots 1 to 15, in order) whose `current_map` is the
/// area, whatever its state; null when none works there.
Character* building_worker(int area);

// ---- The player's shops ----

/// The day of every shop (areas 300 to 449 of legacy id 102), then the
/// current shop map's refresh when the player stands in one.
void update_shop_and_report();

/// One day of the shop whose index is in `area`, its map id in `mid`.
void show_shop_log();

/// Prepares the current shop map: crowd density by the shop rank and
/// every cell's item picture.
void update_shop();

/// The customers of a day from the drawn base and the shopkeeper's
/// charisma; at least 1.
int shop_customers_from(int base, int charisma);

/// What a customer pays for one piece worth `value` to the shop at the
/// shopkeeper's negotiation; 0 when too cheap to sell at all.
int shop_sale_price(int value, int negotiation);

// ---- The museum ----

/// The museum rank from the exhibits on the current map's floor.
void update_museum();

/// The worth of one exhibit of the creature kind (`card`: legacy id 504)
/// into `rtval(0)`, counting it in `dblist`.
void calc_collection_value(int creature, bool card);

// ---- The ranch ----

/// `renewmulti` days of breeding and production on the current map.
void update_ranch();

/// Whether the breeder of that power breeds today among that many
/// livestock (draws).
bool ranch_breeds_today(int power, int livestock);

/// The worth of a product (573 or 575) of a creature of that weight (kg).
int ranch_product_value(int product, int weight);

// ---- Income and taxes ----

/// The monthly base pay of ranking `type` (0 to 19) at its current rank.
int calcincome(int type);

/// Salaries, goods and the fame's pay into the income box; on the 1st of
/// the month the tax bill.
void supply_income();

// ---- Plants ----

/// Rolls the next growth period of the plant held in `feat`.
void try_to_grow_plant(int on_field);

/// One day of growth of the plant held in `feat`.
void grow_plant(int on_field);

/// The crop of the ripe plant held in `feat`, into the backpack.
void create_harvested_item();

/// After a harvest: the plant under the player starts over or is gone.
void harvest_plant(int on_field);


} // namespace quarn
