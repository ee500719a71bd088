// The condition rules' shared small steps, and their installation in the
// step tables of the subsystems that call them.

#include "database/buff_db.hpp"
#include "game/chara/chara.hpp"
#include "game/chara/chara_seams.hpp"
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
    if (const auto& f = chara_seams::message())
    {
        f(text, static_cast<int>(color));
    }
}

bool in_sight(const Character& chara)
{
    const auto& f = chara_seams::is_in_fov();
    return f && f(chara);
}

void break_off_activity(Character& chara)
{
    chara.activity.type = 0;
    chara.activity.turns = 0;
    chara.activity.item = nullptr;
}

} // namespace conditions_detail



void connect_chara_conditions()
{
    chara_seams::message() = [](const std::string& text, int color) {
        seams::print_message(text, static_cast<ColorIndex>(color));
    };
    chara_seams::create_pcpic() = [](Character& chara, bool refresh_equipment) {
        create_pcpic(chara, refresh_equipment);
    };
    chara_seams::go_hostile() = [] { go_hostile(); };
    chara_seams::apply_buff() = [](Character& chara, int legacy_id, int power) {
        if (const auto* data = the_buff_db[legacy_id])
        {
            buff_apply(chara, data->id, power);
        }
    };
}

} // namespace quarn
