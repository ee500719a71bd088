#pragma once

namespace quarn
{

/// Recomputes `trate`, the trade price rates of the current town: its base
/// rates and a drift that stays the same within 100 game hours.
void map_calc_trade_goods_price();

/// The caravan destinations of the current town into p(0) to p(2) (area
/// indices, 0 none).
void map_set_caravan_destinations();

/// range + 1 marks of blood around (x, y), the first on (x, y).
void spillblood(int x, int y, int range);

/// range + 1 marks of debris around (x, y), the first on (x, y).
void spillfrag(int x, int y, int range);

/// One entry of the effect map drawn over the cell (footprints, traces).
void addefmap(int x, int y, int kind, int turns, int direction, int variant);

} // namespace quarn
