#include "layout/layout_tour.hpp"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include <boost/filesystem.hpp>

#include "ui/list_action.hpp"
#include "app/filesystem.hpp"
#include "app/init.hpp"
#include "media/hsp.hpp"
#include "support/frame_clock.hpp"
#include "app/profile.hpp"
#include "app/random.hpp"
#include "config/config.hpp"
#include "ui/animation.hpp"
#include "game/blending/blending.hpp"
#include "game/building/building.hpp"
#include "i18n/i18n.hpp"
#include "game/chara/character.hpp"
#include "game/craft/craft.hpp"
#include "game/command/command.hpp"
#include "game/casino/casino.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/menu/adventurers_menu.hpp"
#include "game/menu/appearance_menu.hpp"
#include "game/menu/game_help.hpp"
#include "game/menu/self_analysis.hpp"
#include "game/menu/town_board.hpp"
#include "game/menu/option_menu.hpp"
#include "game/menu/quick_menu.hpp"
#include "game/state/game_data.hpp"
#include "game/item/item_create.hpp"
#include "game/map/map_entry.hpp"
#include "game/scene/scene.hpp"
#include "game/scene/scene_menu.hpp"
#include "game/talk/talk.hpp"
#include "game/tcg/deck_editor.hpp"
#include "game/tcg/rules.hpp"
#include "game/sheet/sheet_menus.hpp"
#include "game/title/title_menu.hpp"
#include "game/state/game_data.hpp"
#include "game/state/variables.hpp"
#include "media/application.hpp"
#include "text/message.hpp"
#include "ui/platform.hpp"
#include "media/hsp.hpp"
#include "media/renderer.hpp"
#include "media/surface.hpp"
#include "ui/sdl_platform.hpp"
#include "ui/message_menus.hpp"
#include "ui/hud.hpp"
#include "ui/prompt.hpp"
#include "ui/quest_board.hpp"
#include "ui/screen_effects.hpp"
#include "ui/screen_layout.hpp"
#include "ui/window.hpp"
#include "ui/screen_update.hpp"
#include "ui/ui_menu_config.hpp"
#include "ui/ui_input.hpp"

namespace quarn
{
std::uint64_t menu_character_sheet_normal();
std::uint64_t menu_equipment();
std::uint64_t menu_feats();
std::uint64_t menu_materials();
} // namespace quarn

namespace quarn_layout
{

namespace
{

namespace fs = boost::filesystem;
namespace in = quarn::ui::input;

class Tour
{
public:
    Tour(const TourOptions& options, LayoutCanvas& canvas)
        : _options(options)
        , _canvas(canvas)
    {
        if (const char* dir = std::getenv("QUARN_SCREENSHOT_DIR"))
            _shots = dir;
    }

    void begin(const Stop& stop)
    {
        _stop = stop.name;
        _keys.assign(stop.keys.begin(), stop.keys.end());
        _looks = 0;
        _waits = 0;
        _frames = 0;
        _canvas.forget();
    }

    // A wait of the screen. An open text box takes the text of a "type:"
    // key once the box is drawn; a screen that waits long without reading
    // input (an endless animation, a text box with nothing to type) is
    // looked at and left.
    void waited()
    {
        ++_waits;
        if (_text_box && _waits_in_box++ == 2)
        {
            look();
            if (_keys.empty() || _keys.front().rfind("type:", 0) != 0)
                throw StopDone{};
            *_text_box += _keys.front().substr(5) + "\n";
            _keys.pop_front();
            return;
        }
        if (_waits > 3000)
        {
            look();
            throw StopDone{};
        }
    }

    // A presented frame: a screen that plays on by itself (the card
    // opponent's moves) is looked at and left after a few hundred frames.
    void presented()
    {
        if (every_frame)
            look();
        if (++_frames > 400)
        {
            look();
            throw StopDone{};
        }
    }

    // Starts the record of the screen anew: what a stop drew before the
    // frame it wants looked at (the map view is drawn past the canvas, so
    // it does not cover earlier frames' texts in the record).
    void forget()
    {
        _canvas.forget();
    }

    int looks() const
    {
        return _looks;
    }

    // Looks at the screen as it is now, for a stop whose frames each
    // count (a fight's numbers on their way up).
    void look_now()
    {
        look();
    }

