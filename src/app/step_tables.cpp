// Every step and hook table of the program, registered once so that start-up
// can give each empty member a stand-in and the wiring test can list them.

#include "app/step_tables.hpp"

#include "app/step_table.hpp"

#include "game/chara/chara_seams.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/item/item_desc.hpp"
#include "game/item/item_seams.hpp"
#include "game/magic/magic.hpp"
#include "game/mapgen/mapgen.hpp"
#include "game/seams.hpp"
#include "game/talk/talk.hpp"
#include "game/turn/hourly_tick.hpp"
#include "input/input_prompts.hpp"
#include "saves/save_seams.hpp"
#include "text/text_facts.hpp"
#include "ui/animation.hpp"

namespace quarn
{

namespace
{

// The seams that are single function objects, one table a header.

struct CharaSeamsSeamTable
{
    template <class V>
    void each(V&& v)
    {
        v("message()", quarn::chara_seams::message());
        v("hold_input()", quarn::chara_seams::hold_input());
        v("play_sound()", quarn::chara_seams::play_sound());
        v("skill_change_text()", quarn::chara_seams::skill_change_text());
        v("supply_initial_equipments()", quarn::chara_seams::supply_initial_equipments());
        v("create_player_item()", quarn::chara_seams::create_player_item());
        v("maybe_show_ex_help()", quarn::chara_seams::maybe_show_ex_help());
        v("create_pcpic()", quarn::chara_seams::create_pcpic());
    }
};

CharaSeamsSeamTable& chara_seams_seam_table()
{
    static CharaSeamsSeamTable table;
    return table;
}

struct ItemSeamsSeamTable
{
    template <class V>
    void each(V&& v)
    {
        v("message()", quarn::item_seams::message());
        v("play_sound()", quarn::item_seams::play_sound());
        v("random_weapon_title()", quarn::item_seams::random_weapon_title());
    }
};

ItemSeamsSeamTable& item_seams_seam_table()
{
    static ItemSeamsSeamTable table;
    return table;
}

struct MapgenSeamTable
{
    template <class V>
    void each(V&& v)
    {
        v("create_ground_item()", quarn::mapgen::seams::create_ground_item());
        v("create_filtered_item()", quarn::mapgen::seams::create_filtered_item());
        v("chara_create()", quarn::mapgen::seams::chara_create());
        v("set_chara_generation_filter()", quarn::mapgen::seams::set_chara_generation_filter());
        v("place_player()", quarn::mapgen::seams::place_player());
    }
};

MapgenSeamTable& mapgen_seam_table()
{
    static MapgenSeamTable table;
    return table;
}

struct SeamsSeamTable
{
    template <class V>
    void each(V&& v)
    {
        v("message_output()", quarn::seams::message_output());
        v("update_screen()", quarn::seams::update_screen());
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
    register_table("animation_hooks()", &quarn::animation_hooks);
    register_table("saves::neighbours()", &quarn::saves::neighbours);
    register_table("chara_seams", &chara_seams_seam_table);
    register_table("item_seams", &item_seams_seam_table);
    register_table("mapgen", &mapgen_seam_table);
    register_table("seams", &seams_seam_table);
}

} // namespace quarn
