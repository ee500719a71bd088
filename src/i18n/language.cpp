#include "i18n/language.hpp"

#include <stdexcept>

#include "app/config_mirror.hpp"

namespace quarn::i18n
{

namespace
{

std::string running_language;

} // namespace

std::string configured_language()
{
    const auto& language = running_language.empty() ? g_config.language : running_language;
    return language == "jp" ? "jp" : "en";
}

void set_running_language(const std::string& language)
{
    running_language = language;
}

std::string language()
{
    std::string value = configured_language();
    // The value names a folder inside each mod's locale folder: it must be a
    // plain name, never a path that leaves it.
    const bool plain = !value.empty() &&
        value.find_first_not_of("abcdefghijklmnopqrstuvwxyz"
                                "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-") ==
            std::string::npos;
    if (!plain)
    {
        throw std::runtime_error("Invalid language: '" + value + "'");
    }
    return value;
}

} // namespace quarn::i18n
