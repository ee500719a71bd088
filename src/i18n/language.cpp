#include "i18n/language.hpp"

#include "config/config.hpp"

#include <stdexcept>

namespace quarn::i18n
{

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
