// The talk window: the speaker's picture, name line, impression and
// interest, the wrapped text and the choices, in its own input loop.

#include <algorithm>

#include "game/god/god.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/character.hpp"
#include "game/draw/draw.hpp"
#include "game/state/game_data.hpp"
#include "game/scene/scene.hpp"
#include "game/talk/talk.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/talk_conv.hpp"
#include "text/text_convert.hpp"
#include "ui/platform.hpp"
#include "ui/list_draw.hpp"
#include "ui/ui_input.hpp"
#include "ui/window.hpp"
#include "ui/screen_update.hpp"

namespace quarn
{

namespace
{

// Shows one talk window and waits until the player picks a row, cancels or cuts the scene. The
// overload that takes a character gathers the name, picture and impression and passes them to the
// longer one, which wraps the text once and then repaints the window and reads input in a loop.
// The caller prepares listmax, list, listn, chatesc and buff(0) beforehand. Closing empties the
// list, so rows must be added again for each window.
constexpr snail::Color talk_text_color{20, 10, 5, 255};
constexpr snail::Color talk_dash_color{0, 0, 0, 255};
constexpr snail::Color talk_choice_color{10, 10, 10, 255};

ui::Platform& talk_canvas()
{
    return ui::platform();
}

// Yields at least one line, even for empty text. Blank lines are kept: "a\n\nb" gives three
// entries, and the empty one in the middle leaves a gap on screen.
std::vector<std::string> talk_lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;)
    {
        const auto end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            return lines;
        start = end + 1;
    }
}

// Closes the window the way every exit does: the sound, and an empty
// cursor and choice list for the next window.
int talk_window_close(int result)
{
    snd("core.more1");
    cs = 0;
    listmax = 0;
    return result;
}

} // namespace



// Loads the window's picture and selects buffer 0 for drawing. It is called again after menus and
// effects that may have left other pictures or another target behind.
void talk_start()
{
    talk_canvas().asset_load("ie_chat");
    talk_canvas().gsel(0);
}

std::string talk_get_speaker_name(const Character& chara)
{
    // In a scene the speaker is an entry of the actor table, so the name is used as it stands,
    // without sex, fame, shop rank or god.
    if (scenemode != 0)
        return actor(0, static_cast<std::size_t>(current_actor_index));
    std::string name;
    if (!chara.alias.empty())
        name = i18n::s.get("core.talk.window.of", chara.basename, chara.alias) + " ";
    else
        name = chara.basename + " ";
    // A title line: the name and the sex start with a capital in English,
    // and the sex stands apart from the name ("Townswoman (Female)").
    name = cnven(name);
    name += i18n::s.get(
        "core.talk.window.sex", cnven(i18n::s.get(chara.sex == 0 ? "core.ui.sex3.male" : "core.ui.sex3.female")));
    if (!chara.alias.empty())
        name += " " + i18n::s.get("core.talk.window.fame", chara.fame);
    // The shop rank is shown for roles 1000 to 1999 and for 2003.
    if (chara.role == 2003 || (chara.role >= 1000 && chara.role < 2000))
        name += " " + i18n::s.get("core.talk.window.shop_rank", chara.shop_rank);
    if (game_data.sees_npc_religion != 0)
    {
        name += " (" + god_name(chara.god) + ")";
    }
    return name;
}

int talk_window_query(const Character& chara)
{
    const auto speaker = talk_get_speaker_name(chara);
    // Stays empty unless chatval_show_impress is set; the window then prints dashes in place of
    // the values.
    std::optional<std::pair<int, int>> impress;
    if (chatval_show_impress)
        impress = std::pair{chara.impression, chara.interest};
    if (scenemode != 0)
    {
        // The pointer to this local copy stays valid because the query returns only after the
        // window has closed.
        const auto portrait = actor(1, static_cast<std::size_t>(current_actor_index));
        return talk_window_query(&portrait, std::nullopt, speaker, buff(0), impress);
    }
    // A character without a portrait is shown by its map image instead.
    if (!chara.portrait.empty())
        return talk_window_query(&chara.portrait, std::nullopt, speaker, buff(0), impress);
    return talk_window_query(nullptr, chara.image, speaker, buff(0), impress);
}

void talk_window_init(std::string& text)
{
    if (scenemode == 0)
    {
        screenupdate = -1;
        update_screen();
        cs = 0;
    }
    // Rewrites the caller's string in place, with a width of 56, or 53 when en is 1. It runs once
    // before the input loop, so text that is already wrapped is not wrapped again on each pass.
    talk_conv(text, 56 - 3 * en);
    // Centres the 600 wide window: a windoww of 800 leaves 100 on each side, before inf_screenx is
    // added.
    wx = (windoww - 600) / 2 + inf_screenx;
    wy = winposy(380, 0);
    ww = 600;
    wh = 380;
    talk_canvas().gmode(2, 80);
    // This fainter copy lies 4 to the right of and 4 below the window that talk_window_show
    // paints, and shows as its shadow. It is drawn once, outside the loop, so that it does not
    // build up.
    talk_canvas().draw("ie_chat", wx + 4, wy - 16);
}

