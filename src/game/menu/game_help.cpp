// The help window (key list and manual topics) and the tutorial notes.

#include "game/menu/game_help.hpp"

#include <iostream>
#include <stdexcept>

#include "app/fileutil.hpp"
#include "app/log.hpp"
#include "config/config.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "game/menu/quick_menu.hpp"
#include "game/menu/tone_menu.hpp"
#include "game/menu/town_board.hpp"
#include "game/talk/talk.hpp"
#include "game/title/title_menu.hpp"
#include "game/state/game_data.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "input/key_hints.hpp"
#include "input/keybind_manager.hpp"
#include "lua_env/mod_manager.hpp"
#include "text/message.hpp"
#include "ui/platform.hpp"
#include "ui/list_draw.hpp"
#include "ui/markup.hpp"
#include "ui/screen_update.hpp"
#include "ui/ui_menu.hpp"
#include "ui/window.hpp"

namespace quarn
{

namespace
{

constexpr int help_rows_per_page = 18;
constexpr int ex_help_lines_per_page = 10;

// One cell of the key list. The key is held by reference, so a pair must not outlive the string it
// was made from.
struct KeyDescPair
{
    const std::string& key;
    const char* desc;
};


void help_tell(const std::string& text)
{
    seams::print_message(text);
}

} // namespace

namespace ui
{

// Sorts one line of the manual into titles or text. A line with "{}" anywhere in it starts a
// topic: "{} Controls" gives the title "Controls". Title and page are added together, so both
// vectors keep the same length and share one index. Lines before the first topic are dropped.
void UIMenuGameHelp::GameHelp::parse_line(const std::string& line)
{
    const auto marker = line.find("{}");
    if (marker != std::string::npos)
    {
        // The character right after the marker, normally a blank, is
        // dropped; a marker at the very end gives an empty title.
        titles.push_back(marker + 3 <= line.size() ? line.substr(marker + 3) : std::string{});
        pages.emplace_back();
        return;
    }
    if (!pages.empty())
        pages.back().push_back(line);
}

// Replaces the topics of an earlier load. Exceptions from reading are left to init(), which falls
// back to the key list alone.
void UIMenuGameHelp::GameHelp::load(const std::string& path)
{
    pages.clear();
    titles.clear();
    // The path arrives as UTF-8 from manual_path(), so it is converted back the same way.
    fileutil::ByLineReader reader{lib::filesystem::from_u8string(path)};
    for (const auto& line : reader)
        parse_line(line);
}

// Builds the entry list and resets two positions: `page` and `cs` are the cursor, `page_bk` and
// `cs_bk2` the entry whose text is shown. They are kept apart so that the player can move through
// the topics without changing the text on the right.
bool UIMenuGameHelp::init()
{
    snd("core.pop2");
    listmax = 0;
    page = 0;
    pagesize = help_rows_per_page;
    cs = 0;
    cs_bk = -1;
    page_bk = 0;
    cs_bk2 = 0;
    // The vignette is drawn from buffer 4 except in mode 1, where it comes from buffer 2, so there
    // is nothing to load in that mode.
    if (mode != 1)
    {
        load_background_variants(4);
        platform().gsel(0);
    }
    // The key list is known by its position, the first entry, and not by this 0, which the first
    // manual topic has as well.
    list(0, 0) = 0;
    listn(0, 0) = i18n::s.get("core.ui.manual.keys.list");
    listmax = 1;
    try
    {
        _help.load(_manual);
    }
    catch (const std::exception& e)
    {
        // The key list still helps; the topics are left out.
        _help = GameHelp{};
        log::error("help") << e.what();
        help_tell(i18n::s.get("core.ui.manual.unreadable"));
    }
    for (std::size_t i = 0; i < _help.titles.size(); ++i)
    {
        // Topic i becomes entry i + 1, after the key list. Its own index is stored, and
        // _draw_regular_pages() uses it to find the text.
        list(0, listmax) = static_cast<int>(i);
        listn(0, listmax) = _help.titles[i];
        ++listmax;
    }
    // Character making opens on the third topic, when there is one.
    if (mode == 1 && listmax > 3)
    {
        // Cursor and shown entry are set together, so the highlighted row and the text agree from
        // the start.
        cs = 3;
        cs_bk2 = 3;
    }
    windowshadow(0) = 1;
    // Marks the window for drawing; otherwise the first draw() could return without showing
    // anything.
    update();
    return true;
}

// Brings the page back into range and asks for one redraw. draw() clears the flag again, so the
// window is painted once per update and not on each frame.
void UIMenuGameHelp::update()
{
    ui::wrap_menu_page();
    _needs_redraw = true;
}

void UIMenuGameHelp::draw()
{
    if (!_needs_redraw)
        return;
    // The window goes first, because the topic list is drawn on top of it.
    _draw_window();
    _draw_navigation_menu();
    _needs_redraw = false;
}

void UIMenuGameHelp::_draw_window()
{
    const int y = mode == 1 ? winposy(496, 1) : winposy(496, 0) - 24;
    ui_display_window(
        i18n::s.get_optional("core.ui.manual.title").value_or("Quarn In-Game Help"),
        strhint2 + strhint3b, (windoww - 780) / 2 + inf_screenx, y, 780, 496);
    display_topic(i18n::s.get("core.ui.manual.topic"), wx + 34, wy + 36);
    _draw_background_vignette(page % 5, mode == 1 ? 2 : 4);
    list_page_keys({.key_x = wx + 38, .key_y = wy + 64});
    // This looks at the entry that was opened, not at the row under the cursor.
    if (page_bk == 0 && cs_bk2 == 0)
        _draw_key_list();
    else
        _draw_regular_pages();
}

// Draws one faint picture behind the topic list. The buffer holds pictures of 180 x 300, four to a
// row, so variant 3 is at (540, 0) and variant 4 starts the second row at (0, 300). The picture is
// scaled to two fifths of the window's width and centred on its first quarter.
void UIMenuGameHelp::_draw_background_vignette(int variant, int buffer)
{
    auto& c = platform();
    cmbg = variant;
    const int width = ww / 5 * 2;
    const int height = wh - 80;
    x(0) = width;
    y(0) = height;
    c.gmode(2, 50);
    c.gcopy_stretched(
        buffer,
        (variant % 4) * 180,
        (variant / 4 % 2) * 300,
        180,
        300,
        wx + ww / 4 - width / 2,
        wy + wh / 2 - height / 2,
        width,
        height);
    // Undoes the 50 set above, so that the texts which follow are not drawn faint.
    c.gmode(2, 255);
}

void UIMenuGameHelp::_draw_navigation_menu()
{
    auto& c = platform();
    c.font(14 - en * 2, 0);
    cs_listbk();
    for (int i = 0; i < pagesize; ++i)
    {
        // With 18 rows a page, row 2 of page 1 is entry 20.
        const int index = pagesize * page + i;
        if (index >= listmax)
            break;
        cs_list(i == cs, listn(0, index), wx + 66, wy + 65 + 19 * i, 0, {10, 10, 10, 255});
    }
    if (keyrange != 0)
        cs_bk = cs;
}

void UIMenuGameHelp::_draw_regular_pages()
{
    // The same reckoning as in the topic list, but from the opened position, so turning the list's
    // page leaves the text in place.
    const int entry = pagesize * page_bk + cs_bk2;
    if (entry >= listmax)
        return;
    display_topic(listn(0, entry), wx + 206, wy + 36);
    platform().font(14 - en * 2, 0);
    const auto topic = static_cast<std::size_t>(list(0, entry));
    if (topic >= _help.pages.size())
        return;
    const auto lines = _help.pages[topic];
    int line_y = wy + 60;
    // gmes() returns where it stopped, and its second value is the height for the next line. A
    // long line that wraps therefore pushes the following ones down.
    for (const auto& line : lines)
        line_y = gmes(line, wx + 216, line_y, 510, {30, 30, 30, 255}, false).second;
}

// Draws four blocks of keys and a line of function keys at fixed heights. The blocks just fit:
// twelve pairs make six rows of 14 pixels, so the first runs from 64 to 148, where the second
// heading stands. A seventh row in one of the first two blocks would run into the next heading.
void UIMenuGameHelp::_draw_key_list()
{
    auto& c = platform();
    const auto key_of = [](const char* action) { return _binding_name(KeybindManager::instance(), action); };
    // Fills two columns, 290 pixels apart, row by row: the sixth pair, k = 5, lands in column 1 of
    // row 2. The key name uses a larger font than its description and is set one pixel higher.
    const auto section = [&](const char* heading, int heading_y, int top, std::initializer_list<KeyDescPair> keys) {
        display_topic(i18n::s.get(heading), wx + 206, heading_y);
        int k = 0;
        for (const auto& pair : keys)
        {
            const int column = k % 2;
            const int row = k / 2;
            c.font(13 - en * 2, 0);
            c.mes(wx + 226 + 290 * column, top + 14 * row, i18n::s.get(pair.desc), {0, 0, 0, 255});
            c.font(15 - en * 2, 0);
            c.mes(wx + 436 + 290 * column, top - 1 + 14 * row, pair.key, {0, 0, 0, 255});
            ++k;
        }
    };
    section(
        "core.ui.manual.keys.item.title",
        wy + 36,
        wy + 64,
        {{key_get, "core.ui.manual.keys.item.get"},
         {key_read, "core.ui.manual.keys.item.read"},
         {key_drop, "core.ui.manual.keys.item.drop"},
         {key_zap, "core.ui.manual.keys.item.zap"},
         {key_inventory, "core.ui.manual.keys.item.examine"},
         {key_use, "core.ui.manual.keys.item.tool"},
         {key_wear, "core.ui.manual.keys.item.wear_wield"},
         {key_dip, "core.ui.manual.keys.item.blend"},
         {key_eat, "core.ui.manual.keys.item.eat"},
         {key_throw, "core.ui.manual.keys.item.throw"},
         {key_drink, "core.ui.manual.keys.item.quaff"},
         {key_ammo, "core.ui.manual.keys.item.ammo"}});
    section(
        "core.ui.manual.keys.action.title",
        wy + 148,
        wy + 176,
        {{key_search, "core.ui.manual.keys.action.search"},
         {key_target, "core.ui.manual.keys.action.target"},
         {key_cast, "core.ui.manual.keys.action.cast"},
         {key_fire, "core.ui.manual.keys.action.fire"},
         {key_interact, "core.ui.manual.keys.action.interact"},
         {key_skill, "core.ui.manual.keys.action.apply"},
         {key_godown, "core.ui.manual.keys.action.go_down"},
         {key_bash, "core.ui.manual.keys.action.bash"},
         {key_goup, "core.ui.manual.keys.action.go_up"},
         {key_dig, "core.ui.manual.keys.action.dig"},
         {key_wait, "core.ui.manual.keys.action.wait"},
         {key_open, "core.ui.manual.keys.action.open"}});
    section(
        "core.ui.manual.keys.info.title",
        wy + 262,
        wy + 290,
        {{key_charainfo, "core.ui.manual.keys.info.chara"},
         {key_msglog, "core.ui.manual.keys.info.log"},
         {key_journal, "core.ui.manual.keys.info.journal"},
         {key_material, "core.ui.manual.keys.info.material"},
         {key_help, "core.ui.manual.keys.info.help"},
         {key_trait, "core.ui.manual.keys.info.feat"}});
    section(
        "core.ui.manual.keys.other.title",
        wy + 334,
        wy + 362,
        {{key_save, "core.ui.manual.keys.other.save"},
         {key_close, "core.ui.manual.keys.other.close"},
         {key_pray, "core.ui.manual.keys.other.pray"},
         {key_give, "core.ui.manual.keys.other.give"},
         {key_offer, "core.ui.manual.keys.other.offer"}});
    // The function keys are named as they are bound now: the literal names
    // would be wrong once the player binds the actions to other keys (a
    // plainly wrong result).
    c.font(13 - en * 2, 0);
    c.mes(
        wx + 226,
        wy + 414,
        key_of("update_screen") + " " + i18n::s.get("core.ui.manual.keys.other.hide_interface") + "  " +
            key_of("dump_player_info") + " " + i18n::s.get("core.ui.manual.keys.other.export_chara_sheet") +
            "  " + key_of("open_console") + " " + i18n::s.get("core.ui.manual.keys.other.console"),
        {0, 0, 0, 255});
}

std::optional<UIMenuGameHelp::Result> UIMenuGameHelp::on_key(const std::string& action)
{
    // `cursor` is the row chosen in this pass, or -1 for none. Choosing a row makes it the opened
    // entry; moving the cursor alone does not.
    if (cursor != -1 && cursor < keyrange)
    {
        cs = cursor;
        snd("core.ok1");
        page_bk = page;
        cs_bk2 = cs;
        update_requested = true;
    }
    // draw() skips its work without an update, so a moved cursor has to ask for one or the
    // highlight would stay on the old row.
    if (cs != cs_bk)
        update_requested = true;
    turn_page_and_update(action);
    if (action == "cancel")
        return Result::finish();
    return std::nullopt;
}

} // namespace ui

std::string manual_path()
{
    return lib::filesystem::to_u8string(lua::resolve_path_for_mod("<core>/locale/<LANGUAGE>/lazy/manual.txt"));
}

void show_game_help()
{
    ui::UIMenuGameHelp menu{manual_path()};
    menu.show();
}

// Returns the lines between the marker's line and the next "%END", or the end of the text. No
// value means there is no such marker; an empty vector means a block without lines. show_ex_help()
// reports the first and silently ignores the second.
std::optional<std::vector<std::string>> ex_help_lines(const std::string& text, int id, const std::string& tag)
{
    // The leading percent sign makes the number match whole: "%1,EN" is not found inside "%11,EN".
    const std::string marker = "%" + std::to_string(id) + "," + tag;
    const auto start = text.find(marker);
    if (start == std::string::npos)
        return std::nullopt;
    const auto end = text.find("%END", start);
    std::string block = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::vector<std::string> lines;
    std::size_t at = block.find('\n');
    if (at == std::string::npos)
        return lines;
    ++at;
    // Empty lines are kept, because ex_help_pages() uses them as page breaks. A line feed at the
    // end of the block adds no extra line: "a", "b" and a final line feed give two lines.
    while (at < block.size())
    {
        const auto next = block.find('\n', at);
        if (next == std::string::npos)
        {
            lines.push_back(block.substr(at));
            break;
        }
        lines.push_back(block.substr(at, next - at));
        at = next + 1;
    }
    return lines;
}

// Splits the lines into pages of at most ten; an empty line ends a page early and is not shown
// itself. Twelve lines without a break give pages of ten and two, and two empty lines in a row
// leave an empty page between them.
std::vector<std::vector<std::string>> ex_help_pages(const std::vector<std::string>& lines)
{
    std::vector<std::vector<std::string>> pages;
    std::size_t at = 0;
    while (at < lines.size())
    {
        std::vector<std::string> page_lines;
        while (at < lines.size() && page_lines.size() < ex_help_lines_per_page)
        {
            // The position moves on before the test, so the empty line is used up and the next
            // page starts after it. This also means each pass takes at least one line and the loop
            // ends.
            const auto& line = lines[at++];
            if (line.empty())
                break;
            page_lines.push_back(line);
        }
        pages.push_back(std::move(page_lines));
    }
    return pages;
}

void show_ex_help(int id)
{
    auto& c = ui::platform();
    // show_ex_help_pages() draws with this asset but does not load it, so it has to be loaded
    // before that call.
    c.asset_load("deco_help");
    c.gsel(0);
    std::string text;
    {
        try
        {
            fileutil::ByLineReader reader{lua::resolve_path_for_mod("<core>/locale/<LANGUAGE>/lazy/exhelp.txt")};
            // The reader hands out single lines, and ex_help_lines() needs the line feeds to find
            // where the marker's line ends.
            for (const auto& line : reader)
                text += line + "\n";
        }
        catch (const std::exception&)
        {
            // A file that cannot be opened reads as empty.
        }
    }
    const std::string tag = i18n::s.get("core.meta.tag");
    const auto lines = ex_help_lines(text, id, tag);
    if (!lines)
    {
        std::cout << "help index not found %" << id << "," << tag << std::endl;
        return;
    }
    if (lines->empty())
        return;
    show_ex_help_pages(*lines);
}

void show_ex_help_pages(const std::vector<std::string>& lines)
{
    auto& c = ui::platform();
    snd("core.chime");
    // The "more" label waits at the lower right of this window.
    dx(0) = 480;
    dy = 175;
    // One window per page, each waiting in help_halt() before the next is drawn. The chime above
    // sounds once for the whole topic.
    for (const auto& page_lines : ex_help_pages(lines))
    {
        c.gmode(2, 255);
        wx = inf_screenx + (windoww - 480) / 2;
        wy = winposy(175, 0);
        window2(wx, wy, 480, 175, 4, 0);
        window2((windoww - 325) / 2 + inf_screenx, wy + 6, 325, 32, 0, 1);
        c.draw("deco_help_a", wx + 5, wy + 4);
        c.draw("deco_help_a", wx + 480 - 55, wy + 4);
        c.draw("deco_help_b", wx + 10, wy + 42);
        c.font(16 - en * 2, 1);
        ui::bmes(i18n::s.get("core.ui.exhelp.title"), wx + 142, wy + 13, {255, 245, 235, 255}, {80, 60, 50, 255});
        tx = wx + 120;
        ty = wy + 55;
        c.font(15 - en * 2, 0);
        int line_y = ty;
        for (const auto& line : page_lines)
            line_y = gmes(line, tx, line_y, 330, {30, 30, 30, 255}, true).second;
        c.gmode(2, 255);
        c.redraw();
        help_halt();
    }
}

// True when the option is on, `mode` is 0, the topic's flag is still 0 and the player's activity
// has no turns left. An id outside the flags throws, but only with the option on, since that is
// tested first.
bool ex_help_due(int id)
{
    if (!g_config.extra_help)
        return false;
    if (id < 0 || id >= static_cast<int>(game_data.exhelp_flags.size()))
        throw std::out_of_range("extra help topic " + std::to_string(id));
    return mode == 0 && game_data.exhelp_flags[static_cast<std::size_t>(id)] == 0 &&
        cdata.player().activity.turns == 0;
}

bool maybe_show_ex_help(int id, bool refresh_screen)
{
    if (!ex_help_due(id))
        return false;
    // ex_help_due() has already checked that the id is in range. The flag is set before the text
    // is looked up, so a topic with no text is not tried again either; the true returned at the
    // end means the topic was due, not that a window appeared.
    game_data.exhelp_flags[static_cast<std::size_t>(id)] = 1;
    show_ex_help(id);
    if (refresh_screen)
    {
        screenupdate = -1;
        update_screen();
    }
    return true;
}

} // namespace quarn
