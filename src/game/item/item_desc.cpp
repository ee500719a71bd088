/*
 * Builds an item's description as rows in the global lists `list` and `listn`. item_dump_desc
 * first sets reftype and the kind's data, then lets item_load_desc write the rows and derives the
 * page count from their number. A local Page holds the write position, so rows appear in the order
 * the helpers run. The identify state decides which helpers run, and enchantments and long
 * paragraphs need complete identification. Since the helpers read reftype, it must be set before
 * item_load_desc is called.
 */
#include "game/item/item_desc.hpp"

#include <algorithm>
#include <string>

#include "database/item_db.hpp"
#include "database/item_material_db.hpp"
#include "game/combat/calc_attack.hpp"
#include "game/combat/calc_skill.hpp"
#include "game/item/enchantment.hpp"
#include "game/item/kind_data.hpp"
#include "game/item/item_ops.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "media/hsp_routines.hpp"

namespace quarn
{

namespace
{

constexpr int paragraph_width = 66;

/// The lines written so far.
class Page
{
public:
    void add(int mark, const std::string& text)
    {
        // Mark and text share a row number. Rows past the final count are not cleared, so readers
        // must go by the count.
        list(0, _count) = mark;
        listn(0, _count) = text;
        ++_count;
    }

    void add_key(int mark, const std::string& key)
    {
        add(mark, i18n::s.get(key));
    }

