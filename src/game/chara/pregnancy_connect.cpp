// Where pregnancy, love miracles, monster respawn and negative enchantments
// meet the turn loop, map entry, the item verbs, the effects and Lua.

#include "game/chara/pregnancy.hpp"
#include "game/item/item_verbs.hpp"
#include "game/magic/spell_effects_by_id.hpp"

namespace quarn
{

void connect_pregnancy_and_respawn()
{

    auto pregnant = [](Character& c) { get_pregnant(c); };
    spell_effect_steps().get_pregnant = pregnant;
}

} // namespace quarn
