// The harm that negatively enchanted equipment does its wearer each turn:
// random teleports, blood sucking, lost experience and summoned monsters.

#include <algorithm>
#include <cstdlib>

#include "app/random.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions_detail.hpp"
#include "game/chara/pregnancy.hpp"
#include "game/chara/character.hpp"
#include "game/economy/calc_economy.hpp"
#include "game/item/randomgen.hpp"
#include "game/magic/magic.hpp"
#include "game/map/map_data.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

constexpr int negative_teleport = 21;
constexpr int negative_blood_sucking = 45;
constexpr int negative_experience_loss = 46;
constexpr int negative_summoning = 47;
constexpr int negative_teleport_effect = 408;

// Every enchantment makes its own draw, so one item can do several kinds of harm in a single call.
// An id of 0 ends the list, and entries behind it are not looked at.
void negative_one_equipment(Character& chara, const ItemRef& item)
{
    for (const auto& enchantment : item->enchantments)
    {
        if (enchantment.id == 0)
            break;
        const int a = std::abs(enchantment.power);
        // The strength grows by one per 50 points of power, with 1 as the least: a power of -120
        // gives a = 120 and s = 2, hence a teleport chance of 2 in 25 and a summoning chance of 2
        // in 50.
        const int s = a < 50 ? 1 : a / 50;
        switch (enchantment.id)
        {
        case negative_teleport:
            if (map_data.type != 1 && rnd(25) < std::min(s, 25))
            {
                // The effect number travels in the shared efid, as the call to magic passes only
                // the two characters.
                efid = negative_teleport_effect;
                magic(chara, chara);
            }
            break;
        case negative_blood_sucking:
            if (rnd(4) == 0)
            {
                if (conditions_detail::in_sight(chara))
                    conditions_detail::say(i18n::s.get("core.misc.curse.blood_sucked", chara), ColorIndex::purple);
                // Adds to the bleeding already there: a = 100 gives 100 / 25 + 3 = 7 more.
                chara.bleeding += a / 25 + 3;
            }
            break;
        case negative_experience_loss:
            if (rnd(20) == 0)
            {
                if (conditions_detail::in_sight(chara))
                    conditions_detail::say(
                        i18n::s.get("core.misc.curse.experience_reduced", chara), ColorIndex::purple);
                // The divisor falls from 300 to 250 as a rises to 100. With a = 60 and 27000
                // required, the loss is 27000 / 270 = 100 plus 0 to 99. Experience stops at 0, and
                // the level is not touched.
                chara.experience = std::max(
                    0, chara.experience - chara.required_experience / (300 - std::min(a / 2, 50)) - rnd(100));
            }
            break;
        case negative_summoning:
            if (map_data.type != 1 && map_data.type != 5 && rnd(50) < std::min(s, 50))
            {
                if (conditions_detail::in_sight(chara))
                    conditions_detail::say(i18n::s.get("core.misc.curse.creature_summoned"), ColorIndex::purple);
                const int count = rnd(3) + 1;
                for (int i = 0; i < count; ++i)
                {
                    // The filter is set anew for each creature and follows the player's level, not
                    // the wearer's: level 10 gives 10 * 3 / 2 + 3 = 18 as the base.
                    flt(calcobjlv(cdata.player().level * 3 / 2 + 3), calcfixlv(Quality::bad));
                    chara_create(-1, 0, chara.position.x, chara.position.y);
                }
            }
            break;
        default: break;
        }
    }
}

} // namespace



void proc_negative_enchantments(Character& chara)
{
    for (const auto& slot : chara.equipment_slots)
    {
        // A slot may have no type or hold no item, and unwrap is reached only when both are
        // present.
        if (slot.type != 0 && slot.equipment)
            negative_one_equipment(chara, slot.equipment.unwrap());
    }
}

} // namespace quarn
