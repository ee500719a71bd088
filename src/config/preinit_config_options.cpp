/*
 * Reads the fullscreen and display mode options straight from JSON5 text and falls back to
 * defaults for whatever is absent or unusable. from_file and from_string only wrap their input as
 * a stream; from_stream does the parsing. A failed parse leaves an empty object, so the same
 * lookups then yield the defaults without a separate error path. The display mode is also checked
 * against the modes the application reports.
 */
#include "config/preinit_config_options.hpp"

#include <boost/filesystem/fstream.hpp>
#include <boost/filesystem/path.hpp>
#include <istream>
#include <iterator>
#include <sstream>
#include <vector>

#include "app/json5.hpp"
#include "media/application.hpp"
#include "legacy/globals.hpp"
#include "app/log.hpp"

namespace quarn
{
namespace
{
// Declared without a general body: only the std::string specialisation below exists, so another
// type needs its own.
template <typename T>
T get_value_by_nesting_key(
    const json5::object_type& object,
    const std::vector<std::string>& keys,
    const T& default_value);

template <>
std::string get_value_by_nesting_key<std::string>(
    const json5::object_type& object,
    const std::vector<std::string>& keys,
    const std::string& default_value)
{
    const json5::object_type* current = &object;
    // Descends through all keys but the last, which must name a string. For {"core", "screen",
    // "fullscreen"} it enters core and screen, then reads fullscreen. A missing or wrongly typed
    // step gives the default. The key list must not be empty, because back() is called on it.
    for (std::size_t i = 0; i + 1 < keys.size(); ++i)
    {
        const auto it = current->find(keys[i]);
        if (it == current->end() || !it->second.is_object())
            return default_value;
        current = &it->second.get<json5::object_type>();
    }
    const auto it = current->find(keys.back());
    if (it == current->end() || !it->second.is<json5::string_type>())
        return default_value;
    return it->second.get<json5::string_type>();
}

snail::Window::FullscreenMode fullscreen_mode_of(const std::string& text)
{
    if (text == "fullscreen")
        return snail::Window::FullscreenMode::fullscreen;
    if (text == "desktop_fullscreen")
        return snail::Window::FullscreenMode::desktop_fullscreen;
    return snail::Window::FullscreenMode::windowed;
}
} // namespace

PreinitConfigOptions PreinitConfigOptions::from_file(const boost::filesystem::path& path)
{
    // A failed open sets the stream's fail state, which from_stream tests, so a missing file skips
    // parsing and logs no warning.
    boost::filesystem::ifstream in{path, std::ios::binary};
    return from_stream(in, path.string());
}

PreinitConfigOptions PreinitConfigOptions::from_string(const std::string& text)
{
    std::istringstream in{text};
    return from_stream(in, "[string]");
}

PreinitConfigOptions PreinitConfigOptions::from_stream(std::istream& stream, const std::string& name)
{
    json5::object_type top;
    if (!stream.fail() && !stream.bad())
    {
        const std::string text{std::istreambuf_iterator<char>{stream}, std::istreambuf_iterator<char>{}};
        try
        {
            auto parsed = json5::parse(text);
            // Thrown by hand so that a wrong top level is logged by the type error handler below.
            if (!parsed.is_object())
                throw json5::invalid_type_error{parsed.get_type(), json5::value_type::object};
            top = std::move(parsed.get<json5::object_type>());
        }
        catch (const json5::syntax_error& error)
        {
            log::warn("config") << "JSON5 syntax error in '" << name << "': " << error.what();
        }
        catch (const json5::invalid_type_error& error)
        {
            log::warn("config") << "JSON5 type error in '" << name << "': " << error.what();
        }
    }

    PreinitConfigOptions options;
    options.fullscreen =
        fullscreen_mode_of(get_value_by_nesting_key<std::string>(top, {"core", "screen", "fullscreen"}, "windowed"));

    const std::string wanted = get_value_by_nesting_key<std::string>(top, {"core", "screen", "display_mode"}, "");
    auto& app = snail::Application::instance();
    const auto modes = app.get_display_modes();
    const std::string default_mode = app.get_default_display_mode();
    // A configured mode that is not in the reported list is replaced by the default mode.
    options.display_mode = modes.count(wanted) ? wanted : default_mode;

    // Writes a global, even after a logged parse error.
    inf_tiles = 48;
    return options;
}
} // namespace quarn
