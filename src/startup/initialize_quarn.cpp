/*
 * Brings the legacy global arrays, constant tables and work buffers to their starting state in one
 * pass. The helpers in the unnamed namespace each size or fill a group of globals, and
 * initialize_quarn calls them in between the initialisers of other subsystems. Results are left in
 * shared globals rather than returned, so the order of calls is what holds the pass together:
 * sizing an array also clears it, and must come before anything that fills it. A sound or music
 * failure ends the pass with an exception, while a missing joystick is just logged.
 */
#include "game/god/god.hpp"
#include "startup/initialize_quarn.hpp"

#include <fstream>
#include <initializer_list>
#include <stdexcept>

#include "app/log.hpp"
#include "app/random.hpp"
#include "config/config.hpp"
#include "game/ai/ai.hpp"
#include "game/audio/audio.hpp"
#include "game/building/building.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/command/read.hpp"
#include "game/command/zap_and_actions.hpp"
#include "game/chara/traits.hpp"
#include "game/draw/draw.hpp"
#include "game/state/game_data.hpp"
#include "game/item/enchantment.hpp"
#include "game/item/items.hpp"
#include "game/item/set_item_info.hpp"
#include "game/map/area_data.hpp"
#include "game/map/map_data.hpp"
#include "game/mapgen/mapgen.hpp"
#include "game/mef/mef.hpp"
#include "game/map/map_events.hpp"
#include "game/event/events.hpp"
#include "game/economy/economy.hpp"
#include "game/item/random_generation_sets.hpp"
#include "game/state/variables.hpp"
#include "ui/key_hints.hpp"
#include "media/hsp_routines.hpp"
#include "media/hsp.hpp"
#include "lua_env/console.hpp"
#include "lua_env/lua_env.hpp"
#include "lua_env/mod_manager.hpp"
#include "media/input.hpp"
#include "text/message.hpp"
#include "text/place_titles.hpp"
#include "game/screen/hud.hpp"
#include "game/screen/screen_effects.hpp"
#include "text/random_title.hpp"
#include "ui/screen_layout.hpp"
#include "game/screen/screen_update.hpp"
#include "ui/window.hpp"
#include "saves/ctrl_file.hpp"
#include "saves/save_game.hpp"
#include "game/map/map_entry.hpp"
#include "game/item/inventory_menu.hpp"
#include "ui/hint_texts.hpp"
#include "game/tcg/rules.hpp"
#include "game/menu/option_menu.hpp"
#include "game/command/spell_cast.hpp"
#include "game/menu/game_help.hpp"
#include "game/sheet/sheet_menus.hpp"
#include "game/activity/activity.hpp"
#include "game/gather/gather.hpp"
#include "game/craft/craft.hpp"
#include "game/blending/blending.hpp"
#include "game/item/item_verbs.hpp"
#include "game/quest/quest.hpp"
#include "game/talk/talk.hpp"
#include "game/world/world.hpp"
#include "game/talk/talk_services.hpp"
#include "game/town/town_maps.hpp"
#include "game/menu/message_menus.hpp"
#include "game/menu/quest_board.hpp"
#include "game/lua/console_screen.hpp"