void talk_window_show(
    const std::string* portrait_id,
    std::optional<int> chip_id,
    const std::string& speaker_name,
    const std::string& text,
    std::optional<std::pair<int, int>> impress_interest)
{
    auto& c = talk_canvas();
    c.gmode(2, 255);
    c.draw("ie_chat", wx, wy - 20);
    if (portrait_id)
    {
        // A portrait id with no known picture leaves the space empty; the chip is used only when
        // no id was passed at all.
        if (const auto rect = draw_get_rect_portrait(*portrait_id))
            c.gcopy(rect->buffer, rect->x, rect->y, rect->width, rect->height, wx + 42, wy + 42);
    }
    else if (chip_id)
    {
        // The chip stands as high above its point as it does on the map.
        draw_chara(*chip_id, wx + 82, wy + 125 - chara_chip_offset_y(*chip_id), 2);
    }
    c.font(10 - en * 2, 0);
    display_topic(i18n::s.get("core.talk.window.impress"), wx + 28, wy + 170);
    display_topic(i18n::s.get("core.talk.window.attract"), wx + 28, wy + 215);
    c.font(sizefix + 12 - en * 2, 1);
    c.mes(wx + 120, wy + 16, speaker_name, talk_text_color);
    c.font(13 - en * 2, 0);
    if (impress_interest)
    {
        const auto [impression, interest] = *impress_interest;
        const auto level = i18n::s.get_enum("core.ui.impression", chara_impression_level(impression));
        const auto value = impression < 150 ? std::to_string(impression) : std::string{"???"};
        c.mes(wx + 32, wy + 198, "(" + value + ")" + level, talk_text_color);
        if (interest >= 0)
        {
            // An interest of 0 to 4 draws one icon and 23 draws 23 / 5 + 1 = 5, each 4 further
            // right. A negative interest draws none.
            for (int k = 0; k < interest / 5 + 1; ++k)
                c.draw("interest_icon", wx + 26 + 4 * k, wy + 245);
        }
    }
    else
    {
        c.mes(wx + 60, wy + 198, "-", talk_dash_color);
        c.mes(wx + 60, wy + 245, "-", talk_dash_color);
    }
    c.font(14 - en * 2, 0);
    const auto lines = talk_lines(text);
    for (std::size_t i = 0; i < lines.size(); ++i)
        c.mes(wx + 150, wy + 43 + 19 * static_cast<int>(i), lines[i], talk_text_color);
}

int talk_window_query(
    const std::string* portrait_id,
    std::optional<int> chip_id,
    const std::string& speaker_name,
    std::string& text,
    std::optional<std::pair<int, int>> impress_interest)
{
    // A window with nothing to choose that may not be cancelled could
    // never close.
    if (listmax <= 0 && chatesc == -1)
    {
        cs = 0;
        listmax = 0;
        return -1;
    }
    cs_bk = -1;
    key_list(0) = key_enter;
    // Gives each row its own selection key. The enter key set above remains in place only when the
    // list is empty.
    for (int i = 0; i < listmax; ++i)
        key_list(static_cast<std::size_t>(i)) = key_select(static_cast<std::size_t>(i));
    keyrange = listmax;
    talk_window_init(text);
    auto& c = talk_canvas();
    for (;;)
    {
        talk_window_show(portrait_id, chip_id, speaker_name, text, impress_interest);
        c.font(14 - en * 2, 0);
        cs_listbk();
        for (int i = 0; i < keyrange; ++i)
        {
            const int x = wx + 136;
            // Rows are stacked upward from a fixed bottom: with three rows they sit at 269, 288
            // and 307 below wy, and a single row sits at 307.
            const int y = wy + wh - 54 - 19 * keyrange + 19 * i;
            display_key(x, y, i);
            cs_list(i == cs, listn(0, static_cast<std::size_t>(i)), x + 30, y, 4, talk_choice_color);
        }
        cs_bk = cs;
        c.redraw();
        // Reset on each pass, so it stays -1 until the input check reports a chosen row.
        int row = -1;
        const auto action = ui::input::cursor_check_ex(row);
        // Escape held down cuts the rest of a scene; a cancel key of
        // any other binding only closes this window.
        if (scenemode != 0 && scene_escape_held())
        {
            // Leaves the mark that talk_scene_skipped reads, so the calling service can drop what
            // would have followed.
            scene_cut = 1;
            return talk_window_close(-1);
        }
        // The answer is the row's id, not its position. As -1 means "nothing chosen", a choice
        // with the id -1 could never close the window.
        p(0) = -1;
        if (row >= 0 && row < keyrange)
            p(0) = list(0, static_cast<std::size_t>(row));
        if (p(0) != -1)
            return talk_window_close(p(0));
        // With chatesc at -1 the cancel key does nothing and the player has to pick a row.
        // Otherwise cancelling returns -1, which callers can tell apart from a row with the id 0.
        if (action == "cancel" && chatesc != -1)
            return talk_window_close(-1);
    }
}

} // namespace quarn
