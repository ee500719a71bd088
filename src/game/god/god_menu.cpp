// The altar screen: the altar's god with its description and the choice
// to take it up (or convert, or at an altar of no god abandon faith).

#include "game/chara/character.hpp"
#include "game/audio/audio.hpp"
#include "game/god/god.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "ui/platform.hpp"
#include "game/screen/hud.hpp"
#include "ui/list_draw.hpp"
#include "ui/markup.hpp"
#include "ui/ui_menu.hpp"
#include "ui/window.hpp"

namespace quarn::ui
{

namespace
{

// Shows the altar screen and passes the choice on. begin_to_believe_god opens the menu through
// show_god_menu, stores the chosen value in rtval(0) and calls the switching routine, which acts
// only on 0. The first line therefore carries 0 and the second the cancel value. The menu keeps
// its list, cursor and window geometry in shared variables, which init and _draw_window must set
// before the other drawing steps use them.
constexpr int god_menu_cancel_line = 2;

} // namespace

class UIMenuGod : public UIMenu<int>
{
public:
    // Numbers above 7 are treated as an altar of no god, in line with int2godid, which gives an
    // empty id for them.
    UIMenuGod(int god_number, bool is_believer)
        : _god(god_number > 7 ? 0 : god_number), _is_believer(is_believer)
    {
    }

    bool init() override
    {
        cs = 0;
        page = 0;
        pagemax = 0;
        pagesize = 16;
        cs_bk = -1;
        listmax = 0;
        chatesc = 2;
        // This value ends up in rtval(0), where 0 lets the switch go ahead, so changing it would
        // make the first line do nothing but refresh the player.
        list(0, 0) = 0;
        // Having no god is tested first, so such a player sees the believe line at every altar. A
        // believer sees convert, or abandon when the altar has no god.
        if (!_is_believer)
            listn(0, 0) = i18n::s.get("core.god.desc.window.believe", god_name(_god));
        else if (_god != 0)
            listn(0, 0) = i18n::s.get("core.god.desc.window.convert", god_name(_god));
        else
            listn(0, 0) = i18n::s.get("core.god.desc.window.abandon");
        list(0, 1) = god_menu_cancel_line;
        listn(0, 1) = i18n::s.get("core.god.desc.window.cancel");
        listmax = 2;

        auto& c = platform();
        snd("core.pop4");
        c.gmode(0, 255);
        c.asset_load("bg_altar");
        const auto [w, h] = c.asset_size("bg_altar");
        c.draw_region("bg_altar", 0, 0, 0, 0, w, h, windoww, windowh - inf_verh);
        // Selects window 0 again after the altar picture is prepared.
        c.gsel(0);
        return true;
    }

    void update() override
    {
        list_page_keys({.keys = false});
    }

    void draw() override
    {
        _draw_window();
        _draw_title();
        _draw_desc();
        _draw_choices();
    }

    std::optional<Result> on_key(const std::string& action) override
    {
        std::optional<int> value;
        // A cursor of -1 means no line was picked, and the keyrange test rejects positions beyond
        // the usable lines. With page 0 the cursor is the line index itself.
        if (cursor != -1 && cursor < keyrange)
        {
            value = list(0, page * pagesize + cursor);
            snd("core.click1");
        }
        else if (action == "cancel")
        {
            snd("core.click1");
            return Result::cancel();
        }
        if (!value)
            return std::nullopt;
        // Picking the cancel line gives the same result as the cancel key, so callers need to
        // handle only one case.
        if (*value == god_menu_cancel_line)
            return Result::cancel();
        return Result::finish(*value);
    }

private:
    void _draw_window()
    {
        auto& c = platform();
        c.gmode(0, 255);
        // Copies the background over the whole area above the bottom bar, which wipes the previous
        // frame before the HUD and window are drawn.
        c.gcopy(4, 0, 0, windoww, windowh - inf_verh, 0, 0);
        c.gmode(2, 255);
        render_hud();
        const auto [w, h] = c.asset_size("bg_altar");
        // The title, text and choices place themselves by dx, dy, wx and wy, so this step must
        // come first in draw. A picture 600 wide gives a window 520 wide, centred on the screen.
        dx(0) = w - 80;
        dy = h - 130;
        wx = (windoww - dx(0)) / 2 + inf_screenx;
        wy = winposy(dy);
        window2(wx, wy, dx(0), dy, 4, 6);
    }

    void _draw_title()
    {
        auto& c = platform();
        c.font(18 - en * 2, 1);
        bmes(i18n::s.get("core.god.desc.window.title", god_name(_god)), wx + 20, wy + 20);
    }

    void _draw_desc()
    {
        // An altar of no god has no description, so a single blank is drawn.
        std::string text = " ";
        if (_god != 0)
        {
            const auto property = [&](const char* name) {
                return i18n::s.get_enum_property("core.god.desc", name, _god);
            };
            text = property("text") + i18n::s.get("core.god.desc.offering") + ": " +
                property("offering") + i18n::s.get("core.god.desc.bonus") + ": " +
                property("bonus") + i18n::s.get("core.god.desc.ability") + ": " +
                property("ability");
        }
        platform().font(14 - en * 2, 0);
        gmes(text, wx + 23, wy + 60, dx(0) - 60, {30, 30, 30, 255}, false);
    }

    void _draw_choices()
    {
        platform().font(14 - en * 2, 0);
        cs_listbk();
        for (int i = 0; i < listmax; ++i)
        {
            // Lines are counted up from the bottom of the window: with two lines the first is 58
            // pixels above the lower edge and the second 38.
            const int y = wy + dy - 18 - 20 * (listmax - i);
            display_key(wx + 50, y, i);
            cs_list(i == cs, listn(0, i), wx + 80, y, 0, {10, 10, 10, 255});
        }
        if (keyrange != 0)
            cs_bk = cs;
    }

    int _god;
    bool _is_believer;
};

} // namespace quarn::ui

namespace quarn
{

std::optional<int> show_god_menu(int god_number)
{
    // Whether the player already follows a god is read once, when the menu opens, and decides the
    // wording of the first line.
    const auto result = ui::UIMenuGod{god_number, !cdata.player().god.empty()}.show();
    if (result.canceled)
        return std::nullopt;
    return result.value;
}

void begin_to_believe_god(int god_number)
{
    const auto value = show_god_menu(god_number);
    // Cancelling leaves before rtval(0) is written and before the switching routine, so the old
    // faith stays untouched.
    if (!value)
        return;
    rtval(0) = *value;
    god_proc_switching_penalty(core_god::int2godid(god_number));
}

} // namespace quarn
