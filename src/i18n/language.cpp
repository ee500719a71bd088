#include "i18n/language.hpp"

#include <stdexcept>

namespace quarn::i18n
{

std::function<std::string()>& language_source()
{
    static std::function<std::string()> source = [] {
        return std::string{"en"};
    };
    return source;
}


std::string language()
{
    const auto& source = language_source();
    std::string value = source ? source() : std::string{"en"};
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