namespace quarn
{

namespace
{

// Where two sizes are given, the first is the range of the first index: qdata holds 20 values for
// each of 500 entries. Earlier contents of these arrays are lost, so a step moved ahead of this
// call must not write to them.
void size_arrays_1_to_35()
{
    cmapdata.allocate_and_clear(5, 400);
    allocate_and_clear_vector(fixeditemenc, 20);
    allocate_and_clear_vector(dir, 5);
    dblist.allocate_and_clear(2, 800);
    clear_texts_with_buffer(inputlog, 100);
    clear_texts_with_buffer(key, 20);
    clear_texts_with_buffer(keylog, 20);
    allocate_and_clear_vector(rtval, 10);
    list.allocate_and_clear(3, 500);
    listn.allocate_and_clear(2, 500);
    allocate_and_clear_vector(invctrl, 2);
    allocate_and_clear_vector(description, 3);
    mef.allocate_and_clear(9, 200);
    adata.allocate_and_clear(40, 500);
    area_data.clear();
    qdata.allocate_and_clear(20, 500);
    quest_data.clear();
    allocate_and_clear_vector(qname, 500);
    allocate_and_clear_vector(gdata, 1000);
    allocate_and_clear_vector(genetemp, 1000);
    allocate_and_clear_vector(mdatatmp, 100);
    map_data.clear();
    allocate_and_clear_vector(mdatan, 2);
    clear_texts_with_buffer(s1, 1000);
    allocate_and_clear_vector(spell, 200);
    allocate_and_clear_vector(spact, 500);
    allocate_and_clear_vector(mat, 400);
    allocate_and_clear_vector(trait, 500);
    itemmemory.allocate_and_clear(3, 800);
    npcmemory.allocate_and_clear(2, 800);
    allocate_and_clear_vector(recipememory, 1200);
    allocate_and_clear_vector(invmark, 35);
    allocate_and_clear_vector(commark, 3);
    allocate_and_clear_vector(feat, 5);
    pcc.allocate_and_clear(30, 20);
    clear_texts(fltnrace);
    card.allocate_and_clear(4, 1000);
    allocate_and_clear_vector(deck, 1000);
}

// The two constant tables are copied in right after their arrays are sized, since sizing clears
// them. The size of slight depends on inf_screenw and inf_screenh, which must be set before the
// call.
void size_arrays_36_to_42()
{
    // The four step directions as (x step, y step).
    dirxy.allocate_and_clear(2, 4);
    // Opposite directions add up to 3: 0 steps (0, 1) and 3 steps (0, -1), 1 steps (-1, 0) and 2
    // steps (1, 0). Code that turns a direction round with 3 - d needs this order.
    static const int steps[4][2] = {{0, 1}, {-1, 0}, {1, 0}, {0, -1}};
    for (std::size_t d = 0; d < 4; ++d)
    {
        dirxy(0, d) = steps[d][0];
        dirxy(1, d) = steps[d][1];
    }

    // What each text colour takes away from full red, green and blue.
    c_col.allocate_and_clear(3, 30);
    // text_color in text/message.cpp subtracts these from 255: row 3, {0, 100, 100}, becomes (255,
    // 155, 155). The 21 rows match the modulo 21 used there, so a new colour needs both changed;
    // rows 21 to 29 of c_col stay cleared.
    static const int colors[21][3] = {
        {0, 0, 0},     {0, 0, 0},    {80, 0, 80},   {0, 100, 100},
        {80, 80, 0},   {0, 0, 80},   {0, 40, 80},   {100, 101, 102},
        {70, 100, 40}, {100, 50, 50}, {0, 60, 70},  {20, 40, 100},
        {0, 0, 0},     {30, 40, 70}, {150, 20, 150}, {50, 50, 50},
        {0, 30, 30},   {30, 30, 0},  {30, 60, 0},   {40, 0, 40},
        {45, 5, 95},
    };
    for (std::size_t index = 0; index < 21; ++index)
    {
        for (std::size_t channel = 0; channel < 3; ++channel)
        {
            c_col(channel, index) = colors[index][channel];
        }
    }

    allocate_and_clear_vector(key_list, 20);
    clear_texts_with_buffer(playerheader, 100);
    artifactlocation.clear();
    clear_texts(newsbuff);
    slight.allocate_and_clear(
        static_cast<std::size_t>(inf_screenw + 4),
        static_cast<std::size_t>(inf_screenh + 4));
}

void load_board_text()
{
    // The whole file goes into the single string buffboard(0), which notesel selects before it is
    // filled. A missing file is not reported here; the board text is then simply empty.
    clear_texts(buffboard);
    notesel(buffboard(0));
    buffboard(0) = read_board_text(lua::resolve_path_for_mod(
        "<core>/locale/<LANGUAGE>/lazy/board.txt"));
}

void size_arrays_44_to_50()
{
    clear_texts(ioriginalnameref);
    clear_texts(ioriginalnameref2);
    clear_texts(iknownnameref);
    clear_texts(ialphanameref);
    allocate_and_clear_vector(irandomname, 800);
    allocate_and_clear_vector(trate, 8);
    clear_texts(filtern);
}

// Only layer 0 of the third index gets entries: 2 at (0, 0), 3 and 4 where the second index is 1,
// 5 and 6 where it is 2. The rest stays cleared.
void build_town_chart()
{
    pochart.allocate_and_clear(10, 10, 10);
    pochart(0, 0, 0) = 2;
    pochart(0, 1, 0) = 3;
    pochart(1, 1, 0) = 4;
    pochart(0, 2, 0) = 5;
    pochart(1, 2, 0) = 6;
    podata.allocate_and_clear(300, 20);
}

// The second index of cycle picks one of five groups of inventory operations, and cyclemax gives
// each group's last valid index. invicon and invkey are indexed by the operation number itself. A
// group has room for 15 numbers including its closing -1; the longest here uses 11.
void build_inventory_menu_tables()
{
    mainskill(0) = 173;
    mainskill(1) = 106;
    mainskill(2) = 108;

    cycle.allocate_and_clear(15, 5);
    static const std::initializer_list<int> rows[5] = {
        {1, 2, 5, 7, 8, 9, 14, 15, 17, 26, -1},
        {1, 5, 7, 8, 14, -1},
        {10, 25, -1},
        {22, 24, -1},
        {2, -1},
    };
    for (std::size_t r = 0; r < 5; ++r)
    {
        std::size_t i = 0;
        // The closing -1 is copied too. Row 3 puts 22, 24 and -1 at indexes 0 to 2, and its size
        // of 3 gives a cyclemax of 1; row 4, with a single operation, gives 0.
        for (const int operation : rows[r])
        {
            cycle(i++, r) = operation;
        }
        // The index of the last operation, before the closing -1.
        cyclemax(r) = static_cast<int>(rows[r].size()) - 2;
    }
    lastctrl = 1;

    allocate_and_clear_vector(invicon, 40);
    // The position is the operation number: operation 1 gets 7 and operation 26 gets 18. The loop
    // sets the first 30 of 40 entries, so 30 to 39 keep the value left by the clearing.
    static const int icons[30] = {
        -1, 7,  8,  -1, -1, 2,  -1, 3,  0,  1,  //
        17, -1, -1, -1, 5,  4,  -1, 6,  -1, -1, //
        -1, -1, 17, -1, 17, 17, 18, -1, -1, -1,
    };
    for (std::size_t operation = 0; operation < 30; ++operation)
    {
        invicon(operation) = icons[operation];
    }

    // Copies of the key names as they are now.
    allocate_and_clear_vector(invkey, 40);
    // Must stay behind the call of keybind_regenerate_key_names in initialize_quarn, because a
    // name changed later does not reach these copies. Operations without a line here keep an empty
    // entry.
    invkey(1) = key_inventory;
    invkey(2) = key_drop;
    invkey(5) = key_eat;
    invkey(7) = key_read;
    invkey(8) = key_drink;
    invkey(9) = key_zap;
    invkey(14) = key_use;
    invkey(15) = key_open;
    invkey(17) = key_dip;
    invkey(26) = key_throw;
}

// The music stream; a failure to start it is a false result.
bool start_music()
{
    // The caller throws a fixed message of its own, so the cause in error.what() survives only in
    // this log line. An exception not derived from std::exception is not caught here.
    try
    {
        audio_init_music();
    }
    catch (const std::exception& error)
    {
        log::error("audio") << "Cannot start the music stream: " << error.what();
        return false;
    }
    return true;
}

// The number of joysticks the joystick layer finds.
int joystick_count()
{
    // Reached only with the joypad option on, since the caller tests that first; otherwise the
    // joystick layer is not started from here.
    DIINIT();
    return DIGETJOYNUM();
}

} // namespace



std::string read_board_text(const lib::filesystem::path& path)
{
    // Binary mode keeps the platform from translating line ends, which on Windows would drop the
    // "\r" of each "\r\n".
    std::ifstream in{path.native(), std::ios::in | std::ios::binary};
    std::string text;
    std::string line;
    // getline removes the line feed and the loop puts one back, so a last line without one gains
    // it: "a\nb" becomes "a\nb\n". If the file did not open, the first getline fails and the loop
    // is skipped.
    while (std::getline(in, line))
    {
        text += line;
        text += '\n';
    }
    return text;
}



// There is no undoing: when the audio step throws, the state built so far remains, but the
// inventory menu tables and the console constants are not set up.
void initialize_quarn()
{
    initialize_ui_constants();

    // Fills window 0 and shows it at once, so that it has an even background while the longer work
    // below runs.
    gsel(0);
    boxf();
    redraw();

    mesbox(keylog(0), false);

    // The window-sized work buffers and the item sheet are used only once
    // play begins: their pixels wait until first used.
    snail::hsp::buffer_deferred(4, windoww, windowh);
    snail::hsp::buffer_deferred(8, windoww, windowh);
    gsel(0);

    // The item sheet, scaled to the tile size when that is not 48.
    snail::hsp::buffer_deferred(1, 1584, 1200, [] {
        // Runs when buffer 1 is first used, so it reads inf_tiles at that time and cannot rely on
        // local variables of this function.
        picload(filesystem::dirs::graphic() / "item.bmp", 0, 0, false);
        if (inf_tiles != 48)
        {
            // The sheet is 33 by 25 tiles of 48 pixels, hence 1584 by 1200. With inf_tiles at 24
            // it is shrunk to 792 by 600 at the top left of the same buffer.
            gcopy(1, 0, 0, 1584, 1200, 0, 0, 33 * inf_tiles, 25 * inf_tiles);
        }
    });

    // The map sheet and its spare copy are drawn to only once a map is
    // prepared: their pixels wait until then.
    snail::hsp::buffer_deferred(2, 33 * inf_tiles, 25 * inf_tiles);
    snail::hsp::buffer_deferred(6, 33 * inf_tiles, 25 * inf_tiles);
    buffer(7, 24, 24);
    buffer(9, 24, 24);

    size_arrays_1_to_35();
    initialize_craft_material_data();
    size_arrays_36_to_42();

    keybind_regenerate_key_select();
    keybind_regenerate_key_names();

    // In HSP, making a buffer also selects it for drawing, so window 0 is chosen again before the
    // drawing mode and text are set.
    gsel(0);
    gmode(2, 255);
    text_set();

    // Takes the lock of the working folder tmp/ for the program's life and
    // empties it.
    prepare_working_folder();

    invctrl(0) = 0;
    invctrl(1) = 0;

    load_board_text();

    size_arrays_44_to_50();

    initialize_all_chips();
    initialize_building_data();
    initialize_adata();
    initialize_cell_object_data();
    load_random_title_table(lua::resolve_path_for_mod("<core>/locale/<LANGUAGE>/lazy/ndata.csv"));
    load_random_name_table(lua::resolve_path_for_mod("<core>/locale/<LANGUAGE>/lazy/name.csv"));

    // With a draw from 0 up to one below the limit, the seed lies between 1 and 2'000'000'000: not
    // 0, and still within a 32-bit int.
    game_data.random_seed = 1 + rnd(2'000'000'000);
    game_data.random_seed_offset = 0;

    set_item_info();
    clear_trait_data();
    initialize_rankn();

    build_town_chart();

    initialize_ego_data();
    enchantment_init();
    initialize_set_of_random_generation();
    initialize_picfood();
    blending_init_recipe_data();
    initialize_dezoz_names();
    initialize_home_adata();
    initialize_damage_popups();

    // Sound is started whatever the options say, and a failure ends the start-up.
    if (!audio_init_sound())
    {
        throw std::runtime_error{"failed to init sound"};
    }
    // The option is tested first, so with music off start_music is not called and cannot fail the
    // start.
    if (g_config.music && !start_music())
    {
        throw std::runtime_error{"failed to init music"};
    }

    // Without a joystick the option cannot work; a start that ended here
    // every time would lock the player out, so it is set aside instead.
    if (g_config.joypad && joystick_count() == 0)
    {
        log::warn("system")
            << "The joypad option is on, but no joystick was found; the "
               "option is ignored.";
    }

    build_inventory_menu_tables();

    if (g_config.autodisable_numlock)
    {
        snail::Input::instance().disable_numlock();
    }

    // lua::lua is dereferenced here, so the Lua environment must exist before initialize_quarn is
    // called.
    lua::console_init_constants(lua::lua->get_console());
}

} // namespace quarn
