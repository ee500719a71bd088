// Changing the loaded ammo enchantment of the equipped ammunition.

#include "game/audio/audio.hpp"
#include "game/chara/character.hpp"
#include "game/command/map_commands.hpp"
#include "app/enums.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "text/message.hpp"

namespace quarn
{

namespace
{

constexpr int ammo_body_part = 11;
// The group is the id divided by 10000, so 90003 belongs to group 9 with the remainder 3.
constexpr int ammo_enchantment_group = 9;

void ammo_say(const std::string& text)
{
    seams::print_message(text);
}

} // namespace



// The choice is kept in the ammunition's `count` as an index into its enchantments, with -1 for
// plain shots. No path through here spends a turn.
TurnResult do_change_ammo_command()
{
    auto& player = cdata.player();
    OptionalItemRef ammo;
    for (std::size_t k = 0; k < player.equipment_slots.size(); ++k)
    {
        const auto& slot = player.equipment_slots[k];
        if (slot.type == ammo_body_part && slot.equipment)
        {
            // The global `body` receives the slot's index plus 100, so the third slot gives 102.
            // The first filled slot of the type ends the search.
            body = 100 + static_cast<int>(k);
            ammo = slot.equipment;
            break;
        }
    }
    if (!ammo)
    {
        ammo_say(i18n::s.get("core.action.ammo.need_to_equip"));
        return TurnResult::pc_turn_no_advance;
    }
    auto& item = *ammo.unwrap();

    listmax = 0;
    cs = -1;
    // At most 15 enchantments are looked at, and an id of 0 ends the list earlier.
    for (std::size_t j = 0; j < item.enchantments.size() && j < 15; ++j)
    {
        const int id = item.enchantments[j].id;
        if (id == 0)
            break;
        if (id >= 10000 || id <= -10000)
        {
            enc = id % 10000;
            if (id / 10000 == ammo_enchantment_group)
            {
                if (static_cast<int>(j) == item.count)
                    cs = static_cast<int>(j);
                // The list stores positions in the item's enchantments, not ids, because the
                // display below needs both the id and the power of each.
                list(0, static_cast<std::size_t>(listmax)) = static_cast<int>(j);
                ++listmax;
            }
        }
    }
    // Ammunition without such an enchantment is put back to plain shots before the refusal.
    if (listmax == 0)
    {
        item.count = -1;
        ammo_say(i18n::s.get("core.action.ammo.is_not_capable", ammo.unwrap()));
        return TurnResult::pc_turn_no_advance;
    }

    snd("core.ammo");
    ++cs;
    item.count = cs < listmax ? list(0, static_cast<std::size_t>(cs)) : -1;

    auto& window = Message::instance();
    window.linebreak();
    ammo_say(i18n::s.get("core.action.ammo.current") + ":");
    for (int k = 0; k <= listmax; ++k)
    {
        std::string name;
        std::string shots;
        if (k == 0)
        {
            name = i18n::s.get("core.action.ammo.normal");
            shots = i18n::s.get("core.action.ammo.unlimited");
        }
        else
        {
            const auto& enchantment =
                item.enchantments[static_cast<std::size_t>(list(0, static_cast<std::size_t>(k - 1)))];
            name = ammoname(static_cast<std::size_t>(enchantment.id % 10000));
            // The power packs two numbers, the lower three digits and the thousands: 30012 is
            // shown as 12/30.
            shots = std::to_string(enchantment.power % 1000) + "/" +
                std::to_string(enchantment.power / 1000);
        }
        std::string line = name + ":" + shots;
        if (k == item.count + 1)
        {
            line = "[" + line + "]";
            window.txtef(ColorIndex::blue);
        }
        else
        {
            // The blanks take the place of the brackets, so a line has the same width whether or
            // not it is marked.
            line = " " + line + " ";
        }
        ammo_say(" " + line);
    }
    return TurnResult::pc_turn_no_advance;
}

} // namespace quarn
