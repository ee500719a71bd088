// Companion books: reading one makes a new character join the party, a
// random one or one of three fixed kinds that the book announces.

#include "app/random.hpp"
#include "game/chara/character.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/item/randomgen.hpp"
#include "game/magic/effect_common.hpp"
#include "game/magic/effects_by_id.hpp"
#include "game/magic/item_effects_by_id.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

// The slot a new companion is made in before it moves to an ally slot.
constexpr int companion_slot = 56;

struct CompanionBook
{
    int efid;
    const char* message;
    int chara;
};

constexpr CompanionBook companion_books[] = {
    {1138, "core.magic.diary.cat_sister", 210},
    {1123, "core.magic.diary.younger_sister", 176},
    {1137, "core.magic.diary.young_lady", 211},
};

} // namespace

bool companion_book_effect(EffectContext& e)
{
    if (e.caster.is_ally())
    {
        // The book is known for what it is all the same.
        effect_say(i18n::s.get("core.common.nothing_happens"));
        return true;
    }
    flt(cdata.player().level / 2 + 5, static_cast<int>(Quality::great));
    p(0) = 0;
    // Drawn for every book, so the engine moves on alike.
    if (rnd(3) == 0)
        fltn("man");
    for (const auto& book : companion_books)
    {
        if (book.efid == e.efid)
        {
            effect_say(i18n::s.get(book.message));
            p(0) = book.chara;
            break;
        }
    }
    novoidlv = 1;
    if (chara_create(companion_slot, p(0), -3, 0))
        new_ally_joins(cdata[companion_slot]);
    return true;
}

} // namespace quarn
