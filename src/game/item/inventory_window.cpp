// The inventory menu's drawing: the window with its hints, icon and
// headers, the rows of the page, the partner's gold, the ally panel, the
// operation bar, and the columns of additional item information.

#include "database/item_db.hpp"
#include "game/chara/character.hpp"
#include "game/combat/calc_economy.hpp"
#include "game/draw/draw.hpp"
#include "game/state/game_data.hpp"
#include "game/item/inventory.hpp"
#include "game/item/enchantment.hpp"
#include "game/item/inventory_menu_internal.hpp"
#include "game/item/item_name.hpp"
#include "game/item/item_functions.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "input/key_hints.hpp"
#include "media/hsp_routines.hpp"
#include "text/look_texts.hpp"
#include "text/text_convert.hpp"
#include "ui/platform.hpp"
#include "ui/list_draw.hpp"
#include "ui/window.hpp"

namespace quarn
{

namespace
{

constexpr snail::Color inv_black{0, 0, 0, 255};

// Text colour for the resistance columns, keyed by the last four digits of the enchantment id:
// 20050 gives element 50 and a dark red. Elements outside 50 to 60 come out black.
snail::Color inv_element_color(int element)
{
    switch (element)
    {
    case 50: return {150, 0, 0, 255};
    case 51: return {0, 0, 150, 255};
    case 52: return {150, 150, 0, 255};
    case 53: return {100, 80, 80, 255};
    case 54: return {150, 100, 50, 255};
    case 55: return {0, 150, 0, 255};
    case 56: return {150, 50, 0, 255};
    case 57: return {50, 100, 150, 255};
    case 58: return {100, 150, 50, 255};
    case 59: return {150, 0, 150, 255};
    case 60: return {150, 100, 100, 255};
    default: return {0, 0, 0, 255};
    }
}

// The first entry with id 0 ends the list, so nothing behind it is looked at. Only the id counts;
// the power, even a negative one, is ignored.
bool inv_has_enchantment(const ItemRef& item, int id)
{
    for (const auto& e : item->enchantments)
    {
        if (e.id == 0)
            break;
        if (e.id == id)
            return true;
    }
    return false;
}

} // namespace



// The offsets here must stay equal to those in `draw_additional_item_info`. `draw_window` and
// `draw_rows` both pass `wx + 300` as `x`, which puts each label above its column.
void draw_additional_item_info_label(int x, int y)
{
    auto& c = ui::platform();
    if (g_show_additional_item_info == 1)
    {
        for (int i = 0; i <= 10; ++i)
            c.mes(x + 20 * i, y, i18n::s.get_enum("core.ui.equip.resist", i), inv_black);
    }
    else if (g_show_additional_item_info == 2)
    {
        // The ten maintenance columns run from x - 100 to x + 80 and the six ailment columns from
        // x + 100 to x + 200. This mode therefore starts 100 pixels further left than the
        // resistances, which is why names are cut shorter for it.
        for (int i = 0; i <= 9; ++i)
            c.mes(x - 100 + 20 * i, y, i18n::s.get_enum("core.ui.equip.maintenance", i), inv_black);
        for (int i = 0; i <= 5; ++i)
            c.mes(x + 100 + 20 * i, y, i18n::s.get_enum("core.ui.equip.ailment", i), inv_black);
    }
}



void draw_additional_item_info(const ItemRef& item, int x, int y)
{
    // An item not fully identified leaves its columns blank. That keeps "not known yet" apart from
    // the "-" that mode 2 draws for an enchantment known to be absent.
    if (item->identify_state != IdentifyState::completely)
        return;
    auto& c = ui::platform();
    if (g_show_additional_item_info == 2)
    {
        const std::string mark = jp ? "●" : "#";
        // Column i stands for enchantment 60010 + i, so the labels must keep the order of these
        // ids. The ailment columns below follow ids 23 to 28 in the same way.
        for (int i = 0; i <= 9; ++i)
            c.mes(x - 100 + 20 * i, y, inv_has_enchantment(item, 60010 + i) ? mark : "-", {0, 100, 100, 255});
        for (int i = 0; i <= 5; ++i)
            c.mes(x + 100 + 20 * i, y, inv_has_enchantment(item, 23 + i) ? mark : "-", {100, 32, 0, 255});
    }
    else if (g_show_additional_item_info == 1)
    {
        for (const auto& e : item->enchantments)
        {
            if (e.id == 0)
                break;
            // Only ids 20000 to 29999 belong in these columns. Id 20052, for example, leaves
            // element 52 and is drawn in column 2, at x + 40.
            if (e.id < 20000 || e.id > 29999)
                continue;
            const int element = e.id % 10000;
            const auto colour = inv_element_color(element);
            // The division drops the remainder before the sign is removed, so powers of 250 and
            // -250 both give grade 2, shown as 3. Powers between -99 and 99 give grade 0, shown as
            // 1.
            const int grade = std::abs(e.power / 100);
            const int cx = x + 20 * (element - 50);
            if (!jp)
            {
                const auto text = std::to_string(grade + 1);
                // The number is drawn twice, one pixel apart, so the brown copy underneath edges
                // the coloured one.
                c.mes(cx + 5, y, text, {80, 60, 40, 255});
                c.mes(cx + 4, y, text, colour);
            }
            else
            {
                // The figure sits on top of the mark and is kept to one character: grades 0 to 4
                // show 1 to 5, and from a power of 500 on it is "+". The shape of the mark carries
                // the sign.
                const std::string text = grade < 5 ? std::to_string(grade + 1) : "+";
                c.mes(cx, y, e.power < 0 ? "▼" : "●", colour);
                c.mes(cx + 5, y + 1, text, colour);
                c.mes(cx + 4, y, text, {255, 255, 255, 255});
            }
        }
    }
}



// Measures the name in half-width columns, one for a single byte and two for a multi-byte
// character, and cuts before the first character that no longer fits. Modes 0 and 3 return the
// name whole.
std::string cut_item_name_for_additional_info(const std::string& name, std::size_t reserve)
{
    if (g_show_additional_item_info == 0 || g_show_additional_item_info == 3)
        return name;
    // The limit is 14 columns in mode 2 and 24 in the other cutting modes. If `reserve` uses up
    // the whole limit, the first character already fails the test and the result is empty.
    const int limit = (g_show_additional_item_info == 2 ? 14 : 24) - static_cast<int>(reserve);
    int width = 0;
    std::size_t i = 0;
    while (i < name.size())
    {
        const auto byte = static_cast<unsigned char>(name[i]);
        std::size_t length = 1;
        int w = 1;
        // The lead byte of a UTF-8 character tells how many bytes to step over, so a cut never
        // falls inside a character that is complete. Bytes outside these ranges count as one byte
        // and one column.
        if (byte >= 0xC2 && byte <= 0xDF)
            length = 2, w = 2;
        else if (byte >= 0xE0 && byte <= 0xEF)
            length = 3, w = 2;
        else if (byte >= 0xF0 && byte <= 0xF7)
            length = 4, w = 2;
        else if (byte >= 0xF8 && byte <= 0xFB)
            length = 5, w = 2;
        else if (byte >= 0xFC && byte <= 0xFD)
            length = 6, w = 2;
        // With a limit of 24, twelve three-byte characters fill it exactly and pass; a thirteenth
        // would make 26, so the first 36 bytes are returned.
        if (width + w > limit)
            return name.substr(0, i);
        width += w;
        i += length;
    }
    return name;
}



namespace inventory_menu
{

namespace
{

using O = InventoryOperation;

int inv_window_x()
{
    // Centres a window 640 wide: with `windoww` at 800 it starts 80 pixels in from `inf_screenx`.
    // The 640 must match the width given to `ui_display_window`; the ally panel is placed from
    // here too.
    return inf_screenx + (windoww - 640) / 2;
}

// The cycle bar's top left; its key hint stands below its right half.
int cycle_bar_x()
{
    // With the bar's width of 475 this leaves 19 pixels to the right edge: at a `windoww` of 800
    // it runs from 306 to 781.
    return windoww - 494;
}

// The icons are drawn 24 pixels above this, so the value has to leave them room at the top of the
// screen.
constexpr int cycle_bar_y = 34;

} // namespace



// Draws everything around the rows. Apart from the ally panel, which has its own origin, the parts
// after `ui_display_window` are placed relative to `wx` and `wy`, as the rows in `draw_rows` are.
void draw_window(const MenuState& state)
{
    const auto op = operation();
    auto& c = ui::platform();
    std::string hint = strhint2 + strhint5 + strhint5b + strhint3;
    if (op == O::eat || op == O::read || op == O::drink || op == O::zap || op == O::use ||
        op == O::open || op == O::throw_)
        hint += strhint7;
    if (op == O::examine)
        hint += key_mode2 + " [" + i18n::s.get("core.ui.inv.window.tag.no_drop") + "]";
    if (op == O::drop && !state.multi_drop)
        hint += key_mode2 + " [" + i18n::s.get("core.ui.inv.window.tag.multi_drop") + "]";

    // The command name is looked up by the number of the operation, so the entries of
    // `inventory_command` in the language data must follow the values of `InventoryOperation`. The
    // operation bar uses the same entries.
    const auto title = i18n::s.get(
        "core.ui.inv.window.select_item", i18n::s.get_enum("core.ui.inventory_command", invctrl(0)));
    ui_display_window(title, hint, inv_window_x(), winposy(432, 0), 640, 432, 0, 0);
    if (invicon(invctrl(0)) != -1)
        c.draw_indexed("inventory_icon", wx + 46, wy - 14, invicon(invctrl(0)));

    // Has to agree with what `draw_rows` puts in the right column: the weight of the stack, a
    // price when buying or selling, or a medal value.
    std::string right_header = i18n::s.get("core.ui.inv.window.weight");
    if (op == O::buy || op == O::sell)
        right_header = i18n::s.get("core.ui.inv.buy.window.price");
    if (op == O::trade_medals)
        right_header = i18n::s.get("core.ui.inv.trade_medals.window.medal");
    display_topic(i18n::s.get("core.ui.inv.window.name"), wx + 28, wy + 30);
    display_topic(right_header, wx + 526, wy + 30);
    draw_additional_item_info_label(wx + 300, wy + 40);

    c.draw("deco_inv_a", wx + ww - 136, wy - 6);
    if (g_show_additional_item_info == 0)
        c.draw("deco_inv_b", wx + ww - 186, wy - 6);
    c.draw("deco_inv_c", wx + ww - 246, wy - 6);
    c.draw("deco_inv_d", wx - 6, wy - 6);

    if (op == O::take_from_ally)
    {
        // The count and weights of the other branch describe the player, so the note stays empty
        // here and the ally's own figures go into the panel below.
        display_note("", 0);
    }
    else
    {
        const auto& player = cdata.player();
        display_note(
            // The count in the player's language and in agreement with
            // it ("1 item"), where the English plural stood on every screen.
            i18n::s.get("core.ui.inv.window.item_count", listmax) + "  (" +
                i18n::s.get(
                    "core.ui.inv.window.total_weight",
                    cnvweight(player.inventory_weight),
                    cnvweight(player.max_inventory_weight),
                    cnvweight(game_data.cargo_weight)) +
                ")",
            0);
    }

    if (op == O::take_from_ally && state.target)
    {
        const auto& ally = *state.target;
        const int x = inv_window_x() + 455;
        const int y = winposy(432, 0) - 32;
        // The shadow goes first, four pixels down and to the right, so that the panel itself
        // covers all but its edge.
        window(x + 4, y + 4, 200, 96, true);
        window(x, y, 200, 96);
        c.font(12 - en, 0);
        c.mes(x + 16, y + 17, "DV:" + std::to_string(ally.dv) + " PV:" + std::to_string(ally.pv), inv_black);
        c.mes(
            x + 16,
            y + 35,
            i18n::s.get("core.ui.inv.take_ally.window.equip_weight") + ":" +
                cnvweight(ally.equipment_weight) + get_armor_class_name(ally),
            inv_black);
        int px = wx + 40;
        // Takes the window's height down to a multiple of 8 before stepping up 65 pixels: a height
        // of 430 counts as 424.
        const int py = wy + wh - (wh % 8) - 65;
        c.mes(px, py, i18n::s.get("core.ui.inv.take_ally.window.equip"), inv_black);
        px += 60;
        // Slots of type 0 are skipped and take no room. The others are blue when something is worn
        // there and grey when free, and each moves the next name on by its own width: a name of 4
        // columns takes 30 pixels.
        for (const auto& slot : ally.equipment_slots)
        {
            if (slot.type == 0)
                continue;
            const auto name = i18n::s.get_enum("core.ui.body_part", slot.type);
            c.mes(px, py, name, slot.equipment ? snail::Color{50, 50, 200, 255} : snail::Color{100, 100, 100, 255});
            px += 6 * strlen_u(name) + 6;
        }
    }
}



void draw_rows(const MenuState& state)
{
    const auto op = operation();
    auto& c = ui::platform();
    // `keys` is off because each row draws its own key with `display_key`.
    list_page_keys({.stripe_x = wx + 70, .stripe_y = wy + 60, .stripe_width = 540, .keys = false});
    c.font(14 - 2 * en, 0);
    // `r` is the row on the page and sets the position; `index` is the place in the whole list and
    // finds the item. Swapping them would go unnoticed on the first page only.
    draw_list_page_rows([&](int r, int index) {
        const auto item = g_inv[list(0, index)];
        std::string name = itemname(item, 0, true);
        std::string right = cnvweight(item->weight * item->number);
        // The price takes the right column from the stack's weight, so the weight of a single
        // piece is added to the name instead.
        if (op == O::buy || op == O::sell)
        {
            name += " " + cnvweight(item->weight);
            right = std::to_string(calcitemvalue(item, op == O::buy ? 0 : 1)) + " gp";
        }
        if (op == O::trade_medals)
            right = i18n::s.get("core.ui.inv.trade_medals.medal_value", calcmedalvalue(item));
        if (op != O::pick_up && op != O::buy && op != O::take && op != O::steal &&
            op != O::trade_medals && item_is_on_ground(item))
        {
            name += i18n::space_if_needed() + "(" + i18n::s.get("core.ui.inv.window.ground") + ")";
        }
        for (int n = 0; n < 20; ++n)
        {
            // A shortcut holds operation and item in one number: drinking (8) an item of id 123 is
            // 80123. An item bound under another operation therefore shows no key here, and one
            // bound to several keys shows them all.
            if (game_data.skill_shortcuts.at(static_cast<std::size_t>(n)) ==
                invctrl(0) * 10000 + legacy_id(item))
                name += "{" + get_bound_shortcut_key_name_by_index(n) + "}";
        }
        display_key(wx + 58, wy + 58 + r * 19, r);
        // A row is 19 pixels apart from the next; a picture (a tall one
        // too) is shrunk to the row's stripe so neighbouring rows never
        // overlap.
        draw_item_with_portrait_scale_height(item, wx + 37, wy + 69 + r * 19);
        if (item->body_part != 0)
        {
            c.draw("equipped", wx + 46, wy + 69 + r * 19);
            if (state.main_hand && state.main_hand.unwrap() == item)
                name += i18n::space_if_needed() + "(" + i18n::s.get("core.ui.inv.window.main_hand") + ")";
        }
        draw_additional_item_info(item, wx + 300, wy + 62 + r * 19);
        // The cut comes after all the additions, so the ground, shortcut and main-hand notes at
        // the end are the first to go when the columns need the room.
        if (g_show_additional_item_info != 0)
            name = cut_item_name_for_additional_info(name, 0);
        const auto colour = cs_list_get_item_color(*item);
        cs_list(r == cs, name, wx + 84, wy + 59 + r * 19, 0, colour);
        // Aligned to the right at `wx + 600` by counting 7 pixels a column: "250 gp" has 6 columns
        // and starts at `wx + 558`.
        c.mes(wx + 600 - 7 * strlen_u(right), wy + 62 + r * 19, right, colour);
    });

    // The gold stands in the header line where the labels of the additional information would be,
    // so it is shown only while that is off. Without a target there is no gold to read.
    if ((op == O::buy || op == O::sell || op == O::take_from_ally || op == O::steal) &&
        state.target && g_show_additional_item_info == 0)
    {
        c.font(13 - 2 * en, 0);
        c.gmode(2, 255);
        c.draw("gold_coin", wx + 340, wy + 32);
        c.mes(wx + 368, wy + 37 - 2 * en, std::to_string(state.target->gold) + " gp", inv_black);
        // Whose gold it is: the trading partner's, not the player's. The
        // partner is named even out of sight: the player trades with them.
        const auto owner = i18n::s.get("core.ui.inv.window.partner_gold", known_name(state.target->index));
        // Placed by its own width so that it ends at `wx + 336`, just left of the coin.
        c.mes(wx + 336 - 7 * strlen_u(owner), wy + 37 - 2 * en, owner, inv_black);
    }
}



void draw_cycle_bar(bool multi_drop)
{
    auto& c = ui::platform();
    c.font(12 + sizefix - 2 * en, 0);
    const int x = cycle_bar_x();
    const int y = cycle_bar_y;
    window2(x, y, 475, 22, 5, 5);
    c.draw("radar_deco", x - 28, y - 8);
    const int row = cycle_row(multi_drop);
    for (int i = 0; i < 12; ++i)
    {
        const int p = cycle(i, row);
        // A row of `cycle` holds at most 12 operations, and a shorter one is closed by -1.
        if (p == -1)
            break;
        c.draw_indexed("inventory_icon", x + 44 * i + 20, y - 24, invicon(p));
        if (p == invctrl(0))
        {
            // The icon of the current operation is drawn a second time in another blend mode to
            // make it stand out. The mode is then set back, or the icons after it would be blended
            // as well.
            c.gmode(5, 70);
            c.draw_indexed("inventory_icon", x + 44 * i + 20, y - 24, invicon(p));
            c.gmode(2, 255);
        }
        const auto label = i18n::s.get_enum("core.ui.inventory_command", p);
        // Half of 6 pixels a column is taken off to centre the label on its icon's slot: 8 columns
        // start 24 pixels left of the middle.
        c.text_with_outline(
            label,
            x + 44 * i + 46 - 3 * strlen_u(label),
            y + 7,
            p == invctrl(0) ? snail::Color{255, 255, 255, 255} : snail::Color{165, 165, 165, 255},
            {0, 0, 0, 255});
        if (!invkey(p).empty())
            c.text_with_outline("(" + invkey(p) + ")", x + 44 * i + 46, y + 18, {235, 235, 235, 255}, {0, 0, 0, 255});
    }
    c.text_with_outline(
        key_prev + "," + key_next + ",Tab,Ctrl+Tab [" + i18n::s.get("core.ui.inv.window.change") + "]",
        x + 260,
        y + 32,
        {255, 255, 255, 255},
        {0, 0, 0, 255});
}

} // namespace inventory_menu

} // namespace quarn
