/*
 * Keeps one replaceable function object per accessor, as a static made on the first call, so an
 * owner can install its function during start-up by assigning to the returned reference. Printing
 * and sound have working defaults; the others start empty.
 */
#include "game/chara/chara_seams.hpp"

#include "app/random.hpp"
#include "game/audio/audio.hpp"
#include "game/chara/traits.hpp"
#include "game/god/god.hpp"
#include "game/map/fov.hpp"
#include "saves/save_fs.hpp"
#include "game/seams.hpp"

namespace quarn::chara_seams
{

std::function<void(const std::string&, int)>& message()
{
    static std::function<void(const std::string&, int)> f =
        [](const std::string& text, int) { seams::print_message(text); };
    return f;
}

// Calling an empty std::function throws std::bad_function_call, so this has to be tested before a
// call until an owner has filled it.
std::function<void()>& hold_input()
{
    static std::function<void()> f;
    return f;
}

std::function<void(const std::string&)>& play_sound()
{
    static std::function<void(const std::string&)> f =
        [](const std::string& id) { snd(id); };
    return f;
}

std::function<std::string(const Character&, int, bool)>& skill_change_text()
{
    static std::function<std::string(const Character&, int, bool)> f;
    return f;
}

std::function<void(Character&)>& supply_initial_equipments()
{
    static std::function<void(Character&)> f;
    return f;
}

std::function<void(int, int)>& create_player_item()
{
    static std::function<void(int, int)> f;
    return f;
}

std::function<void(int)>& maybe_show_ex_help()
{
    static std::function<void(int)> f;
    return f;
}

std::function<void(Character&, bool)>& create_pcpic()
{
    static std::function<void(Character&, bool)> f;
    return f;
}

} // namespace quarn::chara_seams
