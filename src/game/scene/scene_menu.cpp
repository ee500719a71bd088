/*
 * Lists the scenes that can be watched again and plays the chosen one. play_scene_menu() shows the
 * menu: init() reads the script and fills the shared list, update() places the book, and draw()
 * paints the current page. on_key() then turns the page, closes the menu, or copies the chosen
 * number into sceneid and plays it. The globals listmax, page, pagesize and cs carry the state
 * between these steps.
 */
#include "game/scene/scene_menu.hpp"

#include "game/audio/audio.hpp"
#include "game/state/game_data.hpp"
#include "game/scene/scene.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/message.hpp"
#include "ui/platform.hpp"
#include "ui/list_draw.hpp"
#include "game/screen/screen_update.hpp"
#include "ui/ui_menu.hpp"
#include "ui/window.hpp"

namespace quarn
{

namespace
{

constexpr int scene_menu_page_size = 12;
constexpr int scene_menu_last_scene = 199;

class UIMenuScene : public ui::UIMenu<ui::DummyResult>
{
protected:
    bool init() override
    {
        auto& c = ui::platform();
        snd("core.book1");
        c.asset_load("book");
        c.asset_load("g1");
        c.gsel(0);
        // The loop below appends at listmax, so it has to start from 0.
        listmax = 0;
        page = 0;
        pagesize = scene_menu_page_size;
        cs = 0;
        std::string file;
        buff(0) = scene_read_script(file);
        for (const auto& entry : scene_menu_entries(buff(0), game_data.scene_progress))
        {
            list(0, static_cast<std::size_t>(listmax)) = entry.id;
            // The position is an offset into buff(0), where the script text is kept.
            list(1, static_cast<std::size_t>(listmax)) = entry.position;
            ++listmax;
        }
        seams::print_message(i18n::s.get("core.ui.scene.which"));
        return true;
    }

    void update() override
    {
        ui::wrap_menu_page();
        const auto [w, h] = ui::platform().asset_size("book");
        wx = (windoww - w + 16) / 2 + inf_screenx;
        wy = winposy(h + 20, 0);
    }

    void draw() override
    {
        auto& c = ui::platform();
        c.gmode(2, 255);
        c.draw("book", wx, wy);
        const auto [gw, gh] = c.asset_size("g1");
        // The 100 applies to the picture alone; 255 is set again before the row keys and the text
        // are drawn.
        c.gmode(2, 100);
        c.draw_region_centered("g1", wx + 190, wy + 220, 0, 0, gw, gh, 240, 320);
        c.gmode(2, 255);
        list_page_keys({.key_x = wx + 394, .key_y = wy + 89, .row_height = 22});
        c.font(12 - 2 * en, 4 | 2);
        c.mes(wx + 90, wy + 50, "Quarn - Scene playback", {0, 0, 0, 255});
        c.font(12 - 2 * en, 0);
        c.mes(wx + 390, wy + 50, i18n::s.get("core.ui.scene.you_can_play"), {0, 0, 0, 255});
        c.font(14 - 2 * en, 0);
        draw_list_page_rows([](int i, int index) {
            const int id = list(0, static_cast<std::size_t>(index));
            cs_list(i == cs, i18n::s.get("core.ui.scene.scene_no") + std::to_string(id), wx + 424,
                    wy + 90 + 22 * i, 0, list_row_text_color);
        });
        c.font(12 - 2 * en, 1);
        c.mes(wx + 500, wy + 375, "- " + std::to_string(page + 1) + " -", {0, 0, 0, 255});
        if (page < pagemax)
            c.mes(wx + 590, wy + 375, i18n::s.get("core.ui.scene.more"), {0, 0, 0, 255});
    }

    std::optional<Result> on_key(const std::string& action) override
    {
        if (cursor != -1 && cursor < keyrange)
        {
            // cursor counts rows on the current page: row 2 on page 1 is entry 2 + 1 * 12 = 14.
            sceneid = list(0, static_cast<std::size_t>(cursor + page * pagesize));
            do_play_scene();
            // A scene ends on black, so the whole screen is drawn again before the message is
            // printed.
            screenupdate = -1;
            update_entire_screen();
            Message::instance().linebreak();
            seams::print_message(i18n::s.get("core.ui.scene.has_been_played"));
            return Result::finish(ui::DummyResult{});
        }
        if (action == "next_page" || action == "previous_page")
        {
            if (pagemax == 0)
                return std::nullopt;
            snd("core.card1");
            // page may leave its range here; wrap_menu_page() in update() deals with that.
            page += action == "next_page" ? 1 : -1;
            update_requested = true;
            return std::nullopt;
        }
        // An enter that picked no row gets this far and closes the menu as well.
        if (action == "cancel" || action == "enter")
        {
            play_music(true);
            update_screen();
            return Result::cancel();
        }
        return std::nullopt;
    }
};

} // namespace



// The closing brace in the search text keeps scene 1 from matching "{12}". The first marker found
// counts, and a number without one is skipped: with markers 0, 1 and 3 and played = 5 the result
// is 0, 1, 3. A negative played gives an empty list.
std::vector<SceneEntry> scene_menu_entries(const std::string& script, int played)
{
    std::vector<SceneEntry> entries;
    for (int i = 0; i <= scene_menu_last_scene && i <= played; ++i)
    {
        const auto at = script.find("{" + std::to_string(i) + "}");
        if (at != std::string::npos)
            entries.push_back({i, static_cast<int>(at)});
    }
    return entries;
}



TurnResult play_scene_menu()
{
    const auto result = UIMenuScene{}.show();
    return result.canceled ? TurnResult::pc_turn_no_advance : TurnResult::play_scene;
}

} // namespace quarn
