#include "lua_env/game_seams.hpp"

#include "lua_env/binding/binding.hpp"

namespace quarn::lua::game_seams
{

std::function<void(const std::string& text, int color)>& message_window()
{
    static std::function<void(const std::string&, int)> f;
    return f;
}

void show_message(const std::string& text, int color)
{
    if (const auto& f = message_window())
        f(text, color);
}

std::function<std::optional<std::string>(int element)>& element_name()
{
    static std::function<std::optional<std::string>(int)> f =
        [](int) -> std::optional<std::string> { return std::nullopt; };
    return f;
}

std::function<std::optional<std::string>(int source)>& damage_source_name()
{
    static std::function<std::optional<std::string>(int)> f =
        [](int) -> std::optional<std::string> { return std::nullopt; };
    return f;
}

std::function<std::string(const Character&)>& character_prototype_id()
{
    static std::function<std::string(const Character&)> f =
        [](const Character&) { return std::string{}; };
    return f;
}

std::function<std::string()>& language()
{
    static std::function<std::string()> f = [] { return std::string{"en"}; };
    return f;
}

std::function<bool()>& is_test_mode()
{
    static std::function<bool()> f = [] { return false; };
    return f;
}

std::function<std::optional<Table>(const std::string& prototype_id)>&
data_storage_table()
{
    static std::function<std::optional<Table>(const std::string&)> f =
        [](const std::string&) -> std::optional<Table> { return std::nullopt; };
    return f;
}

} // namespace quarn::lua::game_seams
