// The equipment tab of the character menu: the player's body-part slots,
// taking items off and filling empty slots through the inventory menu.

#include "game/chara/chara.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/equipment.hpp"
#include "game/chara/character.hpp"
#include "game/draw/draw.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/item/item_name.hpp"
#include "game/item/item_ops.hpp"
#include "game/sheet/sheet_menus.hpp"
#include "game/command/zap_and_actions.hpp"
#include "game/draw/draw.hpp"
#include "game/god/god.hpp"
#include "game/item/inventory_menu.hpp"
#include "ui/hud.hpp"
#include "ui/map_view.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "media/hsp_routines.hpp"
#include "text/look_texts.hpp"
#include "text/text_convert.hpp"
#include "ui/platform.hpp"
#include "ui/item_desc_window.hpp"
#include "ui/list_draw.hpp"
#include "ui/window.hpp"
#include "ui/screen_update.hpp"

namespace quarn::ui
{

namespace
{

// Builds one row for each visible body slot of the player, draws the rows a page at a time and
// acts on the row picked. The list filled at opening holds the slot index plus 100 in column 0 and
// the slot kind in column 1, and drawing and input both turn column 0 back into an index. Drawing
// the keys counts the page's rows into keyrange, which the entry drawing and the input code then
// rely on, so that order matters. Taking an item off asks for an update only, while a return from
// the inventory or an item description asks for a reinit and keeps the cursor row in _cs_prev.
constexpr int equipment_rows_per_page = 14;

// The slot kinds that a trait hides: 2 by 206, 9 by 203, 3 by 205.
bool equipment_slot_hidden(int type)
{
    // Any value other than zero hides the slot, negative ones included. Only the row is left out
    // of the list; the slot and whatever it holds are not touched.
    return (type == 2 && trait(206) != 0) || (type == 9 && trait(203) != 0) || (type == 3 && trait(205) != 0);
}

} // namespace

bool UIMenuEquipment::init()
{
    page = 0;
    pagesize = equipment_rows_per_page;
    listmax = 0;
    cs = 0;
    cs_bk = -1;
    // The row saved by on_key is used once and then cleared, so a later plain opening starts at
    // row 0. A saved 0 needs no case of its own because cs is already 0.
    if (_cs_prev != 0)
    {
        cs = _cs_prev;
        _cs_prev = 0;
    }
    ww = 690;
    wh = 380;
    wx = (windoww - 690) / 2 + inf_screenx;
    wy = winposy(380, 0);
    auto& c = platform();
    // on_key sets nowindowanime before asking for a reinit, which keeps the opening sound from
    // playing again on the way back.
    if (nowindowanime == 0)
        snd("core.wear");
    window_animation(wx, wy, 690, 380, 9, 4);
    c.asset_load("deco_wear");
    c.gsel(0);
    windowshadow(0) = 1;
    _main_hand = 0;
    const auto& pc = cdata.player();
    for (std::size_t i = 0; i < Character::equipment_slot_count; ++i)
    {
        const int type = pc.equipment_slots[i].type;
        // Kind 0 marks an entry with no body part. Skipping it also keeps the icon index in
        // _draw_keys, kind minus 1, from going below zero.
        if (type == 0 || equipment_slot_hidden(type))
            continue;
        // The first slot of kind 5 in slot order becomes the main hand, so this has to run before
        // the sort. Slot 4 would be kept as 104. With no such slot the value stays 0, which
        // matches no row because column 0 starts at 100.
        if (_main_hand == 0 && type == 5)
            _main_hand = static_cast<int>(i) + 100;
        list(0, listmax) = static_cast<int>(i) + 100;
        list(1, listmax) = type;
        ++listmax;
    }
    // After sorting, a row's position no longer tells its slot, so later code must go through
    // column 0 to find it.
    sort_list_by_column1();
    return true;
}

void UIMenuEquipment::update()
{
    cs_bk = -1;
    // Zero-based last page: 14 rows give 13 / 14 = 0 and 15 rows give 1. An empty list gives -1 /
    // 14, which C++ truncates to 0.
    pagemax = (listmax - 1) / equipment_rows_per_page;
    // Stepping past either end wraps round to the other one.
    if (page < 0)
        page = pagemax;
    else if (page > pagemax)
        page = 0;
}

void UIMenuEquipment::draw()
{
    const bool show_info = g_show_additional_item_info != 0;
    _draw_window(show_info);
    _draw_keys(_main_hand);
    _draw_list_entries(show_info);
}

void UIMenuEquipment::_draw_window(bool show_info)
{
    ui_display_window(
        i18n::s.get("core.ui.equip.title"),
        strhint5 + strhint5b + strhint3,
        inf_screenx + (windoww - 690) / 2,
        winposy(428, 0),
        690,
        428,
        64);
    display_topic(i18n::s.get("core.ui.equip.category") + "/" + i18n::s.get("core.ui.equip.name"), wx + 28, wy + 30);
    auto& c = platform();
    if (!show_info)
    {
        display_topic(i18n::s.get("core.ui.equip.weight"), wx + 524, wy + 30);
        c.gmode(2, 255);
        c.draw_indexed("inventory_icon", wx + 46, wy - 16, 10);
        c.draw("deco_wear_a", wx + ww - 106, wy);
        c.draw("deco_wear_b", wx, wy + wh - 164);
    }
    else
    {
        draw_additional_item_info_label(wx + 350, wy + 40);
    }
    const auto& pc = cdata.player();
    display_note(
        i18n::s.get("core.ui.equip.equip_weight") + ": " + cnvweight(pc.equipment_weight) +
        get_armor_class_name(pc) + " " + i18n::s.get("core.ui.equip.hit_bonus") + ":" +
        std::to_string(pc.hit_bonus) + " " + i18n::s.get("core.ui.equip.damage_bonus") + ":" +
        std::to_string(pc.damage_bonus) + "  DV/PV:" + std::to_string(pc.dv) + "/" + std::to_string(pc.pv));
}

void UIMenuEquipment::_draw_keys(int main_hand)
{
    auto& c = platform();
    c.font(12 + sizefix - en * 2, 1);
    // Counted afresh on each draw. With 20 rows, page 1 covers indexes 14 to 19 and leaves
    // keyrange at 6.
    keyrange = 0;
    for (int row = 0; row < equipment_rows_per_page; ++row)
    {
        const int index = page * pagesize + row;
        if (index >= listmax)
            break;
        key_list(row) = key_select(row);
        ++keyrange;
        if (row % 2 == 0)
            c.boxf(wx + 100, wy + row * 19 + 60, 558, 18, {12, 14, 16, 16});
        const int type = list(1, index);
        c.draw_indexed("body_part_icon", wx + 22, wy + row * 19 + 56, type - 1);
        // The comparison uses the slot value and not the kind, so a second slot of kind 5 gets the
        // ordinary body part name.
        const std::string label = list(0, index) == main_hand ? i18n::s.get("core.ui.equip.main_hand")
                                                              : i18n::s.get_enum("core.ui.body_part", type);
        c.mes(wx + 46, wy + row * 19 + 63, label, {0, 0, 0, 255});
    }
}

void UIMenuEquipment::_draw_list_entries(bool show_info)
{
    auto& c = platform();
    c.font(14 - en * 2, 0);
    cs_listbk();
    const auto& pc = cdata.player();
    for (int row = 0; row < keyrange; ++row)
    {
        const int index = page * pagesize + row;
        display_key(wx + 88, wy + row * 19 + 58, row);
        const auto& slot = pc.equipment_slots[static_cast<std::size_t>(list(0, index) - 100)];
        std::string name = "-    ";
        std::string weight = "-";
        snail::Color color{10, 10, 10, 255};
        if (slot.equipment)
        {
            const ItemRef item = slot.equipment.unwrap();
            // The full name is fetched first; it is shortened below only when the extra
            // information needs the room on the right.
            name = itemname(item, 0, true);
            weight = cnvweight(item->weight);
            draw_item_with_portrait(item, wx + 126, wy + row * 19 + 70);
            if (show_info)
            {
                draw_additional_item_info(item, wx + 350, wy + row * 19 + 62);
                name = cut_item_name_for_additional_info(name, 2);
            }
            color = cs_list_get_item_color(*item);
        }
        cs_list(row == cs, name, wx + 114, wy + row * 19 + 59, 30, color);
        // Right-aligns the weight at about 7 pixels a character: a lone "-" starts at wx + 633, a
        // four-character weight at wx + 612.
        c.mes(wx + 640 - 7 * strlen_u(weight), wy + row * 19 + 62, weight, color);
    }
    cs_bk = cs;
}

std::optional<UIMenuEquipment::Result> UIMenuEquipment::on_key(const std::string& action)
{
    auto& pc = cdata.player();
    // A cursor of -1 means no row was picked. The keyrange bound rejects a key that belongs to a
    // row beyond the end of a short last page.
    if (cursor != -1 && cursor < keyrange)
    {
        const int value = list(0, page * pagesize + cursor);
        _cs_prev = cs;
        // Set before the branches, still with the offset of 100, so the slot is already chosen
        // when the inventory opens for an empty one.
        body = value;
        auto& slot = pc.equipment_slots[static_cast<std::size_t>(value - 100)];
        if (slot.equipment)
        {
            // Taken before unequip_item because slot is a reference into the character, and the
            // message afterwards still needs the item.
            const ItemRef item = slot.equipment.unwrap();
            game_data.equipment_change_pending = 1;
            // Negative curse states refuse removal. The pending flag above is already set by then,
            // so a refused attempt raises it as well.
            if (static_cast<int>(item->curse_state) < 0)
            {
                sheet_message(i18n::s.get("core.ui.equip.cannot_be_taken_off", item), false);
            }
            else
            {
                unequip_item(pc, static_cast<std::size_t>(value - 100));
                chara_refresh(pc);
                snd("core.equip1");
                sheet_message(i18n::s.get("core.ui.equip.you_unequip", item), true);
                if (slot.type == 5)
                    equip_melee_weapon(pc);
            }
            render_hud();
            update_requested = true;
            return std::nullopt;
        }
        nowindowanime = 1;
        menucycle = 0;
        invctrl(0) = 6;
        snd("core.inv");
        ctrl_inventory(&cdata.player());
        reinit_requested = true;
        return std::nullopt;
    }
    if (action == "identify")
    {
        const int index = page * pagesize + cs;
        // cs is the highlighted row within the page, and this test keeps a row past the end of the
        // list from being looked up.
        if (index < listmax)
        {
            const auto& slot = pc.equipment_slots[static_cast<std::size_t>(list(0, index) - 100)];
            if (slot.equipment)
            {
                _cs_prev = cs;
                item_show_description(slot.equipment.unwrap());
                nowindowanime = 1;
                returnfromidentify = 0;
                screenupdate = -1;
                update_screen();
                reinit_requested = true;
            }
        }
        return std::nullopt;
    }
    if (action == "switch_mode")
    {
        // Cycles 0, 1, 2, 0. This menu tells only zero from nonzero, so modes 1 and 2 share the
        // same window layout here.
        g_show_additional_item_info = (g_show_additional_item_info + 1) % 3;
        snd("core.pop1");
        update_requested = true;
        return std::nullopt;
    }
    if (action == "next_page" || action == "previous_page")
    {
        turn_page_and_update(action);
        return std::nullopt;
    }
    if (action == "cancel")
    {
        menucycle = 0;
        create_pcpic(pc, true);
        update_screen();
        return Result::cancel();
    }
    return std::nullopt;
}

} // namespace quarn::ui
