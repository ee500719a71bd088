/*
 * Keeps one replaceable function object for each subsystem the combat formulas call, and wraps
 * most of them in plain functions that cope with an empty one. Each accessor returns a reference
 * to its own function-local static, so assigning through it installs the function for every later
 * call. The wrappers look the object up anew each time, so a replacement takes effect at once.
 */
#include "game/combat/combat_seams.hpp"

#include "game/seams.hpp"

namespace quarn::combat_seams
{

std::function<void(ColorIndex, const std::string&)>& colored_message()
{
    // Created empty on the first call, so the object exists whenever another file installs into
    // it, whatever order the files initialise in. The other accessors work the same way.
    static std::function<void(ColorIndex, const std::string&)> f;
    return f;
}

std::function<bool(const Character&)>& is_in_fov()
{
    static std::function<bool(const Character&)> f;
    return f;
}

std::function<void(Character&)>& chara_refresh()
{
    static std::function<void(Character&)> f;
    return f;
}

std::function<void(const std::string&)>& play_sound()
{
    static std::function<void(const std::string&)> f;
    return f;
}

std::function<void(int, const Character&)>& animeload()
{
    static std::function<void(int, const Character&)> f;
    return f;
}

std::function<int(const Character&)>& chara_armor_class()
{
    static std::function<int(const Character&)> f;
    return f;
}


std::function<int()>& map_max_item_count()
{
    static std::function<int()> f;
    return f;
}

std::function<int()>& map_type()
{
    static std::function<int()> f;
    return f;
}

std::function<int*()>& immediate_quest_party_score()
{
    static std::function<int*()> f;
    return f;
}



void print(ColorIndex color, const std::string& text)
{
    if (const auto& f = colored_message())
    {
        f(color, text);
    }
    else
    {
        // With nothing installed the text still appears, but `color` is dropped.
        seams::print_message(text);
    }
}

bool in_fov(const Character& chara)
{
    const auto& f = is_in_fov();
    // An empty std::function would throw when called, so it is tested first; here everyone then
    // counts as out of sight.
    return f ? f(chara) : false;
}

void refresh(Character& chara)
{
    if (const auto& f = chara_refresh())
    {
        f(chara);
    }
}

void sound(const std::string& id)
{
    if (const auto& f = play_sound())
    {
        f(id);
    }
}

void anime(int kind, const Character& chara)
{
    if (const auto& f = animeload())
    {
        f(kind, chara);
    }
}

int armor_class(const Character& chara)
{
    const auto& f = chara_armor_class();
    return f ? f(chara) : 171;
}

int max_item_count()
{
    const auto& f = map_max_item_count();
    return f ? f() : 0;
}

int current_map_type()
{
    const auto& f = map_type();
    return f ? f() : 0;
}

} // namespace quarn::combat_seams