    int count() const
    {
        return _count;
    }

private:
    int _count = 0;
};

/// Bytes of the UTF-8 character that starts with `lead`.
std::size_t char_bytes(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    // A continuation byte (0x80 to 0xBF) starts no character; counting it as one byte keeps the
    // scan moving.
    return 1;
}

/// The longest prefix of `text` from `start` that stays within `width`
/// columns (one for a one-byte character, two for any other).
std::size_t piece_bytes(const std::string& text, std::size_t start, int width)
{
    // The result is in bytes, not columns: at width 66, 33 three-byte characters fit and give 99.
    std::size_t end = start;
    int columns = 0;
    while (end < text.size())
    {
        // Limits a character cut off by the end of the string to the bytes that are left.
        const std::size_t bytes = std::min(char_bytes(static_cast<unsigned char>(text[end])), text.size() - end);
        const int wide = bytes == 1 ? 1 : 2;
        if (columns + wide > width)
            break;
        columns += wide;
        end += bytes;
    }
    return end - start;
}

bool starts_at(const std::string& text, std::size_t at, const std::string& mark)
{
    return text.compare(at, mark.size(), mark) == 0;
}

/// A paragraph line too wide for the page, in pieces of code -1; a closing
/// full stop or comma stays with the piece before it.
void add_wrapped(Page& page, const std::string& line)
{
    // A length of 140 gives 2, and the loop includes that number, so there are up to three passes.
    const int pieces = strlen_u(line) / paragraph_width;
    std::size_t at = 0;
    for (int k = 0; k <= pieces; ++k)
    {
        std::string piece = line.substr(at, piece_bytes(line, at, paragraph_width));
        // An added mark can push the piece two columns past the width, but the next one then does
        // not begin with it.
        for (const std::string mark : {"。", "、"})
            if (starts_at(line, at + piece.size(), mark))
                piece += mark;
        // A plain line of 132 columns gets three passes but is used up after two.
        if (piece.empty())
            break;
        page.add(-1, piece);
        at += piece.size();
    }
}

void add_paragraph(Page& page, std::string text)
{
    page.add(0, "");
    // Selects the text that noteinfo and noteget work on below.
    notesel(text);
    const int lines = noteinfo();
    for (int k = 0; k < lines; ++k)
    {
        std::string line;
        noteget(line, k);
        // The last line gets mark -2, which is the footnote when one was appended. If it is too
        // wide, it is wrapped with mark -1 like any other.
        if (strlen_u(line) <= paragraph_width)
            page.add(k == lines - 1 ? -2 : 0, line);
        else
            add_wrapped(page, line);
    }
}

std::string alive_line(const Item& item)
{
    // A living weapon below level 1 needs no experience; its share is
    // taken against 1 rather than divided by nothing.
    const int needed = std::max(calcexpalive(item.param1), 1);
    // With 150 of 600 points this gives 25; anything beyond the need is shown as 100.
    const int percent = std::clamp(item.param2 * 100 / needed, 0, 100);
    return i18n::s.get("core.item.desc.bit.alive") + " [Lv:" + std::to_string(item.param1)
        + " Exp:" + std::to_string(percent) + "%]";
}

void add_properties(Page& page, const Item& item)
{
    if (item.material != 0)
        page.add(7, i18n::s.get("core.item.desc.it_is_made_of", the_item_material_db.get_text(item.material, "name")));
    if (item.material == 8)
        page.add_key(7, "core.item.desc.speeds_up_ether_disease");
    // The order here is the order of the rows. A null key stands for a line built from the item's
    // own numbers.
    const std::pair<ItemFlag, const char*> flag_lines[] = {
        {ItemFlag::is_acidproof, "core.item.desc.bit.acidproof"},
        {ItemFlag::is_fireproof, "core.item.desc.bit.fireproof"},
        {ItemFlag::is_precious, "core.item.desc.bit.precious"},
        {ItemFlag::is_blessed_by_rovodez, "core.item.desc.bit.blessed_by_rovodez"},
        {ItemFlag::is_stolen, "core.item.desc.bit.stolen"},
        {ItemFlag::is_alive, nullptr},
        {ItemFlag::is_showroom_only, "core.item.desc.bit.show_room_only"},
        {ItemFlag::is_handmade, "core.item.desc.bit.handmade"},
    };
    for (const auto& [flag, key] : flag_lines)
        if (item.has_flag(flag))
            page.add(7, key ? i18n::s.get(key) : alive_line(item));

    if (item.dice_x != 0)
    {
        page.add(5, i18n::s.get("core.item.desc.weapon.it_can_be_wielded") + " (" + std::to_string(item.dice_x) + "d"
                     + std::to_string(item.dice_y) + i18n::s.get("core.item.desc.weapon.pierce")
                     + std::to_string(calc_rate_to_pierce(static_cast<int>(item.id))) + "%)");
        // Weights from 1501 to 3999 get neither remark.
        if (reftype == 10000)
        {
            if (item.weight <= 1500)
                page.add_key(5, "core.item.desc.weapon.light");
            if (item.weight >= 4000)
                page.add_key(5, "core.item.desc.weapon.heavy");
        }
    }
    if (item.hit_bonus != 0 || item.damage_bonus != 0)
        page.add(5, i18n::s.get("core.item.desc.bonus", item.hit_bonus, item.damage_bonus));
    if (item.dv != 0 || item.pv != 0)
        page.add(6, i18n::s.get("core.item.desc.dv_pv", item.dv, item.pv));
}

void add_enchantments(Page& page, const ItemRef& item)
{
    const auto inherited = item_get_inheritance(item);
    for (std::size_t slot = 0; slot < item->enchantments.size(); ++slot)
    {
        const auto& enchantment = item->enchantments[slot];
        // The first empty slot ends the list, so enchantments must be packed from the front to be
        // shown.
        if (enchantment.id == 0)
            break;
        // Leaves its result in rtval(0), rtval(1) and s(0), which are read before the next round
        // overwrites them.
        get_enchantment_description(enchantment.id, enchantment.power, static_cast<ItemCategory>(reftype), false);
        const bool inheritable = std::find(inherited.begin(), inherited.end(), static_cast<int>(slot)) != inherited.end();
        // Taken before add() advances the count, so that rtval(1) lands in the same row.
        const int n = page.count();
        // Inheritance is carried in the mark itself: 5 becomes 10005.
        page.add(rtval(0) + (inheritable ? 10000 : 0), i18n::s.get("core.enchantment.it") + s(0));
        list(1, n) = rtval(1);
    }
}

} // namespace



int item_dump_desc(const ItemRef& item)
{
    const int id = static_cast<int>(item->id);
    const ItemData* kind = the_item_db[id];
    // Falls back to 0 for an unknown kind, so the previous item's category is not used by mistake.
    reftype = kind ? kind->category : 0;
    if (kind)
    {
        item_db_get_charge_level(item, id);
        item_db_get_description(item, id);
    }
    const int n = item_load_desc(item);
    p(0) = n;
    listmax = n;
    // This is the index of the last page: with 15 rows a page, 15 rows give 0 and 16 give 1. The
    // lower bound of 1 avoids dividing by zero.
    pagemax = (n - 1) / std::max(pagesize, 1);
    return pagemax;
}

int item_load_desc(const ItemRef& item)
{
    Page page;
    const ItemData* kind = the_item_db[static_cast<int>(item->id)];
    const std::string prefix = kind ? kind->locale_key_prefix : std::string{};
    // Yields nothing for an unknown kind, an empty prefix or an absent text, and the callers then
    // skip that part.
    const auto text_of = [&](const std::string& suffix) -> std::optional<std::string> {
        if (prefix.empty())
            return std::nullopt;
        return i18n::s.get_optional(prefix + suffix);
    };
    const auto state = item->identify_state;

    if (state == IdentifyState::completely)
        if (const auto main = text_of(".description.main.text"))
            page.add(7, *main);
    if (state == IdentifyState::almost || state == IdentifyState::completely)
        add_properties(page, *item);
    if (state == IdentifyState::unidentified || state == IdentifyState::partly)
        page.add_key(0, "core.item.desc.have_to_identify");
    if (state == IdentifyState::completely)
    {
        add_enchantments(page, item);
        if (item->has_flag(ItemFlag::is_eternal_force))
            page.add_key(4, "core.item.desc.bit.eternal_force");
        // A missing paragraph is skipped without ending the loop, so gaps in the numbering are
        // allowed.
        for (int j = 0; j < 3; ++j)
        {
            const std::string paragraph = ".description._" + std::to_string(j);
            auto text = text_of(paragraph + ".text");
            if (!text)
                continue;
            // Joined with a line break, so add_paragraph sees the footnote as lines of its own.
            if (const auto footnote = text_of(paragraph + ".footnote"))
                *text += "\n" + *footnote;
            add_paragraph(page, *text);
        }
    }
    // Reached, for instance, by an almost identified item without properties. It guarantees at
    // least one row, which the page arithmetic in item_dump_desc relies on.
    if (page.count() == 0)
        page.add_key(0, "core.item.desc.no_information");
    return page.count();
}

} // namespace quarn
