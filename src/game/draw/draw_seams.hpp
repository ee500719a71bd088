#pragma once

// What the pictures read of the items: where an item category is worn.

namespace quarn
{
class Item;
}

namespace quarn::seams
{

/// The body location of a legacy item category: 10000 and 14000 give 5,
/// 12000 1, 16000 4, 18000 9, 19000 8, 20000 3, 22000 7, 24000 10,
/// 25000 11, 32000 6, 34000 2, any other 0.
int equipment_location_of_category(int category);

} // namespace quarn::seams
