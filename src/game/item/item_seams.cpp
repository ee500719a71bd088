/*
 * Keeps each callback in a function-local static and returns it by reference, so assigning to the
 * result installs a new handler.
 */
#include "game/item/item_seams.hpp"

#include "game/seams.hpp"

namespace quarn::item_seams
{

std::function<void(const std::string&, int, bool)>& message()
{
    static std::function<void(const std::string&, int, bool)> f =
        [](const std::string& text, int, bool) { seams::print_message(text); };
    return f;
}

// Starts empty; calling an empty `std::function` throws, so callers must test it first.
std::function<void(const std::string&)>& play_sound()
{
    static std::function<void(const std::string&)> f;
    return f;
}

std::function<std::string()>& random_weapon_title()
{
    static std::function<std::string()> f;
    return f;
}

} // namespace quarn::item_seams
