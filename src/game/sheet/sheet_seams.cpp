/*
 * Gives the character menus a set of replaceable calls into other subsystems. Each accessor hands
 * out a reference to a std::function held in a function-local static, so the same expression
 * serves to call a seam and to assign a new one, and a replacement stays in force for the whole
 * program until reset() puts the default back. The screen and HUD redraws hold nothing here: they
 * look up function objects owned by other modules on each call.
 */
#include "game/sheet/sheet_seams.hpp"

#include "database/buff_db.hpp"
#include "i18n/i18n.hpp"
#include "text/message.hpp"
#include "game/chara/character.hpp"
#include "game/chara/conditions.hpp"
#include "game/draw/draw.hpp"
#include "game/item/inventory_menu.hpp"
#include "game/seams.hpp"
#include "ui/map_view.hpp"

namespace quarn::sheet_seams
{

namespace
{

std::string sheet_default_god_name(const std::string& god_id)
{
    if (god_id.empty())
        return i18n::s.get("core.ui.chara_sheet.no_god");
    return i18n::s.get_data_text("core.god", god_id, "name");
}

int sheet_default_buff_duration(int buff_id, int power)
{
    const auto* buff = the_buff_db[buff_id];
    // The quarn:: prefix matters: the plain name would find this namespace's own accessor, which
    // takes no arguments.
    return buff ? quarn::buff_calc_duration(buff->id, power) : 0;
}

std::string sheet_default_buff_description(int buff_id, int power)
{
    const auto* buff = the_buff_db[buff_id];
    return buff ? quarn::buff_get_description(buff->id, power) : std::string{};
}

void sheet_default_message(const std::string& text, bool new_line)
{
    if (new_line)
        Message::instance().linebreak();
    txt(text);
}

void sheet_default_ctrl_inventory()
{
    // The plain name still reaches the menu, because the Character pointer makes lookup search
    // quarn as well.
    ctrl_inventory(&cdata.player());
}

void sheet_default_create_pcpic(Character& c)
{
    quarn::create_pcpic(c, true);
}

TurnResult sheet_default_spact()
{
    sheet_seams::update_screen();
    return TurnResult::pc_turn_no_advance;
}

} // namespace

std::function<std::string(const std::string&)>& god_name()
{
    static std::function<std::string(const std::string&)> f = sheet_default_god_name;
    return f;
}

std::function<int(int, int)>& buff_calc_duration()
{
    static std::function<int(int, int)> f = sheet_default_buff_duration;
    return f;
}

std::function<std::string(int, int)>& buff_get_description()
{
    static std::function<std::string(int, int)> f = sheet_default_buff_description;
    return f;
}

std::function<TurnResult()>& do_spact_command()
{
    static std::function<TurnResult()> f = sheet_default_spact;
    return f;
}

std::function<void(const std::string&, bool)>& message()
{
    static std::function<void(const std::string&, bool)> f = sheet_default_message;
    return f;
}

std::function<void()>& ctrl_inventory()
{
    static std::function<void()> f = sheet_default_ctrl_inventory;
    return f;
}

std::function<void(Character&)>& create_pcpic()
{
    static std::function<void(Character&)> f = sheet_default_create_pcpic;
    return f;
}

std::function<void(const std::string&)>& accuracy_line()
{
    // Starts empty, so a caller has to test it first; calling an empty std::function throws
    // std::bad_function_call.
    static std::function<void(const std::string&)> f;
    return f;
}

void update_screen()
{
    if (const auto& update = seams::update_screen())
        update();
}

void render_hud()
{
    if (const auto& hud = map_view_seams::render_hud())
        hud();
}

// A seam added above needs its own line here, or a recorder installed by one test stays active in
// the next.
void reset()
{
    god_name() = sheet_default_god_name;
    buff_calc_duration() = sheet_default_buff_duration;
    buff_get_description() = sheet_default_buff_description;
    do_spact_command() = sheet_default_spact;
    message() = sheet_default_message;
    ctrl_inventory() = sheet_default_ctrl_inventory;
    create_pcpic() = sheet_default_create_pcpic;
    accuracy_line() = nullptr;
}

} // namespace quarn::sheet_seams
