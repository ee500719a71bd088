// Every step and hook table of the program, registered once so that start-up
// can give each empty member a stand-in and the wiring test can list them.

#include "app/step_tables.hpp"

#include "app/step_table.hpp"

#include "game/item/inventory_menu.hpp"
#include "game/item/item_desc.hpp"
#include "game/magic/magic.hpp"
#include "game/seams.hpp"
#include "game/talk/talk.hpp"
#include "game/turn/hourly_tick.hpp"
#include "input/input_prompts.hpp"
#include "text/text_facts.hpp"

namespace quarn
{

namespace
{

// The seams that are single function objects, one table a header.

struct SeamsSeamTable
{
    template <class V>
    void each(V&& v)
    {
    }
};

SeamsSeamTable& seams_seam_table()
{
    static SeamsSeamTable table;
    return table;
}

} // namespace

// Each table once; the observers that a caller tests before it calls them
// and that may stay empty are named after the table (the guard leaves them
// alone).
void register_all_step_tables()
{
    using step_table::register_table;
    register_table("seams", &seams_seam_table);
}

} // namespace quarn
