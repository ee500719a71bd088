/*
 * Decides by plain ASCII checks which texts can be mod ids and mod folder names; the folder check
 * and the new-id check are both built on the same shape test.
 */
#include "lua_env/mod_id.hpp"

#include "app/filesystem.hpp"

namespace quarn
{
namespace lua
{

namespace
{

bool is_lower(char c)
{
    return 'a' <= c && c <= 'z';
}

bool is_digit(char c)
{
    return '0' <= c && c <= '9';
}

} // namespace



bool has_mod_id_shape(const std::string& id)
{
    if (id.size() < 2 || !is_lower(id.front()))
        return false;
    for (const char c : id)
    {
        if (!is_lower(c) && !is_digit(c) && c != '_')
            return false;
    }
    return true;
}



bool is_mod_folder_name(const std::string& name)
{
    // "-d.d.d" is six characters.
    if (name.size() < 8)
        return false;
    // The version part has a fixed width, so the hyphen's place is counted from the end:
    // "my_mod-1.0.0" has 12 characters, v is 6 and the id is "my_mod". With "my_mod-1.10.0" v is
    // 7, a digit stands there, and the name is refused.
    const auto v = name.size() - 6;
    return name[v] == '-' && is_digit(name[v + 1]) && name[v + 2] == '.' &&
        is_digit(name[v + 3]) && name[v + 4] == '.' && is_digit(name[v + 5]) &&
        has_mod_id_shape(name.substr(0, v));
}



bool is_reserved_mod_id(const std::string& id)
{
    return id == "script" || id == "_builtin_";
}



bool is_valid_mod_id(const std::string& id)
{
    if (!has_mod_id_shape(id))
        return false;
    if (!lib::filesystem::is_portable_path(lib::filesystem::from_u8string(id)))
        return false;
    // "script" has a valid shape, so it needs this test of its own.
    return !is_reserved_mod_id(id);
}

} // namespace lua
} // namespace quarn
