#include "game/title/making_screens.hpp"

#include "app/log.hpp"
#include "database/ability_db.hpp"
#include "database/trait_db.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/traits.hpp"
#include "game/character.hpp"
#include "game/draw.hpp"
#include "game/game_data.hpp"
#include "game/title/title_menu.hpp"
#include "game/variables.hpp"
#include "i18n/i18n.hpp"
#include "media/input.hpp"
#include "ui/canvas.hpp"
#include "ui/list_draw.hpp"
#include "ui/ui_input.hpp"
#include "ui/window.hpp"

namespace quarn
{

namespace
{

constexpr snail::Color black{0, 0, 0, 255};

std::string tr(const std::string& key)
{
    return i18n::s.get(key);
}

bool help_key_held()
{
    return title_seams::key_held()(snail::Key::f1);
}

} // namespace



int menu_feats_character_making()
{
    auto& c = ui::canvas();
    windowshadow(0) = 1;
    for (;;)
    {
        trait_load_desc(cdata.player());
        // The gainable feats come first, after their heading.
        int rows = 0;
        std::vector<int> row_of_list;
        for (int r = 0; r < listmax && rows < 18; ++r)
        {
            row_of_list.push_back(r);
            ++rows;
        }
        cs_bk = -1;
        if (cs >= rows)
            cs = 0;
        ui_display_window(
            tr("core.chara_making.select_feats.title"),
            strhint3b,
            inf_screenx + (windoww - 520) / 2,
            winposy(440, 1) + 20,
            520,
            440);
        display_topic(tr("core.chara_making.select_feats.feats"), wx + 28, wy + 30);
        c.font(13 - en * 2, 1);
        c.mes(wx + 300, wy + 36,
              tr("core.chara_making.select_feats.left") + ": " + std::to_string(game_data.acquirable_feat_count),
              black);
        keyrange = rows;
        c.font(14 - en * 2, 0);
        for (int i = 0; i < rows; ++i)
        {
            const int r = row_of_list[static_cast<std::size_t>(i)];
            key_list(i) = key_select(i);
            display_key(wx + 38, wy + 64 + 19 * i, i);
            const bool gainable = list(1, r) > 0 && list(1, r) < 10000;
            cs_list(i == cs, listn(0, r), wx + 64, wy + 65 + 19 * i, 0,
                    gainable ? snail::Color{0, 0, 120, 255} : snail::Color{10, 10, 10, 255});
        }
        cs_bk = cs;
        c.redraw();

        int cursor = -1;
        const auto action = ui::input::cursor_check_ex()(cursor);
        if (cursor >= 0 && cursor < rows)
        {
            const int r = row_of_list[static_cast<std::size_t>(cursor)];
            const int id = list(0, r);
            const auto* data = the_trait_db[id];
            if (list(1, r) > 0 && list(1, r) < 10000 && data && trait(id) < data->max &&
                game_data.acquirable_feat_count > 0)
            {
                ++trait(id);
                --game_data.acquirable_feat_count;
                log::info("title") << "Feat " << id << " taken, " << game_data.acquirable_feat_count << " left";
                title_seams::sound()("core.ding3");
                if (game_data.acquirable_feat_count <= 0)
                    return 1;
            }
            else
            {
                title_seams::sound()("core.fail1");
            }
            continue;
        }
        if (action == "cancel")
            return 0;
        if (help_key_held())
        {
            title_seams::show_game_help()();
            return 256;
        }
    }
}

int menu_change_appearance(Character& chara)
{
    auto& c = ui::canvas();
    windowshadow(0) = 1;
    for (;;)
    {
        ui_display_window(
            tr("core.chara_making.customize_appearance.title"),
            tr("core.chara_making.customize_appearance.key_hint"),
            inf_screenx + (windoww - 380) / 2,
            winposy(260, 1) + 20,
            380,
            260);
        display_topic(tr("core.chara_making.customize_appearance.portrait"), wx + 28, wy + 30);
        c.font(14 - en * 2, 0);
        c.mes(wx + 40, wy + 70, chara.portrait, black);
        draw_chara(chara, wx + ww - 90, wy + wh / 2, 2);
        c.redraw();
        int cursor = -1;
        const auto action = ui::input::cursor_check_ex()(cursor);
        if (action == "enter")
            return 0;
        if (action == "cancel")
        {
            create_pcpic(chara, true);
            return 1;
        }
        if (help_key_held())
            return 2;
    }
}

} // namespace quarn
