// Every step and hook table of the program, registered once so that start-up
// can give each empty member a stand-in and the wiring test can list them.

#include "app/step_tables.hpp"

#include "app/step_table.hpp"

#include "game/item/inventory_menu.hpp"
#include "game/item/item_desc.hpp"
#include "game/magic/magic.hpp"
#include "game/mapgen/mapgen.hpp"
#include "game/seams.hpp"
#include "game/talk/talk.hpp"
#include "game/turn/hourly_tick.hpp"
#include "input/input_prompts.hpp"
#include "lua_env/game_seams.hpp"
#include "text/text_facts.hpp"
#include "ui/animation.hpp"
#include "ui/map_view.hpp"

namespace quarn
{

namespace
{

// The seams that are single function objects, one table a header.

struct MapgenSeamTable
{
    template <class V>
    void each(V&& v)
    {
        v("create_filtered_item()", quarn::mapgen::seams::create_filtered_item());
        v("chara_create()", quarn::mapgen::seams::chara_create());
        v("set_chara_generation_filter()", quarn::mapgen::seams::set_chara_generation_filter());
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
        v("burden_refresh()", quarn::seams::burden_refresh());
        v("update_screen()", quarn::seams::update_screen());
        v("flt()", quarn::seams::flt());
        v("chara_create()", quarn::seams::chara_create());
    }
};

SeamsSeamTable& seams_seam_table()
{
    static SeamsSeamTable table;
    return table;
}

struct GameSeamsSeamTable
{
    template <class V>
    void each(V&& v)
    {
        v("message_window()", quarn::lua::game_seams::message_window());
        v("message_text()", quarn::lua::game_seams::message_text());
        v("message_linebreak()", quarn::lua::game_seams::message_linebreak());
        v("element_name()", quarn::lua::game_seams::element_name());
        v("damage_source_name()", quarn::lua::game_seams::damage_source_name());
        v("character_prototype_id()", quarn::lua::game_seams::character_prototype_id());
        v("is_test_mode()", quarn::lua::game_seams::is_test_mode());
    }
};

GameSeamsSeamTable& game_seams_seam_table()
{
    static GameSeamsSeamTable table;
    return table;
}

struct MapViewSeamTable
{
    template <class V>
    void each(V&& v)
    {
        v("render_hud()", quarn::map_view_seams::render_hud());
        v("draw_emo()", quarn::map_view_seams::draw_emo());
        v("render_auto_turn_overlay()", quarn::map_view_seams::render_auto_turn_overlay());
    }
};

MapViewSeamTable& map_view_seam_table()
{
    static MapViewSeamTable table;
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
    register_table("mapgen", &mapgen_seam_table);
    register_table("seams", &seams_seam_table);
    register_table("game_seams", &game_seams_seam_table);
    register_table("map_view", &map_view_seam_table);
}

} // namespace quarn
