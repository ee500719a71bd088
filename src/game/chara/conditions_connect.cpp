// The condition rules' shared small steps.

#include "database/buff_db.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/conditions.hpp"
#include "game/chara/conditions_detail.hpp"
#include "game/chara/character.hpp"
#include "game/map/fov.hpp"
#include "game/combat/pools.hpp"
#include "game/draw/draw.hpp"
#include "game/seams.hpp"
#include "text/message.hpp"

namespace quarn
{

namespace conditions_detail
{

void say(const std::string& text, ColorIndex color)
{
    // The colour goes first, since `txt` is given the text alone.
    Message::instance().txtef(color);
    txt(text);
}

void say(const std::string& text, int color)
{
    // The cast selects the `ColorIndex` overload; with a plain int this function would call itself
    // without end.
    say(text, static_cast<ColorIndex>(color));
}

bool in_sight(const Character& chara)
{
    return is_in_fov(chara);
}

void break_off_activity(Character& chara)
{
    // Type, turns and item are reset together, so an idle character keeps no leftover turns or
    // item.
    chara.activity.type = 0;
    chara.activity.turns = 0;
    chara.activity.item = nullptr;
}

} // namespace conditions_detail


} // namespace quarn
