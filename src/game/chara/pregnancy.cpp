// Pregnancy: becoming pregnant, and the births of aliens that tear their
// way out now and then.

#include "game/chara/pregnancy.hpp"

#include "app/random.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions_detail.hpp"
#include "game/screen/animation.hpp"
#include "game/chara/character.hpp"
#include "app/enums.hpp"
#include "game/item/enchantment.hpp"
#include "game/item/randomgen.hpp"
#include "game/map/map_data.hpp"
#include "game/seams.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "media/hsp_routines.hpp"

namespace quarn
{

namespace
{

constexpr int pregnancy_prevented_by = 48;
constexpr int pregnancy_alien_kind = 330;

} // namespace



// The enchantment is tested before the flag, so a protected wearer gets the message even when
// already pregnant. A further call on a pregnant character does nothing.
void get_pregnant(Character& chara)
{
    if (enchantment_find(chara, pregnancy_prevented_by))
    {
        if (conditions_detail::in_sight(chara))
            conditions_detail::say(i18n::s.get("core.misc.pregnant.pukes_out", chara));
        return;
    }
    if (chara.flag(CharaFlag::is_pregnant))
        return;
    conditions_detail::say(i18n::s.get("core.misc.pregnant.gets_pregnant", chara), ColorIndex::orange);
    animeload(8, chara);
    chara.set_flag(CharaFlag::is_pregnant, true);
}

// The is_pregnant flag is neither tested nor cleared here: the caller picks who is pregnant, and a
// birth does not end the pregnancy.
void proc_pregnant(Character& chara)
{
    if (rnd(15) == 0 && conditions_detail::in_sight(chara))
    {
        conditions_detail::say(i18n::s.get("core.misc.pregnant.pats_stomach", chara));
        conditions_detail::say(i18n::s.get("core.misc.pregnant.something_is_wrong"));
    }
    // On a map of type 1 the stomach messages can still appear, but no birth takes place.
    if (map_data.type == 1)
        return;
    if (rnd(30) != 0)
        return;
    if (conditions_detail::in_sight(chara))
        conditions_detail::say(i18n::s.get("core.misc.pregnant.something_breaks_out", chara));
    chara.bleeding += 15;
    flt(0, 0);
    // The level goes to chara_create through shared variables, so it must be set before the call;
    // a parent of level 15 gives 15 / 2 + 1 = 8.
    initlv = chara.level / 2 + 1;
    novoidlv = 1;
    Character* child = chara_create(-1, pregnancy_alien_kind, chara.position.x, chara.position.y);
    // No child may come of it, for which the parent has bled all the same.
    if (!child)
        return;
    const auto& parent = chara.basename;
    // A long name, or one that already contains the child text, gets the general name, which keeps
    // names from nesting over generations.
    if (strlen_u(parent) <= 10 && parent.find(i18n::s.get("core.chara.job.alien.child")) == std::string::npos)
        child->basename = i18n::s.get("core.chara.job.alien.child_of", parent);
    else
        child->basename = i18n::s.get("core.chara.job.alien.alien_kid");
}

} // namespace quarn
