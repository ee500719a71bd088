/*
 * Holds the replaceable functions through which the Lua layer reaches the game. Each accessor
 * returns a reference to its own function-local static, so assigning to the result installs a
 * function that later calls through the accessor use. The object is created on the first call,
 * which makes it usable from other static initialisers.
 */
#include "lua_env/game_seams.hpp"

#include "game/chara/character.hpp"
#include "lua_env/binding/binding.hpp"
#include "lua_env/enums.hpp"

namespace quarn::lua::game_seams
{

std::function<void(const std::string& text, int color)>& message_window()
{
    static std::function<void(const std::string&, int)> f;
    return f;
}

// Drops the text silently while no window is installed. Calling an empty `message_window()`
// directly would throw std::bad_function_call, as it would for `message_text()` and
// `message_linebreak()`.
void show_message(const std::string& text, int color)
{
    if (const auto& f = message_window())
        f(text, color);
}

std::function<void(const std::string& text)>& message_text()
{
    static std::function<void(const std::string&)> f;
    return f;
}

std::function<void()>& message_linebreak()
{
    static std::function<void()> f;
    return f;
}

namespace
{
/// The Lua name of a value of the table; none when the value has none.
template <class T>
std::optional<std::string> name_in(const EnumMap<T>& table, int value)
{
    for (const auto& [name, stored] : table.values())
    {
        if (static_cast<int>(stored) == value)
        {
            return name;
        }
    }
    return std::nullopt;
}
} // namespace

std::function<std::optional<std::string>(int element)>& element_name()
{
    // The enumeration is searched at each call, not when the default is installed.
    static std::function<std::optional<std::string>(int)> f = [](int element) {
        return name_in(LuaEnums::ElementTable, element);
    };
    return f;
}

std::function<std::optional<std::string>(int source)>& damage_source_name()
{
    static std::function<std::optional<std::string>(int)> f = [](int source) {
        return name_in(LuaEnums::DamageSourceTable, source);
    };
    return f;
}

std::function<std::string(const Character&)>& character_prototype_id()
{
    static std::function<std::string(const Character&)> f =
        [](const Character& chara) { return chara.new_id().get(); };
    return f;
}

std::function<bool()>& is_test_mode()
{
    static std::function<bool()> f = [] { return false; };
    return f;
}

} // namespace quarn::lua::game_seams
