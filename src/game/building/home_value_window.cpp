// The home value window: the base, decoration, heirloom and total values
// as stars, and the ranked heirlooms.

#include <algorithm>
#include <string>
#include <vector>

#include "game/audio/audio.hpp"
#include "game/building/building.hpp"
#include "game/draw/draw.hpp"
#include "game/state/game_data.hpp"
#include "game/item/item_name.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/text_convert.hpp"
#include "ui/platform.hpp"
#include "ui/ui_menu.hpp"
#include "ui/window.hpp"

namespace quarn
{

namespace
{

// Shows the home's scores and its best items in a window that stays until cancelled. Opening it
// recomputes the home rank, so the drawing code reads fresh values from `game_data` when the
// player is on level 1; on other levels it shows the stored values with an empty heirloom list.
// The window holds nothing to select, and the heirlooms are fetched once and kept for each redraw.
constexpr int home_value_width = 440;
constexpr int home_value_height = 360;

class UIMenuHomeValue : public ui::UIMenu<ui::DummyResult>
{
protected:
    bool init() override
    {
        load_background_variants(4);
        ui::platform().gsel(0);
        snd("core.pop2");
        // No pages and no selectable rows: cancel is the one action `on_key` handles.
        pagesize = 0;
        keyrange = 0;
        key_list(0) = key_cancel;
        windowshadow(0) = 1;
        ++cmbg;
        // This also changes the stored rank and may print the rank message, so opening the window
        // is not a pure read.
        _heirlooms = building_update_home_rank();
        return true;
    }

    void update() override
    {
    }

    void draw() override
    {
        auto& c = ui::platform();
        ui_display_window(
            i18n::s.get("core.building.home.rank.title"),
            i18n::s.get("core.building.home.rank.enter_key") + i18n::s.get("core.ui.hint.close"),
            inf_screenx + (windoww - home_value_width) / 2,
            winposy(home_value_height, 0),
            home_value_width,
            home_value_height);
        display_topic(i18n::s.get("core.building.home.rank.value"), wx + 28, wy + 36);
        display_topic(i18n::s.get("core.building.home.rank.heirloom_rank"), wx + 28, wy + 106);

        c.gmode(2, 50);
        // Picks one of eight 180 by 300 pictures from buffer 4: `cmbg` 21 gives column 1 and row
        // 1, so the source is (180, 300). It is drawn at strength 50, and the mode is put back to
        // 255 afterwards so that what follows is not faint.
        c.gcopy_stretched(
            4,
            ((cmbg / 4) % 4) * 180,
            ((cmbg / 16) % 2) * 300,
            180,
            300,
            ww / 4 + wx - (ww / 5 * 2) / 2,
            wh / 2 + wy - (wh - 80) / 2,
            ww / 5 * 2,
            wh - 80);
        c.gmode(2, 255);

        const int base = game_data.home_rank_base_value;
        const int deco = game_data.home_rank_deco_value;
        const int heir = game_data.home_rank_heirloom_value;
        // The fourth value is the same average that the rank is computed from.
        const int values[4] = {base, deco, heir, (base + deco + heir) / 3};
        const char* labels[4] = {
            "core.building.home.rank.type.base",
            "core.building.home.rank.type.deco",
            "core.building.home.rank.type.heir",
            "core.building.home.rank.type.total",
        };
        const auto star = i18n::s.get("core.building.home.rank.star");
        for (int i = 0; i < 4; ++i)
        {
            // Entries fill two columns downwards: base and deco on the left, heirlooms and total
            // 190 pixels to the right.
            const int x = wx + (i / 2) * 190 + 45;
            const int y = wy + 68 + (i % 2) * 18;
            c.font(12 + sizefix - 2 * en, 0);
            c.mes(x, y, i18n::s.get(labels[i]), {0, 0, 0, 255});
            c.font(14 - 2 * en, 0);
            // One star for each full thousand, between 1 and 10: 3500 gives three stars and 400
            // still gives one.
            const int stars = std::clamp(values[i] / 1000, 1, 10);
            for (int j = 0; j < stars; ++j)
                bmes(star, x + 35 + 8 * en + 13 * j, y - 2, {255, 255, 50, 255}, {0, 0, 0, 255});
        }

        c.font(12 + sizefix - 2 * en, 0);
        int k = 1;
        for (const auto& entry : _heirlooms)
        {
            // `k` is the place counted from 1, so rows are 16 pixels apart and a tenth heirloom
            // sits at `wy + 282`.
            const int y = wy + 138 + 16 * (k - 1);
            draw_item_with_portrait_scale_height(entry.item, wx + 37, y);
            c.mes(wx + 68, y, i18n::s.get("core.building.home.rank.place", cnvrank(k)), {0, 0, 0, 255});
            c.mes(wx + 110, y, itemname(entry.item), {0, 0, 0, 255});
            ++k;
        }
    }

    std::optional<Result> on_key(const std::string& action) override
    {
        if (action == "cancel")
            return Result::finish();
        return std::nullopt;
    }

private:
    std::vector<HomeRankHeirloom> _heirlooms;
};

} // namespace



void show_home_value()
{
    UIMenuHomeValue{}.show();
}

} // namespace quarn
