#include "game/title/chara_making_menus.hpp"

#include <algorithm>

#include "app/random.hpp"
#include "app/strutil.hpp"
#include "config/config.hpp"
#include "database/ability_db.hpp"
#include "database/class_db.hpp"
#include "database/race_db.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/character.hpp"
#include "game/draw/draw.hpp"
#include "game/title/title_menu.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "media/hsp_routines.hpp"
#include "media/input.hpp"
#include "text/random_title.hpp"
#include "text/talk_conv.hpp"
#include "text/text_convert.hpp"
#include "ui/platform.hpp"
#include "ui/list_draw.hpp"
#include "ui/ui_menu.hpp"
#include "ui/window.hpp"
#include "game/menu/game_help.hpp"

namespace quarn::ui
{

namespace
{

// The mark of an attribute or alias kept through rerolls.
std::string locked_label()
{
    return i18n::s.get_optional("core.chara_making.common.locked").value_or("Locked!");
}

constexpr snail::Color list_color{10, 10, 10, 255};
constexpr snail::Color black{0, 0, 0, 255};

std::string tr(const std::string& key)
{
    return i18n::s.get(key);
}

bool help_key_held()
{
    return getkey(snail::Key::f1);
}

// The keys every making step shares: cancel goes back a step, and F1 held
// opens the help and ends the step.
template <typename Result>
std::optional<Result> cancel_or_help(const std::string& action)
{
    if (action == "cancel")
        return Result::cancel();
    if (help_key_held())
    {
        show_game_help();
        return Result::finish();
    }
    return std::nullopt;
}

// The decorative tile of buffer 2 that changes with every redraw.
void draw_cycling_tile(int width, int height, int alpha, int center_x, int center_y)
{
    ++cmbg;
    gmode(2, alpha);
    gcopy_c(2, cmbg / 4 * 180 - cmbg / 16 * 720, cmbg / 16 * 300 - cmbg / 32 * 600, 180, 300, center_x, center_y,
            width, height);
    gmode(2, 255);
}

std::string ability_name(int legacy_id)
{
    const auto* data = the_ability_db[legacy_id];
    return data ? i18n::s.get_data_text("core.ability", data->id, "name") : "";
}

void draw_row(int row, const std::string& text, int row_height = 19)
{
    display_key(wx + 38, wy + 64 + row_height * row, row);
    cs_list(row == cs, text, wx + 64, wy + 65 + row_height * row, 0, list_color);
}

} // namespace



void draw_attribute_icon(int attribute_index, int center_x, int center_y)
{
    platform().draw_region("attribute_icon", center_x - 10, center_y - 8, attribute_index * 20, 0, 20, 16);
}

std::string cut_to_display_width(const std::string& text, int width)
{
    int total = 0;
    std::size_t i = 0;
    while (i < text.size())
    {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        if (byte >= 0xC2 && byte <= 0xDF)
            length = 2;
        else if (byte >= 0xE0 && byte <= 0xEF)
            length = 3;
        else if (byte >= 0xF0 && byte <= 0xF7)
            length = 4;
        else if (byte >= 0xF8 && byte <= 0xFB)
            length = 5;
        else if (byte >= 0xFC && byte <= 0xFD)
            length = 6;
        const int w = length == 1 ? 1 : 2;
        if (total + w > width)
            break;
        total += w;
        i += length;
    }
    return text.substr(0, std::min(i, text.size()));
}

// The window of the race or the class list, with the headings of the list
// and of the detail column.
static void draw_race_or_class_window(
    const std::string& title,
    const std::string& list_heading,
    const std::string& detail_heading)
{
    ui_display_window(title, strhint3b, inf_screenx + (windoww - 680) / 2, winposy(500, 1) + 20, 680, 500);
    draw_cycling_tile(ww / 5 * 2, wh - 80, 50, wx + ww / 4, wy + wh / 2);
    display_topic(list_heading, wx + 28, wy + 30);
    display_topic(detail_heading, wx + 188, wy + 30);
}

void draw_race_or_class_info(const std::string& description)
{
    auto& c = platform();
    const auto& pc = cdata.player();
    std::string text = description;
    talk_conv(text, 60 + en * 2);
    c.font(14 - en * 2, 0);
    int line_y = wy + 62;
    for (const auto& line : strutil::split_lines(text))
    {
        c.mes(wx + 210, line_y, line, black);
        line_y += 14;
    }

    tx = wx + 200;
    ty = wy + 166;
    display_topic(tr("core.chara_making.select_race.race_info.attribute_bonus.text"), tx, ty);
    ty += 34;
    c.font(14 - en * 2, 0);
    for (int j = 0; j < 3; ++j)
    {
        for (int k = 0; k < 3; ++k)
        {
            if (j == 2 && k == 2)
                continue;
            const int index = 3 * j + k;
            const int u = pc.skills.base_level(10 + index);
            int word = 0;
            snail::Color color{120, 120, 120, 255};
            if (u >= 14)
                word = 1, color = {0, 0, 200, 255};
            else if (u >= 12)
                word = 2, color = {0, 0, 200, 255};
            else if (u >= 10)
                word = 3, color = {0, 0, 150, 255};
            else if (u >= 8)
                word = 4, color = {0, 0, 150, 255};
            else if (u >= 6)
                word = 5, color = {0, 0, 0, 255};
            else if (u >= 4)
                word = 6, color = {150, 0, 0, 255};
            else if (u >= 1)
                word = 7, color = {200, 0, 0, 255};
            draw_attribute_icon(index, tx + 150 * k + 13, ty + 7);
            const auto name = cut_to_display_width(ability_name(10 + index), jp ? 6 : 3);
            c.mes(tx + 32 + 150 * k, ty,
                  name + ": " + i18n::s.get_enum("core.chara_making.select_race.race_info.attribute_bonus", word),
                  color);
        }
        ty += 16;
    }

    ty = wy + 260;
    display_topic(tr("core.chara_making.select_race.race_info.trained_skill.text"), tx, ty);
    ty += 34;
    c.font(14 - en * 2, 0);
    std::string weapons = tr("core.chara_making.select_race.race_info.trained_skill.proficient_in");
    bool any_weapon = false;
    for (int id = 100; id < 150; ++id)
    {
        if (pc.skills.base_level(id) == 0 || !the_ability_db[id])
            continue;
        if (any_weapon)
            weapons += jp ? "、" : ", ";
        weapons += ability_name(id);
        any_weapon = true;
    }
    if (any_weapon)
    {
        draw_attribute_icon(0, tx + 13, ty + 6);
        c.mes(tx + 32, ty, weapons, black);
        ty += 14;
    }
    for (int id = 150; id < 600; ++id)
    {
        if (pc.skills.base_level(id) == 0)
            continue;
        const auto* data = the_ability_db[id];
        if (!data)
            continue;
        std::string name = ability_name(id);
        lenfix(name, jp ? 12 : 16);
        // A skill without a basic attribute draws no icon.
        if (data->related_basic_attribute >= 10)
            draw_attribute_icon(data->related_basic_attribute - 10, tx + 13, ty + 6);
        auto desc = i18n::s.get_data_text_optional("core.ability", data->id, "description").value_or("");
        if (!jp && strlen_u(desc) > 45)
            desc = cut_to_display_width(desc, 42) + "...";
        c.mes(tx + 32, ty, name + desc, black);
        ty += 14;
    }
}



// ---- Race ----

bool UIMenuCharamakeRace::init()
{
    cs = 0;
    cs_bk = -1;
    pagesize = 16;
    page = 0;
    character_making_draw_background("core.chara_making.select_race.caption");
    windowshadow(0) = 1;
    listmax = 0;
    const auto add = [](bool extra) {
        for (const auto& race : race_get_available(extra))
        {
            listn(1, listmax) = race.get().id.get();
            list(0, listmax) = extra ? 1 : 0;
            ++listmax;
        }
    };
    add(false);
    if (g_config.extra_race)
        add(true);
    for (int row = 0; row < listmax; ++row)
    {
        listn(0, row) = (list(0, row) == 1 ? "(extra)" : "") +
            i18n::s.get_data_text("core.race", listn(1, row), "name");
    }
    return listmax > 0;
}

void UIMenuCharamakeRace::update()
{
    ui::wrap_menu_page();
    if (page * pagesize + cs >= listmax)
        cs = listmax % pagesize - 1;
}

void UIMenuCharamakeRace::_draw_window()
{
    draw_race_or_class_window(tr("core.chara_making.select_race.title"), tr("core.chara_making.select_race.race"),
        tr("core.chara_making.select_race.detail"));
}

void UIMenuCharamakeRace::_draw_choices()
{
    platform().font(14 - en * 2, 0);
    for (int i = 0; i < pagesize && page * pagesize + i < listmax; ++i)
    {
        key_list(i) = key_select(i);
        keyrange = i + 1;
        draw_row(i, listn(0, page * pagesize + i));
    }
    cs_bk = cs;
}

void UIMenuCharamakeRace::_draw_race_info(data::InstanceId race_id)
{
    const auto& race = the_race_db.ensure(race_id);
    draw_chara(race.male_image, wx + 480, wy + 96, 2, 40);
    draw_chara(race.female_image, wx + 350, wy + 96, 2, 40);
    gmode(2, 255);
    draw_race_or_class_info(i18n::s.get_data_text_optional("core.race", race_id, "description").value_or(""));
}

void UIMenuCharamakeRace::draw()
{
    if (cs == cs_bk)
        return;
    _draw_window();
    _draw_choices();
    const data::InstanceId race_id{listn(1, page * pagesize + cs)};
    auto& pc = cdata.player();
    chara_delete(pc);
    race_init_chara(pc, race_id);
    _draw_race_info(race_id);
}

std::optional<UIMenuCharamakeRace::Result> UIMenuCharamakeRace::on_key(const std::string& action)
{
    if (cursor >= 0 && cursor < keyrange)
        return Result::finish(UIMenuCharamakeRaceResult{data::InstanceId{listn(1, cursor + page * pagesize)}});
    if ((action == "next_page" || action == "previous_page") && pagemax != 0)
    {
        snd("core.pop1");
        page += action == "next_page" ? 1 : -1;
        update_requested = true;
        return std::nullopt;
    }
    return cancel_or_help<Result>(action);
}



// ---- Class ----

bool UIMenuCharamakeClass::init()
{
    cs = 0;
    cs_bk = -1;
    page = 0;
    pagesize = 0;
    character_making_draw_background("core.chara_making.select_class.caption");
    windowshadow(0) = 1;
    listmax = 0;
    const auto add = [](bool extra) {
        for (const auto& class_data : class_get_available(extra))
        {
            listn(1, listmax) = class_data.get().id.get();
            ++listmax;
        }
    };
    add(false);
    if (g_config.extra_class)
        add(true);
    for (int row = 0; row < listmax; ++row)
        listn(0, row) = class_get_name(data::InstanceId{listn(1, row)});
    return listmax > 0;
}

void UIMenuCharamakeClass::_draw_window()
{
    draw_race_or_class_window(tr("core.chara_making.select_class.title"), tr("core.chara_making.select_class.class"),
        tr("core.chara_making.select_class.detail"));
}

void UIMenuCharamakeClass::_draw_choices()
{
    platform().font(14 - en * 2, 0);
    // Only as many rows as there are selection keys are offered.
    const int shown = std::min(listmax, 19);
    for (int i = 0; i < shown; ++i)
    {
        key_list(i) = key_select(i);
        keyrange = i + 1;
        draw_row(i, cnven(listn(0, i)));
    }
    cs_bk = cs;
}

void UIMenuCharamakeClass::draw()
{
    if (cs == cs_bk)
        return;
    _draw_window();
    _draw_choices();
    const data::InstanceId class_id{listn(1, cs)};
    auto& pc = cdata.player();
    chara_delete(pc);
    class_init_chara(pc, class_id);

    // The race's figures, each a tile wide at its own height, standing on
    // the line 60 pixels under the window's top.
    const auto& race = the_race_db.ensure(_race);
    for (const auto& [image, x] : {std::pair{race.male_image, 380}, std::pair{race.female_image, 350}})
    {
        if (image == 0)
            continue;
        if (const auto extent = chara_preparepic(image))
        {
            gmode(2, 255);
            // The tinted chip lies at the top left of the chip scratch
            // buffer. Drawn through the screen canvas, so that the layout
            // checks see where the figures lie.
            platform().gcopy(chara_chip_scratch_buffer(), 0, 0, inf_tiles, extent->height, wx + x,
                             wy + 60 - extent->height);
        }
    }
    platform().font(14 - en * 2, 0);
    platform().mes(wx + 460, wy + 38,
                   tr("core.chara_making.select_race.race_info.race") + ": " +
                       i18n::s.get_data_text("core.race", _race, "name"),
                   black);
    draw_race_or_class_info(i18n::s.get_data_text_optional("core.class", class_id, "description").value_or(""));
}

std::optional<UIMenuCharamakeClass::Result> UIMenuCharamakeClass::on_key(const std::string& action)
{
    if (cursor >= 0 && cursor < keyrange)
        return Result::finish(UIMenuCharamakeClassResult{data::InstanceId{listn(1, cursor + page * pagesize)}});
    return cancel_or_help<Result>(action);
}



// ---- Gender ----

bool UIMenuCharamakeGender::init()
{
    cs = 0;
    cs_bk = -1;
    pagesize = 0;
    character_making_draw_background("core.chara_making.select_gender.caption");
    windowshadow(0) = 1;
    return true;
}

void UIMenuCharamakeGender::draw()
{
    ui_display_window(
        tr("core.chara_making.select_gender.title"),
        strhint3b,
        inf_screenx + (windoww - 370) / 2,
        winposy(168, 1) - 20,
        370,
        168);
    gmode(2, 30);
    gcopy_c(2, 0, 0, 180, 300, wx + ww / 2, wy + wh / 2, ww / 2, wh - 60);
    gmode(2, 255);
    display_topic(tr("core.chara_making.select_gender.gender"), wx + 28, wy + 30);
    listn(0, 0) = cnven(tr("core.ui.sex3.male"));
    listn(0, 1) = cnven(tr("core.ui.sex3.female"));
    platform().font(14 - en * 2, 0);
    for (int i = 0; i < 2; ++i)
    {
        key_list(i) = key_select(i);
        keyrange = i + 1;
        draw_row(i, listn(0, i));
    }
}

std::optional<UIMenuCharamakeGender::Result> UIMenuCharamakeGender::on_key(const std::string& action)
{
    if (cursor == 1)
        return Result::finish(1);
    if (cursor == 0)
        return Result::finish(0);
    return cancel_or_help<Result>(action);
}



// ---- Attributes ----

void UIMenuCharamakeAttributes::_reroll_attributes()
{
    auto& pc = cdata.player();
    chara_delete(pc);
    race_init_chara(pc, _race);
    class_init_chara(pc, _class);
    pc.level = 1;
    if (_locks.size() < 9)
        _locks.resize(9);
    if (_attributes.size() < 8)
        _attributes.resize(8);
    for (int i = 0; i < 8; ++i)
    {
        if (_locks[static_cast<std::size_t>(i)] != 0)
            continue;
        auto& ability = pc.skills[10 + i];
        const int b = ability.base_level;
        const int half = b / 2;
        int reduction = 0;
        if (_minimum_roll)
            reduction = half;
        else if (b >= 2)
            reduction = rnd(half + 1);
        ability.base_level = b - reduction;
        _attributes[static_cast<std::size_t>(i)] =
            ability.base_level * 1000000 + ability.experience * 1000 + ability.potential;
    }
}

void UIMenuCharamakeAttributes::update()
{
    cs = 0;
    cs_bk = -1;
    pagesize = 0;
    character_making_draw_background("core.chara_making.roll_attributes.caption");
    _reroll_attributes();
    _minimum_roll = false;
    listmax = 0;
    list(0, 0) = 0;
    listn(0, 0) = tr("core.chara_making.common.reroll");
    list(0, 1) = 0;
    listn(0, 1) = tr("core.chara_making.roll_attributes.proceed");
    for (int i = 0; i < 8; ++i)
    {
        list(0, i + 2) = _attributes[static_cast<std::size_t>(i)];
        listn(0, i + 2) = ability_name(10 + i);
    }
    listmax = 10;
    windowshadow(0) = 1;
}

void UIMenuCharamakeAttributes::draw()
{
    auto& c = platform();
    if (_locks.size() < 9)
        _locks.resize(9);
    const int locks_left = _locks[8];
    ui_display_window(
        tr("core.chara_making.roll_attributes.attribute_reroll"),
        strhint3b + key_mode2 + " [" + tr("core.chara_making.roll_attributes.min_roll") + "]",
        inf_screenx + (windoww - 360) / 2,
        winposy(352, 1) - 20,
        360,
        352);
    gmode(2, 30);
    gcopy_c(2, 0, 0, 180, 300, wx + 85, wy + wh / 2, 150, 240);
    gmode(2, 255);
    display_topic(tr("core.chara_making.roll_attributes.title"), wx + 28, wy + 30);
    c.font(sizefix + 12 - en * 2, 0);
    c.mes(wx + 175, wy + 52, tr("core.chara_making.roll_attributes.locked_items_desc"), black);
    c.font(13 - en * 2, 1);
    c.mes(wx + 180, wy + 84, tr("core.chara_making.roll_attributes.locks_left") + ": " + std::to_string(locks_left),
          black);

    for (int row = 0; row < 10; ++row)
    {
        key_list(row) = key_select(row);
        keyrange = row + 1;
        const bool locked = row >= 2 && _locks[static_cast<std::size_t>(row - 2)] == 1;
        c.font(14 - en * 2, 0);
        draw_row(row, listn(0, row), 23);
        if (row < 2)
            continue;
        c.font(15 - en * 2, 1);
        draw_attribute_icon(row - 2, wx + 198, wy + 76 + 23 * row);
        c.mes(wx + 210, wy + 66 + 23 * row, std::to_string(list(0, row) / 1000000), black);
        if (locked)
        {
            c.font(12 - en * 2, 1);
            c.mes(wx + 240, wy + 68 + 23 * row, locked_label(), {20, 20, 140, 255});
        }
    }
    cs_bk = cs;
}

std::optional<UIMenuCharamakeAttributes::Result> UIMenuCharamakeAttributes::on_key(const std::string& action)
{
    if (cursor == 0)
    {
        snd("core.dice");
        update_requested = true;
        return std::nullopt;
    }
    if (cursor == 1)
        return Result::finish(_attributes);
    if (cursor >= 2 && cursor < 10)
    {
        if (_locks.size() < 9)
            _locks.resize(9);
        auto& lock = _locks[static_cast<std::size_t>(cursor - 2)];
        if (lock != 0)
        {
            lock = 0;
            ++_locks[8];
        }
        else if (_locks[8] > 0)
        {
            lock = 1;
            --_locks[8];
        }
        snd("core.ok1");
        return std::nullopt;
    }
    if (action == "switch_mode_2")
    {
        _minimum_roll = true;
        snd("core.dice");
        update_requested = true;
        return std::nullopt;
    }
    return cancel_or_help<Result>(action);
}



// ---- Alias ----

bool UIMenuCharamakeAlias::init()
{
    pagemax = 0;
    page = 0;
    character_making_draw_background("core.chara_making.select_alias.caption");
    windowshadow(0) = 1;
    cs = 0;
    cs_bk = -1;
    list(0, 0) = -1;
    if (_initial_alias)
        cs = 1;
    return true;
}

void UIMenuCharamakeAlias::update()
{
    _reroll_aliases();
    _needs_redraw = true;
}

void UIMenuCharamakeAlias::_reroll_aliases()
{
    if (_locks.size() <= 16)
        _locks.resize(17);
    for (int i = 0; i <= 16; ++i)
    {
        if (list(0, 0) == -1 && _locks[static_cast<std::size_t>(i)] == 0)
            listn(0, i) = random_title(RandomTitleType::character);
        if (i == 0)
            listn(0, 0) = tr("core.chara_making.common.reroll");
        if (i == 1 && _initial_alias && !_initial_alias->empty())
        {
            listn(0, 1) = *_initial_alias;
            _initial_alias.reset();
        }
    }
}

void UIMenuCharamakeAlias::_lock_alias(int row)
{
    if (row <= 0)
        return;
    if (_locks.size() <= static_cast<std::size_t>(row))
        _locks.resize(static_cast<std::size_t>(row) + 1);
    auto& lock = _locks[static_cast<std::size_t>(row)];
    lock = lock == 0 ? 1 : 0;
    snd("core.ok1");
    _needs_redraw = true;
}

void UIMenuCharamakeAlias::draw()
{
    if (!_needs_redraw)
        return;
    auto& c = platform();
    ui_display_window(
        tr("core.chara_making.select_alias.title"),
        strhint3b + key_mode2 + " [" + tr("core.chara_making.select_alias.lock_alias") + "]",
        inf_screenx + (windoww - 400) / 2,
        winposy(458, 1) + 20,
        400,
        458);
    draw_cycling_tile(ww / 3 * 2, wh - 80, 40, wx + ww / 2, wy + wh / 2);
    display_topic(tr("core.chara_making.select_alias.alias_list"), wx + 28, wy + 30);
    for (int row = 0; row <= 16; ++row)
    {
        key_list(row) = key_select(row);
        keyrange = row + 1;
        c.font(14 - en * 2, 0);
        draw_row(row, listn(0, row));
        if (_locks[static_cast<std::size_t>(row)] == 1)
        {
            c.font(12 - en * 2, 1);
            c.mes(wx + 280, wy + 68 + 19 * row, locked_label(), {20, 20, 140, 255});
        }
    }
    cs_bk = cs;
    list(0, 0) = 0;
    _needs_redraw = false;
}

std::optional<UIMenuCharamakeAlias::Result> UIMenuCharamakeAlias::on_key(const std::string& action)
{
    if (cursor >= 0 && cursor < keyrange)
    {
        if (cursor >= 1)
            return Result::finish(listn(0, cursor));
        list(0, 0) = -1;
        snd("core.dice");
        cs_bk = -1;
        update_requested = true;
        return std::nullopt;
    }
    if (action == "switch_mode_2")
        _lock_alias(cs);
    else if (action == "cancel")
        return Result::cancel();
    else if (help_key_held())
    {
        show_game_help();
        return Result::finish();
    }
    if (cs != cs_bk)
        _needs_redraw = true;
    return std::nullopt;
}

} // namespace quarn::ui
