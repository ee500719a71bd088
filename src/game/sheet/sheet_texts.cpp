// What the character menus print or show from other subsystems: messages
// in the message window, the buff texts of the sheet and the spell list,
// and the screen update.

#include "database/buff_db.hpp"
#include "game/chara/conditions.hpp"
#include "game/sheet/sheet_menus.hpp"
#include "text/message.hpp"
#include "game/screen/screen_update.hpp"

namespace quarn
{

void sheet_message(const std::string& text, bool new_line)
{
    if (new_line)
        Message::instance().linebreak();
    txt(text);
}

int sheet_buff_duration(int buff_id, int power)
{
    const auto* buff = the_buff_db[buff_id];
    return buff ? buff_calc_duration(buff->id, power) : 0;
}

std::string sheet_buff_description(int buff_id, int power)
{
    const auto* buff = the_buff_db[buff_id];
    return buff ? buff_get_description(buff->id, power) : std::string{};
}


} // namespace quarn
