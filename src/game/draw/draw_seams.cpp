/*
 * Maps item categories to body location numbers through a fixed switch alone: no item record is
 * read, and a category that is not listed gets 0.
 */
#include "game/draw/draw_seams.hpp"

#include "database/item_db.hpp"
#include "game/item/item.hpp"

namespace quarn::seams
{

int equipment_location_of_category(int category)
{
    switch (category)
    {
    case 10000:
    case 14000: return 5;
    case 12000: return 1;
    case 16000: return 4;
    case 18000: return 9;
    case 19000: return 8;
    case 20000: return 3;
    case 22000: return 7;
    case 24000: return 10;
    case 25000: return 11;
    case 32000: return 6;
    case 34000: return 2;
    default: return 0;
    }
}


} // namespace quarn::seams
