#include "database/picture_source.hpp"

#include <stdexcept>

#include <boost/filesystem/operations.hpp>

#include "app/filesystem.hpp"
#include "lua_env/config_table.hpp"
#include "lua_env/mod_manager.hpp"

namespace quarn::data
{

boost::filesystem::path resolve_existing_file(const std::string& reference, const std::string& id, const char* what)
{
    const auto path = lua::resolve_path_for_mod(reference);
    // An error of the file system while looking fails the conversion too.
    if (!boost::filesystem::exists(path))
    {
        throw std::runtime_error(id + ": " + what + " file doesn't exist: " + lib::filesystem::to_u8string(path));
    }
    return path;
}

PictureSource read_picture_source(const lua::ConfigTable& data, const std::string& id)
{
    PictureSource source;
    if (auto table = data.read<lua::Table>("source"))
    {
        const lua::ConfigTable place{std::move(*table), id};
        const auto unchecked = [&place](const char* key) {
            const auto value = place.read<lua::Object>(key);
            return value ? lua::to_int_unchecked(*value) : 0;
        };
        source.x = unchecked("x");
        source.y = unchecked("y");
        source.width = place.optional<int>("width");
        source.height = place.optional<int>("height");
        return source;
    }
    // Any other value is taken as a text: a number becomes the reference
    // Lua writes for it ("5"), which then fails as a file reference.
    const auto value = data.read<lua::Object>("source");
    if (!value)
        data.required<std::string>("source"); // throws the missing-field error
    source.file = resolve_existing_file(lua::to_string_unchecked(*value), id, "Image");
    return source;
}

} // namespace quarn::data
