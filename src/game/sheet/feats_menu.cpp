// The feats tab of the character menu and the feat step of character
// making: a character's traits, the feats the player may still acquire and
// the traits granted by the worn equipment; acquisition points are spent
// here.

#include <algorithm>
#include <string>
#include <vector>

#include "app/log.hpp"
#include "database/item_db.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/traits.hpp"
#include "game/chara/character.hpp"
#include "game/state/game_data.hpp"
#include "game/item/item.hpp"
#include "game/item/enchantment.hpp"
#include "game/sheet/sheet_menus.hpp"
#include "game/command/zap_and_actions.hpp"
#include "game/draw/draw.hpp"
#include "game/god/god.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/screen/hud.hpp"
#include "game/screen/map_view.hpp"
#include "game/title/title_menu.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "media/input.hpp"
#include "text/text_convert.hpp"
#include "ui/platform.hpp"
#include "ui/list_draw.hpp"
#include "ui/ui_menu.hpp"
#include "ui/window.hpp"
#include "media/hsp_routines.hpp"
#include "game/menu/game_help.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn::ui
{

namespace
{

// Lists a character's traits followed by the effects of worn equipment, and spends acquisition
// points on the player's own feats. Opening only resets the state; the rows are rebuilt on every
// update, since both the target and the trait levels can change. Column 0 holds the trait id, or a
// negative number for a text-only row, and column 1 is below 10000 for feats that can be acquired.
// Taking a feat leaves a negative code in cs, which the next update turns into the page and row of
// that feat. _mode 1 is character making, where the menu finishes once the points are used up.
constexpr int feats_rows_per_page = 15;
constexpr int feats_equipment_key = 99999;

// Every occurrence of `from` in `text` becomes `to`.
std::string feats_replace_all(std::string text, const std::string& from, const std::string& to)
{
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // is not matched again. The searched text must not be empty, because an empty one is found at
    // every position and the loop would not end.
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos)
    {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

} // namespace

std::string change_tense_of_trait_desc(const std::string& text, int sex, bool japanese)
{
    // Sex 1 takes the female forms and every other value the male ones.
    const bool female = sex == 1;
    if (japanese)
        return feats_replace_all(text, "あなた", female ? "彼女" : "彼");
    // " your" has to go first: " you" also matches its beginning and would turn " your" into "
    // himr". The leading space leaves a word at the very start of the text unchanged.
    auto changed = feats_replace_all(text, " your", female ? " her" : " his");
    return feats_replace_all(changed, " you", female ? " her" : " him");
}

bool UIMenuFeats::init()
{
    _target = 0;
    listmax = 0;
    page = 0;
    pagesize = feats_rows_per_page;
    cs = 0;
    cs_bk = -1;
    auto& c = platform();
    snd("core.feat");
    ww = 700;
    wh = 400;
    wx = (windoww - 700) / 2 + inf_screenx;
    wy = winposy(400, 0);
    window_animation(wx, wy, 700, 400, 9, 4);
    c.asset_load("deco_feat");
    c.gsel(0);
    windowshadow(0) = 1;
    return true;
}

// Appends rows at listmax, so it must run after trait_load_desc has put the character's own traits
// in the list.
void UIMenuFeats::_load_traits_by_enchantments()
{
    auto& chara = cdata[_target];
    std::vector<std::string> texts;
    for (const auto& slot : chara.equipment_slots)
    {
        if (!slot.equipment)
            continue;
        const ItemRef item = slot.equipment.unwrap();
        for (const auto& enchantment : item->enchantments)
        {
            // The first id of 0 ends the item's enchantments; entries behind it are not read.
            if (enchantment.id == 0)
                break;
            const auto* kind = the_item_db[static_cast<int>(item->id)];
            // An item without a database entry is described as category 0 instead of reading
            // through a null pointer.
            const auto category = static_cast<ItemCategory>(kind ? kind->category : 0);
            get_enchantment_description(enchantment.id, enchantment.power, category, true);
            // get_enchantment_description leaves its text in the shared s(0), so it is copied
            // before the next call. Enchantments with an empty text get no row.
            if (!s(0).empty())
                texts.push_back(s(0));
        }
    }
    // unique removes only neighbouring duplicates, hence the sort before it. Two worn items with
    // the same effect text end up as a single row.
    std::sort(texts.begin(), texts.end());
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());

    std::string possessive;
    if (chara.is_player())
        possessive = jp ? "あなたの" : "your";
    else if (chara.sex == 1)
        possessive = jp ? "彼女の" : "her";
    else
        possessive = jp ? "彼の" : "his";
    possessive = cnven(possessive);
    for (const auto& text : texts)
    {
        // The 1 is a placeholder that keeps the row from counting as a text-only one. The key in
        // column 1 is what stops the drawing code from looking it up as trait 1.
        list(0, listmax) = 1;
        list(1, listmax) = feats_equipment_key;
        listn(0, listmax) = i18n::s.get("core.trait.window.his_equipment", possessive, text);
        ++listmax;
    }
}

void UIMenuFeats::update()
{
    auto& chara = cdata[_target];
    trait_load_desc(chara);
    _load_traits_by_enchantments();
    // The loaded texts address the player, so for anyone else each row is reworded in the third
    // person.
    if (!chara.is_player())
    {
        for (int row = 0; row < listmax; ++row)
            listn(0, row) = change_tense_of_trait_desc(listn(0, row), chara.sex, jp != 0);
    }
    cs_bk = -1;
    pagemax = (listmax - 1) / feats_rows_per_page;
    if (page < 0)
        page = pagemax;
    else if (page > pagemax)
        page = 0;
    // A negative cs is the code left by _gain_trait: feat 24 is stored as -9976. The search
    // compares list(0, row) - 10000 with it among rows that are not acquirable, so it finds the
    // feat where it is now owned. A match at row 17 gives page 1 and cs 2; with no match the
    // cursor goes to the top of the current page.
    if (cs < 0)
    {
        const int gained = cs;
        cs = 0;
        for (int row = 0; row < listmax; ++row)
        {
            if (list(1, row) >= 10000 && list(0, row) - 10000 == gained)
            {
                page = row / feats_rows_per_page;
                cs = row % feats_rows_per_page;
                break;
            }
        }
    }
}

void UIMenuFeats::draw()
{
    _draw_window(_mode == 1);
    _draw_keys();
    _draw_acquirable_trait_number();
    _draw_list_entries();
}

void UIMenuFeats::_draw_window(bool in_character_making)
{
    // Character making uses the other winposy mode and sits 15 pixels lower.
    const int y = winposy(430, in_character_making ? 1 : 0) + (in_character_making ? 15 : 0);
    ui_display_window(
        i18n::s.get("core.trait.window.title"),
        // In character making a cancel goes back to the attributes step.
        i18n::s.get("core.trait.window.enter") + "  " + strhint2 + (in_character_making ? strhint3b : strhint3) +
            key_mode + "," + key_identify + " [" +
            i18n::s.get("core.trait.window.ally") + "]",
        inf_screenx + (windoww - 730) / 2,
        y,
        730,
        430,
        55,
        40);
    display_topic(i18n::s.get("core.trait.window.name"), wx + 46, wy + 36);
    display_topic(i18n::s.get("core.trait.window.detail"), wx + 255, wy + 36);
    auto& c = platform();
    c.gmode(2, 255);
    c.draw_indexed("inventory_icon", wx + 46, wy - 16, 11);
    c.draw("deco_feat_a", wx + ww - 56, wy + wh - 198);
    c.draw("deco_feat_b", wx, wy);
    c.draw("deco_feat_c", wx + ww - 108, wy);
    c.draw("deco_feat_d", wx, wy + wh - 70);
}

void UIMenuFeats::_draw_acquirable_trait_number()
{
    if (_target == 0)
        display_note(i18n::s.get("core.trait.window.you_can_acquire", game_data.acquirable_feat_count), 50);
    else
        display_note(i18n::s.get("core.trait.window.your_trait", cnven(cdata[_target].basename)), 50);
}

void UIMenuFeats::_draw_keys()
{
    auto& c = platform();
    keyrange = 0;
    for (int row = 0; row < feats_rows_per_page; ++row)
    {
        const int index = page * feats_rows_per_page + row;
        if (index >= listmax)
            break;
        // Text-only rows are counted in keyrange too, so a row number keeps its place on the page,
        // but they get neither stripe nor key label.
        key_list(row) = key_select(row);
        ++keyrange;
        if (list(0, index) < 0)
            continue;
        if (row % 2 == 0)
            c.boxf(wx + 57, wy + row * 19 + 66, 640, 18, {12, 14, 16, 16});
        if (list(1, index) < 10000)
            display_key(wx + 58, wy + row * 19 + 64, row);
    }
}

void UIMenuFeats::_draw_list_entries()
{
    auto& c = platform();
    c.font(14 - en * 2, 0);
    cs_listbk();
    for (int row = 0; row < keyrange; ++row)
    {
        const int index = page * feats_rows_per_page + row;
        const int id = list(0, index);
        const std::string& text = listn(0, index);
        // This test comes before any trait lookup, because a negative id is not a valid trait.
        if (id < 0)
        {
            cs_list(row == cs, text, wx + 114, wy + row * 19 + 65, 0, {10, 10, 10, 255});
            continue;
        }
        const bool acquirable = list(1, index) < 10000;
        snail::Color color{10, 10, 10, 255};
        int icon = 5;
        if (list(1, index) != feats_equipment_key)
        {
            // Fills the shared traitref and traitrefn for this id. The detail text drawn at the
            // end of the loop is read from them, so it must stay in the same pass. Equipment rows
            // skip the call and keep icon 5, and they never reach the detail text because their
            // key is above 9999.
            trait_get_info(0, id);
            icon = traitref(0);
            const int level = trait(id);
            // Blue marks a positive level and red a negative one; level 0 stays near black.
            if (level > 0)
                color = {0, 0, 200, 255};
            else if (level < 0)
                color = {200, 0, 0, 255};
        }
        c.draw_indexed("trait_icon", wx + (acquirable ? 30 : 45), wy + row * 19 + 61, icon);
        cs_list(row == cs, text, wx + (acquirable ? 84 : 70), wy + row * 19 + 65, 0, color);
        if (acquirable)
            c.mes(wx + 270, wy + row * 19 + 68, traitrefn(2), color);
    }
    if (keyrange != 0)
        cs_bk = cs;
}

bool UIMenuFeats::_can_select_trait(int index) const
{
    // Needs a point to spend, the player as target and an acquirable row. Index 0 is refused as
    // well, so the first row of the list can't be taken.
    return game_data.acquirable_feat_count > 0 && index >= 1 && index < listmax && list(1, index) <= 9999 &&
        _target == 0;
}

bool UIMenuFeats::_gain_trait(int index, bool show_message)
{
    const int id = list(0, index);
    trait_get_info(0, id);
    // traitref(2) holds the highest level for the id just passed to trait_get_info. At that level
    // the method returns before a point is spent.
    if (trait(id) >= traitref(2))
    {
        if (show_message)
            sheet_message(i18n::s.get("core.trait.window.already_maxed"), false);
        return false;
    }
    --game_data.acquirable_feat_count;
    // Taking the feat reorders the list on the next update, so the id is remembered instead of the
    // row. Ids below 10000 keep the code negative, which is how update tells it from a real row.
    cs = id - 10000;
    snd("core.ding3");
    ++trait(id);
    log::info("feats") << "Feat " << id << " taken, " << game_data.acquirable_feat_count << " left";
    chara_refresh(cdata.player());
    return true;
}

void UIMenuFeats::_switch_target(bool forward)
{
    for (int step = 0; step < 16; ++step)
    {
        // Adding 15 modulo 16 steps back by one without going negative: 0 becomes 15. The
        // sixteenth step lands on the starting character, so the loop ends there when nobody else
        // is alive.
        _target = forward ? (_target + 1) % 16 : (_target + 15) % 16;
        if (cdata[_target].state() == Character::State::alive)
            break;
    }
}

std::optional<UIMenuFeats::Result> UIMenuFeats::on_key(const std::string& action)
{
    if (cursor != -1 && cursor < keyrange)
    {
        const int index = page * feats_rows_per_page + cursor;
        // The maximum-level message is shown only outside character making.
        if (_can_select_trait(index) && _gain_trait(index, _mode == 0))
        {
            if (_mode == 0)
            {
                render_hud();
            }
            else if (game_data.acquirable_feat_count <= 0)
                return Result::finish(FeatsResult{0});
        }
        // Requested even when nothing was taken, so picking any row on the page redraws the list.
        update_requested = true;
        return std::nullopt;
    }
    if (turn_page_and_update(action))
        return std::nullopt;
    if (action == "identify" || action == "switch_mode")
    {
        _switch_target(action == "identify");
        snd("core.pop1");
        // Another character has a different list, so an old page or row would point at unrelated
        // entries.
        page = 0;
        cs = 0;
        update_requested = true;
        return std::nullopt;
    }
    if (action == "cancel")
    {
        if (_mode == 0)
            update_screen();
        return Result::cancel();
    }
    // F1 works in character making only and closes the menu with result 1, which the caller can
    // tell from the 0 of a completed step.
    if (_mode == 1 && getkey(snail::Key::f1))
    {
        show_game_help();
        return Result::finish(FeatsResult{1});
    }
    return std::nullopt;
}

} // namespace quarn::ui