    // One input read of the screen: look at it, then give the next key.
    std::string next()
    {
        _waits = 0;
        _frames = 0;
        look();
        if (_keys.empty())
            throw StopDone{};
        auto key = _keys.front();
        _keys.pop_front();
        return key;
    }

    std::string*& text_box()
    {
        return _text_box;
    }
    void open_box(std::string& target)
    {
        _text_box = &target;
        _waits_in_box = 0;
    }

    TourResult result() const
    {
        TourResult r;
        for (const auto& [problem, stops] : _problems)
        {
            std::string line = problem + "   (";
            bool first = true;
            for (const auto& s : stops)
            {
                line += (first ? "" : ", ") + s;
                first = false;
            }
            r.problems.push_back(line + ")");
        }
        r.looked_at = _looked_at;
        r.failed_stops = failed;
        return r;
    }

    std::vector<std::string> failed;
    /// Every presented frame is looked at (an animation's frames).
    bool every_frame = false;

private:
    void look()
    {
        ++_looks;
        const std::string name = _stop + (_looks > 1 ? "-" + std::to_string(_looks) : "");
        _looked_at.push_back(name);
        for (const auto& p : _canvas.problems(quarn::windoww, quarn::windowh, overlaps_here(), off_window_here()))
            _problems[p].insert(_stop);
        // QUARN_TOUR_MARKS=<stop> lists what that stop drew, for finding
        // out why a screen looks as it does.
        if (const char* dump = std::getenv("QUARN_TOUR_MARKS"); dump && name == dump)
        {
            for (const auto& m : _canvas.marks)
                std::fprintf(stderr, "mark %d %s [%s] %s\n", static_cast<int>(m.kind), m.hidden ? "hidden" : "shown",
                             m.label.c_str(), box_text(m.box).c_str());
        }
        if (!_shots.empty())
        {
            const int previous = quarn::snail::hsp::detail::current_buffer;
            quarn::snail::hsp::gsel(0);
            auto& renderer = *quarn::snail::Application::instance().get_renderer();
            const auto file = _shots / (_options.language + "-" + std::to_string(quarn::windoww) + "x" +
                                        std::to_string(quarn::windowh) + "-" + two_digits(_count) + "-" + name +
                                        ".png");
            renderer.take_screenshot().save(file);
            quarn::snail::hsp::gsel(previous);
        }
        ++_count;
    }

    std::vector<AllowedOverlap> overlaps_here() const
    {
        std::vector<AllowedOverlap> here;
        for (const auto& o : allowed_overlaps())
            if (o.stop.empty() || o.stop == _stop)
                here.push_back(o);
        return here;
    }

    std::vector<AllowedOffWindow> off_window_here() const
    {
        std::vector<AllowedOffWindow> here;
        for (const auto& o : allowed_off_window())
            if (o.stop.empty() || o.stop == _stop)
                here.push_back(o);
        return here;
    }

    static std::string two_digits(int n)
    {
        return (n < 100 ? "0" : "") + std::string(n < 10 ? "0" : "") + std::to_string(n);
    }

