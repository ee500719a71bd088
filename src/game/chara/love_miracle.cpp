// The love miracle: a character's love may leave an egg and milk behind,
// each on a draw of its own.

#include <algorithm>
#include <cstdint>

#include "app/random.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/conditions_detail.hpp"
#include "game/chara/pregnancy.hpp"
#include "game/screen/animation.hpp"
#include "game/chara/character.hpp"
#include "game/item/item_create.hpp"
#include "game/item/randomgen.hpp"
#include "i18n/i18n.hpp"

namespace quarn
{

namespace
{

constexpr int love_miracle_egg = 573;
constexpr int love_miracle_milk = 574;

// The egg weighs the square of the mother's weight / 10000, from 200 to
// 40000; the square is taken in 64 bits, as a heavy mother's would not fit
// in an int.
int love_miracle_egg_weight(int mother_weight)
{
    const auto square = static_cast<std::int64_t>(mother_weight) * mother_weight / 10000;
    return static_cast<int>(std::clamp<std::int64_t>(square, 200, 40000));
}

} // namespace



void lovemiracle(Character& chara)
{
    if (rnd(2) != 0 || chara.is_player())
        return;
    conditions_detail::say(i18n::s.get("core.misc.love_miracle.uh"), ColorIndex::cyan);
    flt(0, 0);
    if (rnd(2) == 1)
    {
        if (auto egg = itemcreate_map_inv(love_miracle_egg, chara.position, 0))
        {
            egg->subname = chara.legacy_id;
            egg->value = chara.weight * 10 + 250;
            egg->weight = love_miracle_egg_weight(chara.weight);
        }
    }
    if (rnd(2) == 0)
    {
        if (auto milk = itemcreate_map_inv(love_miracle_milk, chara.position, 0))
            milk->subname = chara.legacy_id;
    }
    snd("core.atk_elec");
    animeload(15, chara);
}

} // namespace quarn
