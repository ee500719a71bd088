#include <string>

#include "game/audio/audio.hpp"
#include "game/quest/quest.hpp"
#include "lua_env/api/modules/modules.hpp"
#include "lua_env/enums.hpp"
#include "text/message.hpp"
#include "ui/platform.hpp"
#include "ui/screen_effects.hpp"
#include "ui/screen_update.hpp"

namespace quarn::lua::api::modules::module_GUI
{

/// Prints the text in the message window (and its log), after what is printed
/// already on the line.
void GUI_txt(const std::string& text)
{
    txt(text);
}

// The colour is named before anything is printed, so an unknown name
// prints nothing; it applies to this one message.
void GUI_txt_txtef(const std::string& text, const std::string& color)
{
    const auto index = LuaEnums::ColorIndexTable.ensure_from_string(color);
    txt(text, index);
}

/// Starts a new line of messages, as a new turn does.
void GUI_txtnew()
{
    Message::instance().linebreak();
}

// An id that names no sound is logged by the sound layer; the script goes on.
void GUI_play_sound(const std::string& id)
{
    snd(id, false, true);
}

/// Prints the message that the journal has been updated, with its sound.
void GUI_show_journal_update_message()
{
    quest_update_journal_msg();
}

/// Fades the screen out to black.
void GUI_fade_out()
{
    update_screen();
    fade_out();
    ui::platform().gsel(0);
}

void bind(const Table& module)
{
    module.set_function("txt", overload(&GUI_txt, &GUI_txt_txtef));
    module.set_function("txtnew", overload(&GUI_txtnew));
    module.set_function("play_sound", overload(&GUI_play_sound));
    module.set_function("show_journal_update_message", overload(&GUI_show_journal_update_message));
    module.set_function("fade_out", overload(&GUI_fade_out));
}

} // namespace quarn::lua::api::modules::module_GUI