    TourOptions _options;
    LayoutCanvas& _canvas;
    fs::path _shots;
    std::string _stop;
    std::deque<std::string> _keys;
    int _looks = 0;
    int _waits = 0;
    int _frames = 0;
    int _waits_in_box = 0;
    int _count = 0;
    std::string* _text_box = nullptr;
    std::map<std::string, std::set<std::string>> _problems;
    std::vector<std::string> _looked_at;
};

Tour* the_tour = nullptr;

// The list handling of one pass of menu input, as the input layer does it.
std::string list_pass(int& cursor)
{
    return quarn::testing::apply_list_action(the_tour->next(), cursor);
}

// The tour's platform: the game's, but every read of input is a look at
// the screen, then the tour's next action.
class TourPlatform : public quarn::ui::SdlPlatform
{
public:
    std::string cursor_check_ex(int& cursor) override
    {
        return list_pass(cursor);
    }
    std::string key_check(int) override
    {
        return the_tour->next();
    }
    void input_halt_input(int) override
    {
    }
    void open_text_box(std::string& target) override
    {
        the_tour->open_box(target);
    }
    void close_text_box() override
    {
        the_tour->text_box() = nullptr;
    }
    void wait_key_pressed() override
    {
        the_tour->next();
    }
};

// A program folder of its own, with a profile that names the language, in
// a folder of the tour's own that holds the changelogs, the licence and the
// credits beside it, where the About screens read them: their pagers show
// the real texts, not a line naming the missing file (as long as the
// scratch folder's path, which could leave the window).
fs::path prepare_program_folder(const TourOptions& options)
{
    const auto built = lib::filesystem::get_executable_path()->parent_path();
    const auto root = fs::temp_directory_path() / fs::unique_path("quarn-tour-" + options.language + "-%%%%%%%%");
    fs::create_directories(root);
    for (const char* file : {"CHANGELOG.md", "CHANGELOG-jp.md", "LICENSE.txt", "CREDITS.txt"})
        if (fs::exists(built.parent_path() / file))
            fs::copy_file(built.parent_path() / file, root / file);
    return make_program_folder(
        "program",
        "tour",
        "{\n  core: {\n    language: { language: \"" + options.language +
            "\" },\n    screen: { window_animation_wait: 0, fullscreen: \"windowed\" },\n  },\n}\n",
        root.string());
}

// The window of the tour's size: the screen buffer and the layout of the
// interface follow it, whatever size the video driver gave the window.
void set_window_size(int width, int height)
{
    quarn::snail::hsp::buffer(0, width, height);
    quarn::windoww = width;
    quarn::windowh = height;
    quarn::initialize_ui_constants();
}

void run_stop(Tour& tour, const Stop& stop)
{
    tour.begin(stop);
    try
    {
        stop.open();
        // A screen that needed no input is looked at once it is drawn.
        if (tour.looks() == 0)
            tour.next();
    }
    catch (const StopDone&)
    {
    }
    catch (const std::exception& e)
    {
        tour.failed.push_back(stop.name + ": " + e.what());
    }
    in::close_text_box();
}

std::vector<Stop> title_stops()
{
    using namespace quarn;
    return {
        {"title", [] { main_title_menu(); }, {}},
        {"incarnate", [] { main_menu_incarnate(); }, {}},
        {"about", [] { main_menu_about(); }, {}},
        {"about-changelog", [] { main_menu_about_changelogs(); }, {}},
        {"about-license", [] { main_menu_about_license(); }, {}},
        {"about-credits", [] { main_menu_about_credits(); }, {}},
        {"mods", [] { main_menu_mods(); }, {}},
        {"mods-list", [] { main_menu_mods_list(); }, {}},
        {"mods-develop", [] { main_menu_mods_develop(); }, {}},
    };
}

// The character-making steps, each given the choice that leads on.
std::vector<Stop> making_stops()
{
    using namespace quarn;
    return {
        {"making-new-game", [] { main_menu_new_game(); }, {}},
        {"making-race", [] { character_making_select_race(); }, {"enter"}},
        {"making-gender", [] { character_making_select_sex(true); }, {"enter"}},
        {"making-class", [] { character_making_select_class(true); }, {"enter"}},
        {"making-attributes", [] { character_making_role_attributes(true); }, {"select_1"}},
        {"making-feats", [] { character_making_select_feats(); }, {"cancel"}},
        {"making-alias", [] { character_making_select_alias(true); }, {"select_1"}},
        {"making-appearance", [] { character_making_customize_appearance(); }, {"cancel"}},
        {"making-final", [] { character_making_final_phase(); }, {"type:Tourist", "enter", "enter"}},
    };
}

// The first townsperson that the test picks, or the player when the town
// has none.
quarn::Character& townsperson(bool (*pick)(const quarn::Character&))
{
    using namespace quarn;
    for (int i = 57; i < CData::max_chara; ++i)
        if (cdata[i].state() == Character::State::alive && pick(cdata[i]))
            return cdata[i];
    return cdata.player();
}

bool is_shopkeeper(const quarn::Character& c)
{
    return c.role >= 1000 && c.role <= 1999;
}

std::vector<Stop> game_stops()
{
    using namespace quarn;
    return {
        {"hud", [] { update_screen(); }, {}},
        {"sheet", [] { menu_character_sheet_normal(); }, {}},
        {"equipment", [] { menu_equipment(); }, {}},
        {"feats", [] { menu_feats(); }, {}},
        // A few materials, so the list shows its rows.
        {"materials",
         [] {
             for (int id : {1, 2, 5, 25, 43})
                 mat(static_cast<std::size_t>(id)) = 3;
             menu_materials();
         },
         {}},
        {"inventory",
         [] {
             invctrl(0) = 1;
             menucycle = 0;
             ctrl_inventory(nullptr);
         },
         {}},
        {"inventory-drop",
         [] {
             invctrl(0) = 2;
             menucycle = 0;
             ctrl_inventory(nullptr);
         },
         {}},
        // The description of the first item, over the inventory.
        {"item-knowledge",
         [] {
             invctrl(0) = 1;
             menucycle = 0;
             ctrl_inventory(nullptr);
         },
         {"identify"}},
        {"adventurers", [] { list_adventurers(); }, {}},
        {"appearance", [] { menu_change_appearance(cdata.player()); }, {}},
        {"self-analysis", [] { screen_analyze_self(); }, {}},
        {"city-chart", [] { show_city_chart(); }, {}},
        {"chat-history", [] { show_chat_history(); }, {}},
        {"keybindings", [] { ui::UIMenuKeybindings{}.show(); }, {}},

        {"skills", [] { show_skill_list(); }, {}},
        {"spells", [] { show_spell_list(); }, {}},
        {"journal", [] { show_journal(); }, {}},
        {"message-log", [] { show_message_log(); }, {}},
        // The board's tutorial note waits for a key of its own; the tour
        // looks at the board.
        {"quest-board", [] { game_data.exhelp_flags[4] = 1; show_quest_board(); }, {}},
        // A tutorial note: the world map's, which says how to go into a
        // place and which keys close it.
        {"tutorial-note", [] { show_ex_help(2); }, {"enter"}},
        // The longest note: a dungeon's, with the hint on hidden passages.
        {"tutorial-note-dungeon", [] { show_ex_help(6); }, {"enter"}},
        // The key list, then two pages of running text.
        {"help", [] { show_game_help(); }, {"select_2", "select_8"}},
        {"quick-menu", [] { show_quick_menu(); }, {}},
        {"options", [] { show_option_menu(); }, {}},
        // The recipes a new game knows, with the first recipe's two
        // ingredients in the backpack: the recipe list, each ingredient's
        // list, then the number of blends with its choices.
        {"blending",
         [] {
             blending_clear_recipememory();
             itemcreate_player_inv(253, 0);
             itemcreate_player_inv(177, 0);
             blending_menu();
         },
         {"enter", "enter", "enter"}},
        // A smith's hammer in hand: its own trade's recipes, not the
        // material kit's list that the inventory stops leave in the
        // menu's mode.
        {"crafting",
         [] {
             invctrl(0) = 0;
             prodtype = 3;
             crafting_menu();
         },
         {}},
        // The board of a shop the player owns, with its costliest
        // extension.
        {"house-board",
         [] {
             house_board_choose({
                 {"assign_a_shopkeeper", 4},
                 {i18n::s.get("core.building.house_board.choices.extend", 40900), 5},
                 {"design", 0},
             });
         },
         {}},
        {"yes-no", [] { yes_no(); }, {}},
        {"number", [] { input_number_dialog(300, 200, 6, 6); }, {}},
        // A shop's purchase: the amount, then the yes/no over the place
        // where the amount stood.
        {"number-then-yes-no",
         [] {
             input_number_dialog(inf_screenx + (windoww - 200) / 2, winposy(60, 0), 6, 6);
             yes_no();
         },
         {"enter"}},
        {"text", [] { input_text_dialog(200, 200, 20); }, {}},
        {"talk", [] { talk_to_npc(townsperson([](const Character& c) { return c.role == 4; })); }, {}},
        // The shopkeeper's second choice opens the shop's wares.
        {"shop", [] { talk_to_npc(townsperson(is_shopkeeper)); }, {"select_2"}},
        // The first frame of an activity that runs by itself, as the
        // screen's update draws it, in a fight's last moment: numbers rise
        // over the player, who shows an emotion icon.
        {"auto-turn",
         [] {
             auto& pc = cdata.player();
             clear_damage_popups();
             add_damage_popup("miss", pc.index, {191, 191, 191, 255});
             add_damage_popup("0", pc.index, {255, 255, 255, 255});
             const int emotion = pc.emotion_icon;
             pc.emotion_icon = 218;
             const int turning = autoturn;
             autoturn = 1;
             for (int frame = 0; frame < 4; ++frame)
                 update_screen();
             the_tour->forget();
             firstautoturn = 1;
             update_screen();
             autoturn = turning;
             pc.emotion_icon = emotion;
             clear_damage_popups();
         },
         {}},
        {"card-collection", [] { tcgdeck(); }, {}},
        // The match plays itself; a fixed seed deals the same hands on
        // every run, so the screen looked at is always the same.
        {"card-match",
         [] {
             randomize(20261217);
             tcgmain();
         },
         {}},
        // The opening scene: its text pages over the picture, the actor's
        // line in the talk window, the page after the fade.
        {"scene",
         [] {
             g_config.story = true;
             sceneid = 0;
             do_play_scene();
         },
         {"enter", "enter", "enter", "enter", "enter", "enter"}},
        // The album of memories: the scenes seen so far beside a picture.
        {"scene-album",
         [] {
             game_data.scene_progress = 3;
             play_scene_menu();
         },
         {}},
        // The "more" label at the foot of the message window.
        {"more", [] { msg_halt(); }, {}},
        // A fight's numbers: a miss and a hit of 0 at once over the
        // player, a hit over a neighbour springing large below an older
        // one, which it covers by its rule.
        {"damage-popups",
         [] {
             auto& pc = cdata.player();
             auto& other = townsperson([](const Character& c) { return !c.is_player(); });
             other.position = {pc.position.x + 1, pc.position.y};
             clear_damage_popups();
             add_damage_popup("miss", pc.index, {191, 191, 191, 255});
             add_damage_popup("0", pc.index, {255, 255, 255, 255});
             add_damage_popup("12", other.index, {255, 90, 30, 255});
             for (int frame = 0; frame < 5; ++frame)
                 update_screen();
             add_damage_popup("evade!!", other.index, {191, 191, 191, 255});
             update_screen();
             the_tour->forget();
             update_screen();
         },
         {}},
        // An arrow shot at a foe whose "miss" of the blow before still
        // stands over it: every frame of the flight is looked at; the arrow
        // passes over the number by its rule.
        {"arrow-over-miss",
         [] {
             auto& pc = cdata.player();
             auto& foe = townsperson([](const Character& c) { return !c.is_player(); });
             foe.position = {pc.position.x + 3, pc.position.y};
             clear_damage_popups();
             add_damage_popup("miss", foe.index, {191, 191, 191, 255});
             update_screen();
             const int wait = g_config.anime_wait;
             g_config.anime_wait = 1;
             the_tour->forget();
             // As a blow's animation starts: the frame under it is drawn
             // and not shown before the flight's first frame.
             screenupdate = -1;
             the_tour->every_frame = true;
             RangedAttackAnimation{pc.position, foe.position, 1, 0, 0, 0}.play();
             the_tour->every_frame = false;
             g_config.anime_wait = wait;
             clear_damage_popups();
         },
         {}},
        // A menu opened in a fight: numbers still stand over the player on
        // the fourth row, under where the inventory's tabs go, when the
        // inventory is opened as the player's command opens it. The record
        // keeps the fight's last frame, where the numbers stay under the
        // menu by its rule.
        {"menu-over-numbers",
         [] {
             auto& pc = cdata.player();
             pc.position.y = 3;
             clear_damage_popups();
             add_damage_popup("12", pc.index, {255, 90, 30, 255});
             add_damage_popup("miss", pc.index, {191, 191, 191, 255});
             update_screen();
             the_tour->forget();
             update_screen();
             std::string action = "inventory";
             handle_pc_action(action);
         },
         {}},
        // A window opened in a fight: a number stands over the player in
        // the middle of the view when the character sheet's window opens
        // over it, as the player's command opens it.
        {"window-over-number",
         [] {
             auto& pc = cdata.player();
             pc.position.y = 12;
             clear_damage_popups();
             add_damage_popup("3", pc.index, {255, 255, 255, 255});
             update_screen();
             the_tour->forget();
             update_screen();
             std::string action = "chara_info";
             handle_pc_action(action);
             menu_character_sheet_normal();
         },
         {}},
        // A starving player: the Japanese label 「餓死寸前」 on its plate,
        // which it runs past by its rule. Two frames are kept, as in play.
        {"starving-label",
         [] {
             auto& pc = cdata.player();
             const int nutrition = pc.nutrition;
             pc.nutrition = 500;
             update_screen();
             update_screen();
             the_tour->look_now();
             pc.nutrition = nutrition;
         },
         {}},
        // Last: the casino leaves the game in its own screen mode.
        {"casino", [] { casino_dealer(); }, {}},
    };
}

} // namespace

const std::vector<AllowedOverlap>& allowed_overlaps()
{
    static const std::vector<AllowedOverlap> list = {
        {"",
         "picture deco_",
         "a window's deco pictures are corner ornaments, transparent but for a small pin in their top-left "
         "corner; their rectangles reach over the window's headings"},
        {"",
         "picture ie_scroll",
         "a scroll window is drawn in pieces over the HUD and hides the HUD's texts under it"},
        {"",
         "picture window",
         "a window is drawn in pieces over the screen and hides the texts under it"},
        // The auto-turn label's frame lies over the HUD's platinum count
        // where the rules put both.
        {"", "partly window_frame", "the auto-turn frame reaches over the HUD's platinum count, by its rule"},
        // The damage numbers of a cell stand one step of their own size
        // apart: a new one springing large covers the older ones above it
        // and the numbers of the cells beside it.
        {"evade!!", "", "a new damage number springs large over the numbers around it, by its rule", "damage-popups"},
        // A thrown or shot item is drawn over the frame as it stands.
        {"miss",
         "picture flying item",
         "a flying arrow passes over the damage number standing over its target, by its rule",
         "arrow-over-miss"},
        // A menu opened in a fight is drawn over the map as the last frame
        // left it, with the numbers still standing there.
        {"12",
         "(",
         "the inventory's tab keys are drawn over a damage number left on the map under the menu, by its rule",
         "menu-over-numbers"},
        // The item description opens over the inventory, a little higher
        // than its window.
        {"Examine",
         "partly window",
         "the item description's window covers the inventory's title but for a sliver, by its rule",
         "item-knowledge"},
        // The number dialog leaves its window on the screen when it closes.
        {"6(6)",
         "partly window",
         "the yes/no that follows the number dialog is drawn over the number's window, by its rule",
         "number-then-yes-no"},
        // The inventory's key hint is drawn with its tab bar, before the
        // window and its corner ornament.
        {",Tab,Ctrl+Tab [",
         "partly deco_inv_a",
         "the inventory window's corner ornament is drawn over the end of the tab bar's key hint, by its rule"},
        // A text that a later copy covers in part with the same pixels.
        {"",
         "partly buffer 2",
         "while the casino's choices slide in, the strip above them is restored from buffer 2, the screen's "
         "copy taken after the lines were written: the last line comes back as it was"},
    };
    return list;
}

const std::vector<AllowedOffWindow>& allowed_off_window()
{
    static const std::vector<AllowedOffWindow> list = {
        {"title_label_frame",
         "",
         "the key-hint bar's frame is tiled in 192-pixel pieces from its icon up to the right edge; the last piece "
         "runs past the edge and the window cuts it"},
        {"tip_icon",
         "",
         "the key-hint bar at the window's bottom puts its icon on the bar's own row, by its rule; the icon is "
         "taller than the bar and the window cuts it"},
        {"window_frame",
         "message-log",
         "the message log's window reaches 4 pixels past the right edge: it is as wide as the message window "
         "below it plus its frame"},
        {"attributes_bar",
         "",
         "the HUD's defence field is 64 pixels wide at x 739, so it ends 3 pixels past the right edge of an "
         "800-pixel window"},
        {"emotion_icons",
         "",
         "an emotion icon stands at (x + 16, y) of its character's cell, by its rule: over the map's first row it "
         "rises past the window's top, beside the view's last column it runs past the right edge"},
        {"label_more",
         "more",
         "the \"more\" label at the window's foot unfolds to 23 pixels from 11 above its 22-pixel place, so its "
         "last step passes the bottom edge by one pixel, by its rule"},
        {"Incarnation is disabled in this version. Please wait for a future release",
         "incarnate",
         "the incarnation notice is one line from 140 pixels into its 440-pixel window, longer than the window, by "
         "its rule"},
        {"deco_politics_a", "city-chart", "the city chart's background is tiled over the whole window"},
        {"deco_board_a", "quest-board", "the quest board's background is tiled over the whole window"},
        {"deco_card_a",
         "card-collection",
         "the card table's surround is tiled around the 800 x 600 table up to the window's edges"},
        {"buffer 2",
         "card-match",
         "the match plays on by itself and is looked at after 400 frames, maybe while a card slides in along its "
         "row from past the right edge"},
        {"deco_card_a",
         "card-match",
         "the card table's surround is tiled around the 800 x 600 table up to the window's edges"},
    };
    return list;
}

TourResult run_tour(const TourOptions& options)
{
    using namespace quarn;
    namespace fs = boost::filesystem;
    const auto folder = prepare_program_folder(options);
    filesystem::testing::override_program_folder(folder);
    profile::ProfileManager::instance().init("tour");
    // Start-up's loading screen draws its frames on a clock of the tour's
    // own, without waiting for them.
    {
        quarn::testing::FrameClock clock;
        init();
    }

    TourPlatform real;
    ui::ScopedPlatform real_in_use{real};
    LayoutCanvas canvas{real};
    std::optional<ui::ScopedPlatform> canvas_in_use{std::in_place, canvas};
    Tour tour{options, canvas};
    the_tour = &tour;
    canvas.on_await = [] { the_tour->waited(); };
    canvas.on_redraw = [] { the_tour->presented(); };
    set_window_size(options.width, options.height);
    canvas.window_w = options.width;
    canvas.window_h = options.height;

    for (const auto& stop : title_stops())
        run_stop(tour, stop);
    for (const auto& stop : making_stops())
        run_stop(tour, stop);

    // The game the steps made begins, as the start-up sequence begins it.
    run_stop(tour, {"opening", [] { initialize_game(); }, {"enter", "enter", "enter", "enter", "enter", "enter"}});
    // The game goes on in a town, where the board has requests and people
    // stand about: the map is entered as travel enters it.
    run_stop(tour, {"town",
                    [] {
                        game_data.current_map = 5;
                        game_data.current_dungeon_level = 1;
                        game_data.entrance_type = 7;
                        prepare_charas_for_map_unload();
                        initialize_map();
                        update_entire_screen();
                        update_screen();
                    },
                    {}});
    // Each screen of the game opens over the map and the HUD, as it does
    // in play, not over what the screen before left.
    for (const auto& stop : game_stops())
    {
        try
        {
            canvas_in_use.reset();
            update_entire_screen();
            update_screen();
        }
        catch (...)
        {
        }
        canvas_in_use.emplace(canvas);
        run_stop(tour, stop);
    }

    canvas_in_use.reset();
    the_tour = nullptr;
    auto result = tour.result();
    filesystem::testing::override_program_folder(std::nullopt);
    boost::system::error_code ignored;
    fs::remove_all(folder.parent_path(), ignored);
    return result;
}

std::string make_program_folder(
    const std::string& prefix,
    const std::string& profile,
    const std::string& config_json,
    const std::string& parent)
{
    const auto built = lib::filesystem::get_executable_path()->parent_path();
    const auto folder =
        (parent.empty() ? fs::temp_directory_path() : fs::path(parent)) / fs::unique_path(prefix + "-%%%%%%%%");
    fs::create_directories(folder);
    for (const char* dir : {"data", "font", "map", "mod"})
        if (fs::exists(built / dir))
            lib::filesystem::copy_recursively(built / dir, folder / dir);
    for (const char* dir : {"graphic", "sound"})
    {
        fs::create_directories(folder / dir);
        if (!fs::exists(built / dir))
            continue;
        for (const auto& entry : fs::directory_iterator{built / dir})
        {
            boost::system::error_code ec;
            fs::create_hard_link(entry.path(), folder / dir / entry.path().filename(), ec);
            if (ec)
                fs::copy_file(entry.path(), folder / dir / entry.path().filename());
        }
    }
    const auto options_file = folder / "profile" / profile / "config.json";
    fs::create_directories(options_file.parent_path());
    std::ofstream out{options_file.string(), std::ios::binary};
    out << config_json;
    return folder.string();
}

} // namespace quarn_layout
