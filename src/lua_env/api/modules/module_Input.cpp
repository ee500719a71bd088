#include <algorithm>
#include <optional>
#include <string>

#include "ui/ally_list.hpp"
#include "database/character_db.hpp"
#include "game/chara/character.hpp"
#include "game/combat/targeting.hpp"
#include "game/draw/draw.hpp"
#include "game/map/position.hpp"
#include "game/talk/talk.hpp"
#include "game/state/variables.hpp"
#include "i18n/i18n.hpp"
#include "input/input_context.hpp"
#include "lua_env/api/modules/modules.hpp"
#include "lua_env/binding/error.hpp"
#include "lua_env/enums.hpp"
#include "lua_env/handle_manager.hpp"
#include "lua_env/lua_env.hpp"
#include "media/hsp_routines.hpp"
#include "media/input.hpp"
#include "text/message.hpp"
#include "ui/prompt.hpp"
#include "ui/screen_update.hpp"
#include "ui/ui_input.hpp"
#include "ui/window.hpp"

namespace quarn::lua::api::modules::module_Input
{

namespace
{

constexpr int input_keywait_skip = 100000;

// Every prompt but the choice ones first says what it asks.
void input_announce(const std::string& message)
{
    txt(message + i18n::space_if_needed());
}

// The entry texts of a dialog: every one must be a string, and there must
// be one at least. Checked before anything is shown.
void _append_choices(const Table& choices)
{
    listmax = 0;
    for (long long i = 1; i <= static_cast<long long>(choices.length()); ++i)
    {
        const auto value = choices.get<Object>(i);
        if (value.get_type() != Type::string)
            throw lua::Error{"Dialog choices must be a table of strings."};
        const auto row = static_cast<std::size_t>(listmax);
        list(0, row) = static_cast<int>(i - 1);
        listn(0, row) = *value.string_value();
        ++listmax;
    }
    if (listmax == 0)
        throw lua::Error{"No choices were provided."};
}

// A chip number names a character picture only when its picture index lies
// inside the chip table; any other (negative too) shows no chip.
std::optional<int> input_dialog_chip(int chip)
{
    if (chip < 0 || static_cast<std::size_t>(chip % 1000) >= chara_chips.size())
        return std::nullopt;
    return chip;
}

int input_dialog(
    const std::string& message,
    const std::string* portrait,
    std::optional<int> chip,
    const std::string& speaker,
    const Table& choices,
    std::optional<int> default_index,
    std::optional<std::pair<int, int>> impress_interest)
{
    std::string text = message;
    _append_choices(choices);
    const int count = static_cast<int>(choices.length());
    chatesc = default_index ? 1 : -1;
    talk_start();
    const int chosen = talk_window_query(portrait, chip, speaker, text, impress_interest);
    if (chosen != -1)
        return chosen;
    // Only a skipped scene ends a dialog without a default this way: the
    // first entry stands for it.
    return std::clamp(default_index.value_or(0), 0, count - 1);
}

void input_start_dialog(Character& chara, const std::string& dialog_id)
{
    if (!talk_setup_variables(chara))
        return;
    talk_start();
    dialog_start(chara, dialog_id);
    talk_end();
}

std::optional<Position> input_prompt_position(const std::string& message, int x, int y)
{
    tlocinitx = x;
    tlocinity = y;
    input_announce(message);
    const int result = target_position(false);
    update_screen();
    if (result == -1)
        return std::nullopt;
    return Position{tlocx, tlocy};
}

} // namespace

/// Prints the message and asks yes or no: true, false, or nil when the player
/// cancels.
std::optional<bool> Input_yes_no(const std::string& message)
{
    ui::input::input_halt_input(0);
    input_announce(message);
    switch (yes_no())
    {
    case 1: return true;
    case 2: return false;
    default: return std::nullopt;
    }
}

/// Lets the player pick one of the texts of the list: its index (from 1), or
/// nil when cancelled.
std::optional<int> Input_prompt_choice(const Table& choices)
{
    Prompt prompt;
    int width = 160;
    for (long long i = 1; i <= static_cast<long long>(choices.length()); ++i)
    {
        const auto value = choices.get<Object>(i);
        if (value.get_type() != Type::string)
            continue;
        const auto text = *value.string_value();
        prompt.append(text, snail::Key::none, static_cast<int>(i));
        width = std::max(width, strlen_u(text) * (13 - 2 * en));
    }
    // Nothing to choose from: there is no entry the prompt could give.
    if (prompt.entries().empty())
        return std::nullopt;
    const int chosen = prompt.query(promptx, prompty, width);
    if (chosen == -1)
        return std::nullopt;
    return chosen;
}

/// Asks for a number from 1 to `max` (starting at `initial`); nil when
/// cancelled.
std::optional<int> Input_prompt_number_with_initial(const std::string& message, int max, int initial)
{
    if (max < 1)
        throw lua::Error{"Input.prompt_number(): called with max < 1"};
    input_announce(message);
    input_number_dialog((windoww - 200) / 2 + inf_screenx, winposy(60, 0), max, initial);
    if (rtval(0) == -1)
        return std::nullopt;
    try
    {
        return std::stoi(inputlog(0));
    }
    catch (const std::exception&)
    {
        return 0;
    }
}

std::optional<int> Input_prompt_number(const std::string& message, int max)
{
    return Input_prompt_number_with_initial(message, max, 0);
}

/// Asks for a line of text; nil when the player cancels (only when
/// `cancelable`).
std::optional<std::string> Input_prompt_text(const std::string& message, bool cancelable)
{
    input_announce(message);
    if (input_text_dialog((windoww - 360) / 2 + inf_screenx, winposy(90, 0), 20, cancelable))
        return std::nullopt;
    return inputlog(0);
}

/// Shows a talk window: the message, the speaker's portrait (a `core.portrait`
/// id) or character picture (`chip`), the speaker's name and the choices (a
/// list of texts); gives the index (from 1) of the choice taken, or
/// `default_index` on cancelling (nil: cannot be cancelled). `impression` and
/// `interest` show a character's.
int Input_prompt_dialog(
    const std::string& message,
    const std::string& portrait,
    const std::string& speaker,
    const Table& choices,
    std::optional<int> default_index)
{
    return input_dialog(message, &portrait, std::nullopt, speaker, choices, default_index, std::nullopt);
}

int Input_prompt_dialog_impress(
    const std::string& message,
    const std::string& portrait,
    const std::string& speaker,
    const Table& choices,
    std::optional<int> default_index,
    int impression,
    int interest)
{
    return input_dialog(
        message, &portrait, std::nullopt, speaker, choices, default_index, std::pair{impression, interest});
}

int Input_prompt_dialog_with_chip(
    const std::string& message,
    int chip,
    const std::string& speaker,
    const Table& choices,
    std::optional<int> default_index)
{
    return input_dialog(
        message, nullptr, input_dialog_chip(chip), speaker, choices, default_index, std::nullopt);
}

int Input_prompt_dialog_with_chip_impress(
    const std::string& message,
    int chip,
    const std::string& speaker,
    const Table& choices,
    std::optional<int> default_index,
    int impression,
    int interest)
{
    return input_dialog(
        message,
        nullptr,
        input_dialog_chip(chip),
        speaker,
        choices,
        default_index,
        std::pair{impression, interest});
}

/// Starts the data-driven dialog `dialog_id` with the character (by default the
/// dialog its kind names).
void Input_start_dialog(const Table& handle)
{
    auto& chara = lua::ref<Character>(handle);
    const auto record = the_character_db.ensure(chara.legacy_id);
    if (!record.dialog_id)
        throw lua::Error{"Character has no dialog: " + chara.new_id().get()};
    input_start_dialog(chara, *record.dialog_id);
}

void Input_start_dialog_with_data(const Table& handle, const std::string& dialog_id)
{
    input_start_dialog(lua::ref<Character>(handle), dialog_id);
}

std::optional<CharaHandle> Input_choose_ally(const std::string& operation)
{
    const auto op = LuaEnums::ControlAllyOperationTable.ensure_from_string(operation);
    const int chosen = ctrl_ally(op);
    if (chosen < 0 || chosen >= CData::max_chara)
        return std::nullopt;
    return lua->get_handle_manager().get_handle(cdata[chosen]);
}

/// Queues actions (ids of the key bindings, "north", "wait"...) that the game
/// takes as if keys were pressed.
void Input_enqueue_macro(const std::string& action_id)
{
    keybind::macro_action_queue.push(action_id);
}

void Input_enqueue_macro_table(const Table& action_ids)
{
    for (long long i = 1; i <= static_cast<long long>(action_ids.length()); ++i)
    {
        const auto value = action_ids.get<Object>(i);
        if (value.get_type() == Type::string)
            keybind::macro_action_queue.push(*value.string_value());
    }
}

/// Drops the queued actions.
void Input_clear_macro_queue()
{
    while (!keybind::macro_action_queue.empty())
        keybind::macro_action_queue.pop();
}

void Input_ignore_keywait()
{
    keybd_wait = input_keywait_skip;
}

/// Lets the player pick a cell (starting at `initial` or the player); nil when
/// cancelled.
std::optional<Position> Input_prompt_position(const std::string& message)
{
    return input_prompt_position(message, 0, 0);
}

std::optional<Position> Input_prompt_position_with_initial(const std::string& message, const Position& initial)
{
    return input_prompt_position(message, initial.x, initial.y);
}

std::optional<Position> Input_prompt_position_with_initial_xy(const std::string& message, int x, int y)
{
    return input_prompt_position(message, x, y);
}

/// Whether any key is held now.
bool Input_any_key_pressed()
{
    auto& input = snail::Input::instance();
    input.note_look();
    return !input.pressed_keys().empty();
}

void bind(const Table& module)
{
    module.set_function("yes_no", overload(&Input_yes_no));
    module.set_function("prompt_choice", overload(&Input_prompt_choice));
    module.set_function(
        "prompt_number", overload(&Input_prompt_number, &Input_prompt_number_with_initial));
    module.set_function("prompt_text", overload(&Input_prompt_text));
    module.set_function(
        "prompt_dialog",
        overload(
            &Input_prompt_dialog,
            &Input_prompt_dialog_impress,
            &Input_prompt_dialog_with_chip,
            &Input_prompt_dialog_with_chip_impress));
    module.set_function("start_dialog", overload(&Input_start_dialog, &Input_start_dialog_with_data));
    module.set_function("choose_ally", overload(&Input_choose_ally));
    module.set_function("enqueue_macro", overload(&Input_enqueue_macro, &Input_enqueue_macro_table));
    module.set_function("clear_macro_queue", overload(&Input_clear_macro_queue));
    module.set_function("ignore_keywait", overload(&Input_ignore_keywait));
    module.set_function(
        "prompt_position",
        overload(
            &Input_prompt_position,
            &Input_prompt_position_with_initial,
            &Input_prompt_position_with_initial_xy));
    module.set_function("any_key_pressed", overload(&Input_any_key_pressed));
}

} // namespace quarn::lua::api::modules::module_Input
